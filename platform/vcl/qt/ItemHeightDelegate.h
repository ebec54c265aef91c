#pragma once

#include <QStyledItemDelegate>

// Draws list items as Qt does, in rows of a set height; until one is set, rows are as
// tall as the text of the list's font.
class ItemHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ItemHeightDelegate(QObject* parent);

    void SetHeight(int height) { m_height = height; }
    int Height(const QFont& font) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_height { 0 };
};
