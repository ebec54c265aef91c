#include "platform/vcl/qt/ListBoxModel.h"

#include "platform/rtl/Utf8.h"
#include "platform/vcl/qt/LongFill.h"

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
    connect(&m_publishTimer, &QTimer::timeout, this, [this] { PublishBlock(); });
}

std::string_view ListBoxModel::Item(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const std::size_t begin = Begin(index);
    return std::string_view(m_bytes.Data() + begin, m_ends[static_cast<std::size_t>(index)] - begin);
}

bool ListBoxModel::Insert(int index, std::string_view bytes)
{
    if (index < 0 || index > Count())
        return false;
    if (m_bytes.Size() + bytes.size() > std::numeric_limits<std::uint32_t>::max()
        || Count() == std::numeric_limits<int>::max())
        return false;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    if (index == Count()) {
        m_bytes.Insert(m_bytes.Size(), bytes.data(), bytes.size());
        const auto end = static_cast<std::uint32_t>(m_bytes.Size());
        m_ends.Insert(m_ends.Size(), &end, 1);
        SchedulePublish();
        // A fill that goes on for long shows its rows as they come, block by block.
        if (LongFill::BlockDue()) {
            PublishBlock();
            LongFill::Pump();
        }
        return true;
    }
    Publish();
    beginInsertRows({}, index, index);
    const std::size_t begin = Begin(index);
    m_bytes.Insert(begin, bytes.data(), bytes.size());
    std::for_each(m_ends.Data() + index, m_ends.Data() + m_ends.Size(), [length](std::uint32_t& end) { end += length; });
    const auto end = static_cast<std::uint32_t>(begin) + length;
    m_ends.Insert(static_cast<std::size_t>(index), &end, 1);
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
    m_bytes.Erase(begin, length);
    m_ends.Erase(static_cast<std::size_t>(index), 1);
    std::for_each(m_ends.Data() + index, m_ends.Data() + m_ends.Size(), [length](std::uint32_t& end) { end -= length; });
    --m_published;
    endRemoveRows();
}

void ListBoxModel::Clear()
{
    m_publishTimer.stop();
    beginResetModel();
    // The room stays: a refill of the same folder needs it again.
    m_bytes.Clear();
    m_ends.Clear();
    m_published = 0;
    endResetModel();
}

void ListBoxModel::PublishBlock()
{
    Publish();
    if (OnBlockPublished)
        OnBlockPublished();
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
    // A fill that showed its rows as they came shows the last ones as soon as it ends.
    const int interval = LongFill::Pumped() ? 0 : std::min(m_published / 1000, 1000);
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
