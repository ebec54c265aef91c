#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

// The user.DOSATTRIB values that Samba 4.17.12 wrote (tests/data/samba-4.17-records, whose
// README tells how each was made): a version-5 record of 24 bytes, the word at offset 12 and
// the creation time at offset 16.
struct SambaFixture {
    const char* file;
    bool folder;
    std::uint32_t word;
};

inline constexpr SambaFixture sambaFixtures[] = {
    { "plain.bin", false, 0x20 },
    { "hidden-system.bin", false, 0x06 },
    { "readonly.bin", false, 0x01 },
    { "created.bin", false, 0x20 },
    { "folder.bin", true, 0x30 },
    { "folder-hidden.bin", true, 0x12 },
};

// 2001-02-03 04:05:06 UTC, the creation time that created.bin was given, as an NT time.
inline constexpr std::uint64_t sambaFixtureCreated = 0x01c08d967db50500;

inline std::string SambaFixtureBytes(const SambaFixture& fixture)
{
    std::ifstream in(std::string(ATTRIBOX_SAMBA_RECORDS) + "/" + fixture.file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
