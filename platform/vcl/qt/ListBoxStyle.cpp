#include "platform/vcl/qt/ListBoxStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

ListBoxStyle::ListBoxStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    , m_focusRectStyle(QStyleFactory::create("Windows"))
{
    if (m_focusRectStyle)
        m_focusRectStyle->setParent(this);
}

void ListBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
    const QWidget* widget) const
{
    if (element == PE_FrameFocusRect && m_focusRectStyle) {
        // The Windows style draws it only after a keyboard focus change unless shortcuts
        // are underlined; Windows' list box shows it whenever it has the focus.
        QStyleOptionFocusRect focus;
        if (const auto* given = qstyleoption_cast<const QStyleOptionFocusRect*>(option))
            focus = *given;
        else
            focus.QStyleOption::operator=(*option);
        focus.state |= State_KeyboardFocusChange;
        m_focusRectStyle->drawPrimitive(element, &focus, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
