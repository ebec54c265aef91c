#pragma once

#include <QListWidgetItem>

#include <string>

// One line of ListBoxWidget: the bytes of its text, and their display form. The bytes are
// kept as given, since they name an entry that later operations must reach unchanged.
class ListBoxItem : public QListWidgetItem {
public:
    static constexpr int ItemType = QListWidgetItem::UserType;

    explicit ListBoxItem(const std::string& bytes);

    const std::string& Bytes() const;

    // The bytes decoded with the locale's codec, each control character or line separator
    // shown as a visible symbol, so that every item stays one line high.
    static QString DisplayText(const std::string& bytes);

private:
    std::string m_bytes;
};
