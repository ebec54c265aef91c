#pragma once

#include "platform/vcl/qt/ReallocArray.h"

#include <QAbstractListModel>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The rows of ListBoxWidget. Every item's bytes are stored once, back to back in one buffer
// with the end offset of each item beside it; a row's display text is made only when the
// view asks for a row that it shows. Count and Item are right at once after every change,
// but appended rows reach the view in blocks (Publish): a view re-lays out all its rows
// after each insert it hears of, so telling it of every name would cost a pass over the
// whole list per name.
class ListBoxModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ListBoxModel(QObject* parent = nullptr);

    int Count() const { return static_cast<int>(m_ends.Size()); }
    // The bytes of the item at index; empty for an index that names no item.
    std::string_view Item(int index) const;
    // Inserts before index (Count appends). False when the store cannot hold the item.
    bool Insert(int index, std::string_view bytes);
    // An index that names no item is ignored.
    void Delete(int index);
    void Clear();
    // Tells the view of every row appended since the last block. Every operation that turns
    // a stored row into a view index, or that changes the rows the view knows, calls it
    // first.
    void Publish();

    // The bytes decoded as UTF-8, the locale's encoding for Qt on Linux. A byte that is not
    // part of a valid sequence shows as the escape "\xHH", and a backslash shows doubled
    // where it would otherwise read as the start of such an escape, so two names never look
    // the same. A control character or line separator shows as its visible symbol, so that
    // every item stays one line high.
    static QString DisplayText(std::string_view bytes);

    // A block of rows reached the view at a turn of the event loop, outside any operation.
    std::function<void()> OnBlockPublished;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::size_t Begin(int index) const { return index == 0 ? 0 : m_ends[static_cast<std::size_t>(index) - 1]; }
    void SchedulePublish();
    // Publishes the rows stored so far as one block and says so.
    void PublishBlock();

    ReallocArray<char> m_bytes;
    ReallocArray<std::uint32_t> m_ends;
    // The rows the view has been told of: always the first rows of the store.
    int m_published { 0 };
    QTimer m_publishTimer;
};
