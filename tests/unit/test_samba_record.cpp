#include "attributes/SambaRecord.h"

#include "tests/support/SambaFixtures.h"
#include "tests/support/SambaRecordBytes.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

std::uint32_t U32At(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

}

TEST(SambaRecord, BareForms)
{
    const std::pair<std::string, std::uint32_t> good[] = {
        { "0x22", 0x22 }, // as Wine writes it, with no NUL
        { "0x22\0"s, 0x22 }, // as Samba 3 wrote it
        { "0x0", 0 },
        { "0xAbC", 0xabc },
        { "0x00000000ffffffff", 0xffffffff },
    };
    for (const auto& [bytes, word] : good) {
        std::optional<SambaRecord> value = SambaRecord::Parse(bytes);
        ASSERT_TRUE(value) << bytes;
        EXPECT_EQ(value->Word(), word) << bytes;
        EXPECT_FALSE(value->IsRecord());
    }
    const std::string bad[] = {
        "",
        "\0"s,
        "0x",
        "0x\0"s,
        "22",
        "0X22",
        "0x2g",
        " 0x2",
        "0x2 ",
        "0x100000000",
        "0x22\0\0"s,
    };
    for (const std::string& bytes : bad)
        EXPECT_FALSE(SambaRecord::Parse(bytes)) << bytes;
}

TEST(SambaRecord, RecordsOfEveryVersionGiveTheWordOfTheirInfoStruct)
{
    for (int version = 1; version <= 5; ++version) {
        // The hex string disagrees on purpose: the info struct is what counts.
        std::string bytes = SambaRecordBytes("0x1", version, SambaInfo(version, 0x1022, 0x11));
        std::optional<SambaRecord> value = SambaRecord::Parse(bytes);
        ASSERT_TRUE(value) << "version " << version;
        EXPECT_EQ(value->Version(), version);
        EXPECT_EQ(value->Word(), 0x1022u);
        EXPECT_EQ(value->Hex(), "0x1");
    }
}

TEST(SambaRecord, MalformedRecordsDoNotParse)
{
    std::string v5 = SambaV5Record(0x20, 0x01d9a1b2c3d4e5f6);
    std::string wrongLevel = v5;
    wrongLevel[4] = 4;
    std::string noVersion = v5;
    noVersion[2] = 9;
    noVersion[4] = 9;
    std::string v2NoName = SambaRecordBytes("", 2, SambaInfo(2, 0x20, 0).substr(0, 52));
    const std::string bad[] = {
        v5.substr(0, v5.size() - 1), // info struct cut short
        v5.substr(0, 5), // no level
        wrongLevel,
        noVersion,
        v2NoName, // version 2's name has no NUL
        SambaRecordBytes("", 0, std::string(16, '\0')),
    };
    for (const std::string& bytes : bad)
        EXPECT_FALSE(SambaRecord::Parse(bytes)) << testing::PrintToString(bytes);
}

TEST(SambaRecord, RebuiltRecordKeepsEveryOtherInfoByte)
{
    for (int version = 1; version <= 5; ++version) {
        std::string info = SambaInfo(version, 0x20, 0x10) + "tail"s;
        std::optional<SambaRecord> value = SambaRecord::Parse(SambaRecordBytes("", version, info));
        ASSERT_TRUE(value) << "version " << version;

        std::optional<SambaRecord> rebuilt = SambaRecord::Parse(value->Rebuilt(0x23));
        ASSERT_TRUE(rebuilt) << "version " << version;
        EXPECT_EQ(rebuilt->Version(), version);
        EXPECT_EQ(rebuilt->Word(), 0x23u);
        EXPECT_EQ(rebuilt->Hex(), "0x23");

        std::string expected = info;
        std::size_t wordOffset = SambaWordOffset(version);
        PutLittleEndian(expected, wordOffset, 0x23, 4);
        // Versions 3 to 5 say that the word is valid; version 2's flags mean something else.
        if (version >= 3)
            PutLittleEndian(expected, 0, 0x11, 4);
        EXPECT_EQ(rebuilt->Info(), expected) << "version " << version;
    }
}

TEST(SambaRecord, RebuiltSamba5RecordKeepsItsCreationTime)
{
    const std::uint64_t createTime = 0x01d9a1b2c3d4e5f6;
    std::optional<SambaRecord> value = SambaRecord::Parse(SambaV5Record(0x20, createTime));
    ASSERT_TRUE(value);
    std::string bytes = value->Rebuilt(0x2);
    // "0x2" and its NUL, version and level at offset 4, then the 16 info bytes at 8.
    EXPECT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 4), "0x2\0"s);
    std::optional<SambaRecord> rebuilt = SambaRecord::Parse(bytes);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(U32At(rebuilt->Info(), 0), 0x11u);
    EXPECT_EQ(U32At(rebuilt->Info(), 4), 0x2u);
    EXPECT_EQ(U32At(rebuilt->Info(), 8) | static_cast<std::uint64_t>(U32At(rebuilt->Info(), 12)) << 32, createTime);
}

TEST(SambaRecord, BareFormIsRebuiltBareAndNeverEmpty)
{
    EXPECT_EQ(SambaRecord::BareForm(0), "0x0");
    EXPECT_EQ(SambaRecord::BareForm(0x1037), "0x1037");
    std::optional<SambaRecord> value = SambaRecord::Parse("0x22\0"s);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Rebuilt(0), "0x0");
    EXPECT_EQ(value->Rebuilt(0xffffffff), "0xffffffff");
}

TEST(SambaRecord, RecordsSambaWroteGiveTheirWordAndKeepEveryOtherByte)
{
    for (const SambaFixture& fixture : sambaFixtures) {
        SCOPED_TRACE(fixture.file);
        const std::string bytes = SambaFixtureBytes(fixture);
        ASSERT_EQ(bytes.size(), 24u);
        std::optional<SambaRecord> value = SambaRecord::Parse(bytes);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Version(), 5);
        EXPECT_EQ(value->Hex(), "");
        EXPECT_EQ(value->Word(), fixture.word);
        EXPECT_EQ(value->Info(), bytes.substr(8));

        // The new word goes into the hex string and the info struct; every other byte of
        // the info struct, valid_flags and the creation time, stays as Samba wrote it.
        std::string rebuilt = value->Rebuilt(0x1023);
        ASSERT_EQ(rebuilt.size(), 28u);
        EXPECT_EQ(rebuilt.substr(0, 12), "0x1023\0\0\x05\0\x05\0"s);
        std::string info = bytes.substr(8);
        PutLittleEndian(info, 4, 0x1023, 4);
        EXPECT_EQ(rebuilt.substr(12), info);
        std::optional<SambaRecord> again = SambaRecord::Parse(rebuilt);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Word(), 0x1023u);
        EXPECT_EQ(again->Info().substr(8), bytes.substr(16));
    }
    const std::string created = SambaFixtureBytes(sambaFixtures[3]);
    std::uint64_t time = U32At(created, 16) | static_cast<std::uint64_t>(U32At(created, 20)) << 32;
    EXPECT_EQ(time, sambaFixtureCreated);
}
