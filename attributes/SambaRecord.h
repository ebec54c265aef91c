#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A value of the extended attribute user.DOSATTRIB, where Samba and Wine keep a file's
// attribute word: either the bare form ("0x22", with or without a trailing NUL) or
// Samba's record (a NUL-terminated hex string, then version, level and an info struct,
// all little-endian). A parsed record keeps every byte of its info struct, so that it
// can be written back with a new word and nothing else changed.
class SambaRecord {
public:
    // Nothing when the bytes are neither form.
    static std::optional<SambaRecord> Parse(std::string_view bytes);

    // The word that the value's leading text, up to its first NUL, gives as the bare form
    // does: what Wine reads of any value. Nothing when that text is no word.
    static std::optional<std::uint32_t> LeadingWord(std::string_view bytes);

    // The bare form of word, "0x" and lower-case hex, with no NUL.
    static std::string BareForm(std::uint32_t word);

    // This value with word in place of its own: a record keeps its version and every
    // other byte of its info struct, and gets word in its hex string too.
    std::string Rebuilt(std::uint32_t word) const;

    std::uint32_t Word() const { return m_word; }
    // 0 for the bare form, else the record's version (1 to 5).
    int Version() const { return m_version; }
    bool IsRecord() const { return m_version != 0; }
    // The hex string of a record, or the bare form's text without its NUL.
    const std::string& Hex() const { return m_hex; }
    // A record's info struct and whatever followed it; empty for the bare form.
    const std::string& Info() const { return m_info; }
    // Where the word sits in Info().
    std::size_t WordOffset() const { return m_version == 1 ? 0 : 4; }
    // Versions 3 to 5 start their info struct with valid_flags, whose bit 0x1 says
    // that the word is valid.
    bool HasValidFlags() const { return m_version >= 3; }

private:
    std::string m_hex;
    std::string m_info;
    std::uint32_t m_word { 0 };
    int m_version { 0 };
};
