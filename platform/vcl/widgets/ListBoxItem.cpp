#include "platform/vcl/widgets/ListBoxItem.h"

ListBoxItem::ListBoxItem(const std::string& bytes)
    : QListWidgetItem(DisplayText(bytes), nullptr, ItemType)
    , m_bytes(bytes)
{
}

const std::string& ListBoxItem::Bytes() const
{
    return m_bytes;
}

QString ListBoxItem::DisplayText(const std::string& bytes)
{
    QString text = QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (QChar& character : text) {
        const char16_t code = character.unicode();
        if (code < 0x20) {
            // The Unicode block of control pictures mirrors the C0 codes: U+240A is the
            // symbol for line feed.
            character = QChar(static_cast<char16_t>(0x2400 + code));
        } else if (code == 0x7F) {
            character = QChar(u'\u2421');
        } else if (code == 0x2028 || code == 0x2029) {
            character = QChar(u'\u2424');
        }
    }
    return text;
}
