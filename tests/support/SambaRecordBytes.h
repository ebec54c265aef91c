#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Builds user.DOSATTRIB values the way Samba lays its record out: a NUL-terminated hex
// string, padding to an even offset, uint16 version, uint16 level (the version again),
// padding to a multiple of 4, then the info struct, all little-endian.

inline void PutLittleEndian(std::string& bytes, std::size_t offset, std::uint64_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::size_t SambaInfoSize(int version)
{
    constexpr std::size_t sizes[] = { 0, 40, 52, 44, 24, 16 };
    return sizes[version];
}

inline std::size_t SambaWordOffset(int version)
{
    return version == 1 ? 0 : 4;
}

// An info struct of the version's size whose bytes count up from 1, with word at its
// place and, for versions 3 to 5, validFlags in front. Version 2 gets its name "n".
inline std::string SambaInfo(int version, std::uint32_t word, std::uint32_t validFlags)
{
    std::string info(SambaInfoSize(version), '\0');
    for (std::size_t i = 0; i < info.size(); ++i)
        info[i] = static_cast<char>(i + 1);
    if (version >= 3)
        PutLittleEndian(info, 0, validFlags, 4);
    PutLittleEndian(info, SambaWordOffset(version), word, 4);
    if (version == 2)
        info += std::string("n\0", 2);
    return info;
}

inline std::string SambaRecordBytes(const std::string& hex, int version, const std::string& info)
{
    std::string bytes = hex;
    bytes.push_back('\0');
    if (bytes.size() % 2 != 0)
        bytes.push_back('\0');
    bytes.resize(bytes.size() + 4);
    PutLittleEndian(bytes, bytes.size() - 4, static_cast<std::uint64_t>(version), 2);
    PutLittleEndian(bytes, bytes.size() - 2, static_cast<std::uint64_t>(version), 2);
    while (bytes.size() % 4 != 0)
        bytes.push_back('\0');
    return bytes + info;
}

// The version-5 record Samba 4.17 writes: an empty hex string, valid_flags, the word and
// the creation time as an NT time.
inline std::string SambaV5Record(std::uint32_t word, std::uint64_t createTime, std::uint32_t validFlags = 0x11)
{
    std::string info(16, '\0');
    PutLittleEndian(info, 0, validFlags, 4);
    PutLittleEndian(info, 4, word, 4);
    PutLittleEndian(info, 8, createTime, 8);
    return SambaRecordBytes("", 5, info);
}
