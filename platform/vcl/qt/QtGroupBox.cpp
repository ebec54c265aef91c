#include "platform/vcl/qt/QtGroupBox.h"

#include <QStyle>
#include <QStyleFactory>

QtGroupBox::QtGroupBox()
    : QtControl(new QGroupBox)
{
    m_widget->setFocusPolicy(Qt::NoFocus);
    // Windows' frame: an etched line whose top runs through the caption, broken
    // behind it a few pixels in from the left, with no panel of its own. The style is the
    // box's alone; the controls inside keep the application's.
    if (QStyle* style = QStyleFactory::create("Windows")) {
        style->setParent(m_widget);
        m_widget->setStyle(style);
    }
}
