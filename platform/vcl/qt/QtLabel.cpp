#include "platform/vcl/qt/QtLabel.h"

QtLabel::QtLabel()
    : QtControl(new LabelWidget)
{
    m_widget->setTextFormat(Qt::PlainText);
    m_widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_widget->setFocusPolicy(Qt::NoFocus);
    m_widget->Clickable = [this] { return Clickable && Clickable(); };
    m_widget->OnClick = [this] {
        if (OnClick)
            OnClick();
    };
}
