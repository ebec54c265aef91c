#include "platform/vcl/forms/FormBinding.h"

#include <algorithm>

void FormBinding::DeclareHandler(const std::string& name, Handler handler)
{
    auto found = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const auto& entry) { return entry.first == name; });
    if (found != m_handlers.end())
        found->second = std::move(handler);
    else
        m_handlers.emplace_back(name, std::move(handler));
}

FormBinding::Field* FormBinding::FindField(const std::string& name)
{
    auto found = std::find_if(m_fields.begin(), m_fields.end(), [&](const Field& field) { return field.name == name; });
    return found == m_fields.end() ? nullptr : &*found;
}

const FormBinding::Handler* FormBinding::FindHandler(const std::string& name) const
{
    auto found = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const auto& entry) { return entry.first == name; });
    return found == m_handlers.end() ? nullptr : &found->second;
}

void FormBinding::AddField(Field field)
{
    if (Field* existing = FindField(field.name))
        *existing = std::move(field);
    else
        m_fields.push_back(std::move(field));
}
