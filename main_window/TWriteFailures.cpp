#include "main_window/TWriteFailures.h"

#include "core/file_access.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/controls/ListItemText.h"

void TWriteFailures::Add(const std::string& name, int error)
{
    if (error == 0)
        return;
    ++m_count;
    if (m_named.size() < m_namedAtMost)
        m_named.push_back({ name, error });
}

void TWriteFailures::RaiseIfAny(int written) const
{
    if (m_count == 0)
        return;
    std::string message = Format("Cannot change the attributes of %d of %d entries", m_count, written);
    const char* separator = ": ";
    for (const Failure& failure : m_named) {
        // The reasons run on in one sentence, so each loses its own full stop; the error box
        // ends the whole text with one.
        std::string reason = ErrorText(failure.error);
        if (!reason.empty() && reason.back() == '.')
            reason.pop_back();
        message += separator + ("\"" + ListItemText(failure.name) + "\": " + reason);
        separator = "; ";
    }
    if (m_count > static_cast<int>(m_named.size()))
        message += Format("; and %d more", m_count - static_cast<int>(m_named.size()));
    throw Exception(message);
}
