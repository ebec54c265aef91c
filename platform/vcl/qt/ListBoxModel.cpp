#include "platform/vcl/qt/ListBoxModel.h"

#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <limits>

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether the text shown for rest begins with a backslash or with "x" and two hex digits,
// so that a backslash shown just before it would read as an escape.
bool ShowsAsEscapeContinuation(std::string_view rest)
{
    if (rest.empty())
        return false;
    char32_t code = 0;
    if (rest[0] == '\\' || Utf8SequenceAt(rest, code) == 0)
        return true;
    return rest.size() >= 3 && rest[0] == 'x' && IsHexDigit(rest[1]) && IsHexDigit(rest[2]);
}

void AppendCode(QString& text, char32_t code)
{
    // The Unicode block of control pictures mirrors the C0 codes: U+240A is the symbol for
    // line feed.
    if (code < 0x20)
        code += 0x2400;
    else if (code == 0x7F)
        code = 0x2421;
    else if (code == 0x2028 || code == 0x2029)
        code = 0x2424;
    if (QChar::requiresSurrogates(code)) {
        text += QChar(QChar::highSurrogate(code));
        text += QChar(QChar::lowSurrogate(code));
    } else {
        text += QChar(static_cast<char16_t>(code));
    }
}

}

ListBoxModel::ListBoxModel(QObject* parent)
    : QAbstractListModel(parent)
{
    m_publishTimer.setSingleShot(true);
    connect(&m_publishTimer, &QTimer::timeout, this, [this] {
        Publish();
        if (OnBlockPublished)
            OnBlockPublished();
    });
}

std::string_view ListBoxModel::Item(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const std::size_t begin = Begin(index);
    return std::string_view(m_bytes.data() + begin, m_ends[static_cast<std::size_t>(index)] - begin);
}

bool ListBoxModel::Insert(int index, std::string_view bytes)
{
    if (index < 0 || index > Count())
        return false;
    if (m_bytes.size() + bytes.size() > std::numeric_limits<std::uint32_t>::max()
        || Count() == std::numeric_limits<int>::max())
        return false;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    if (index == Count()) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
        SchedulePublish();
        return true;
    }
    Publish();
    beginInsertRows({}, index, index);
    const std::size_t begin = Begin(index);
    m_bytes.insert(m_bytes.begin() + static_cast<std::ptrdiff_t>(begin), bytes.begin(), bytes.end());
    const auto at = m_ends.begin() + index;
    std::for_each(at, m_ends.end(), [length](std::uint32_t& end) { end += length; });
    m_ends.insert(at, static_cast<std::uint32_t>(begin) + length);
    ++m_published;
    endInsertRows();
    return true;
}

void ListBoxModel::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    Publish();
    beginRemoveRows({}, index, index);
    const std::size_t begin = Begin(index);
    const auto length = static_cast<std::uint32_t>(m_ends[static_cast<std::size_t>(index)] - begin);
    m_bytes.erase(m_bytes.begin() + static_cast<std::ptrdiff_t>(begin),
        m_bytes.begin() + static_cast<std::ptrdiff_t>(begin + length));
    m_ends.erase(m_ends.begin() + index);
    std::for_each(m_ends.begin() + index, m_ends.end(), [length](std::uint32_t& end) { end -= length; });
    --m_published;
    endRemoveRows();
}

void ListBoxModel::Clear()
{
    m_publishTimer.stop();
    beginResetModel();
    // The room stays: a refill of the same folder needs it again.
    m_bytes.clear();
    m_ends.clear();
    m_published = 0;
    endResetModel();
}

void ListBoxModel::Publish()
{
    m_publishTimer.stop();
    if (m_published == Count())
        return;
    beginInsertRows({}, m_published, Count() - 1);
    m_published = Count();
    endInsertRows();
}

void ListBoxModel::SchedulePublish()
{
    if (m_publishTimer.isActive())
        return;
    // A fill runs within one handler, so the next turn of the event loop publishes it whole.
    // Names that keep coming over many turns are published less often the more rows are
    // shown, since each block costs the view a layout of all its rows, about 1 ms per 1,000.
    const int interval = std::min(m_published / 1000, 1000);
    m_publishTimer.start(interval);
}

QString ListBoxModel::DisplayText(std::string_view bytes)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::string_view rest = bytes.substr(i);
        char32_t code = 0;
        const std::size_t length = Utf8SequenceAt(rest, code);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(rest[0]);
            text += QLatin1String("\\x");
            text += QLatin1Char(hexDigits[byte >> 4]);
            text += QLatin1Char(hexDigits[byte & 0xF]);
            ++i;
            continue;
        }
        if (code == '\\' && ShowsAsEscapeContinuation(rest.substr(1)))
            text += QLatin1Char('\\');
        AppendCode(text, code);
        i += length;
    }
    return text;
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_published;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_published)
        return {};
    return DisplayText(Item(index.row()));
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
