#include "attributes/SambaRecord.h"

#include <cstdio>

namespace {

constexpr std::uint32_t validFlagWord = 0x1;

std::uint32_t ReadU32(std::string_view bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset])
        | static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

void WriteU32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AppendU16(std::string& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

std::size_t AlignUp(std::size_t offset, std::size_t alignment)
{
    return (offset + alignment - 1) / alignment * alignment;
}

// The fixed size of each version's info struct; version 2 is followed by a
// NUL-terminated name as well.
std::size_t InfoSize(int version)
{
    switch (version) {
    case 1:
        return 40;
    case 2:
        return 52;
    case 3:
        return 44;
    case 4:
        return 24;
    case 5:
        return 16;
    default:
        return 0;
    }
}

// "0x" and one to eight significant hex digits, as Wine and old Samba write it.
std::optional<std::uint32_t> ParseBare(std::string_view text)
{
    if (text.size() < 3 || text[0] != '0' || text[1] != 'x')
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text.substr(2)) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}

std::optional<SambaRecord> SambaRecord::Parse(std::string_view bytes)
{
    SambaRecord result;
    std::size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos || nul + 1 == bytes.size()) {
        std::string_view text = bytes.substr(0, nul);
        std::optional<std::uint32_t> word = ParseBare(text);
        if (!word)
            return std::nullopt;
        result.m_hex = std::string(text);
        result.m_word = *word;
        return result;
    }

    std::size_t offset = AlignUp(nul + 1, 2);
    if (bytes.size() < offset + 4)
        return std::nullopt;
    std::uint16_t version = ReadU16(bytes, offset);
    std::uint16_t level = ReadU16(bytes, offset + 2);
    std::size_t infoSize = InfoSize(version);
    if (infoSize == 0 || level != version)
        return std::nullopt;
    offset = AlignUp(offset + 4, 4);
    if (bytes.size() < offset + infoSize)
        return std::nullopt;
    if (version == 2 && bytes.find('\0', offset + infoSize) == std::string_view::npos)
        return std::nullopt;

    result.m_version = version;
    result.m_hex = std::string(bytes.substr(0, nul));
    result.m_info = std::string(bytes.substr(offset));
    result.m_word = ReadU32(result.m_info, result.WordOffset());
    return result;
}

std::optional<std::uint32_t> SambaRecord::LeadingWord(std::string_view bytes)
{
    return ParseBare(bytes.substr(0, bytes.find('\0')));
}

std::string SambaRecord::BareForm(std::uint32_t word)
{
    char text[16];
    int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(word));
    return std::string(text, static_cast<std::size_t>(length));
}

std::string SambaRecord::Rebuilt(std::uint32_t word) const
{
    if (!IsRecord())
        return BareForm(word);

    std::string bytes = BareForm(word);
    bytes.push_back('\0');
    bytes.resize(AlignUp(bytes.size(), 2), '\0');
    AppendU16(bytes, static_cast<std::uint16_t>(m_version));
    AppendU16(bytes, static_cast<std::uint16_t>(m_version));
    bytes.resize(AlignUp(bytes.size(), 4), '\0');

    std::string info = m_info;
    WriteU32(info, WordOffset(), word);
    if (HasValidFlags())
        WriteU32(info, 0, ReadU32(info, 0) | validFlagWord);
    return bytes + info;
}
