#include "platform/vcl/qt/ItemHeightDelegate.h"

#include <QFontMetrics>

ItemHeightDelegate::ItemHeightDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize ItemHeightDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(m_height > 0 ? m_height : option.fontMetrics.height());
    return size;
}

int ItemHeightDelegate::Height(const QFont& font) const
{
    return m_height > 0 ? m_height : QFontMetrics(font).height();
}
