#include "core/attribute_model.h"

#include "platform/win32/Windows.h"

#include <gtest/gtest.h>

namespace {

using enum TAttributeChoice;
using Boxes = std::vector<TAttributeChoice>;

struct DisplayCase {
    int word;
    Boxes boxes;
};

}

TEST(AttributeModel, WriteValuesOfTheSixChoices)
{
    const std::pair<TAttributeChoice, int> cases[] = {
        { Hidden, FILE_ATTRIBUTE_HIDDEN },
        { ReadOnly, FILE_ATTRIBUTE_READONLY },
        { Archive, FILE_ATTRIBUTE_ARCHIVE },
        { System, FILE_ATTRIBUTE_SYSTEM },
        { SuperHidden, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM },
        { None, 0 },
    };
    for (const auto& [choice, value] : cases)
        EXPECT_EQ(ChoiceWriteValue(choice), value) << static_cast<int>(choice);
}

TEST(AttributeModel, DisplayTable)
{
    const DisplayCase cases[] = {
        // The ten rows, each in its own order.
        { FILE_ATTRIBUTE_NORMAL, { None } },
        { FILE_ATTRIBUTE_HIDDEN, { Hidden } },
        { FILE_ATTRIBUTE_READONLY, { ReadOnly } },
        { FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, { SuperHidden } },
        { FILE_ATTRIBUTE_SYSTEM, { System } },
        { FILE_ATTRIBUTE_ARCHIVE, { Archive } },
        { FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, { Hidden, ReadOnly, Archive } },
        { FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, { Hidden, ReadOnly } },
        { FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, { ReadOnly, Archive } },
        { FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, { Hidden, Archive } },
        // System with any bit but hidden matches nothing.
        { FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY, {} },
        { FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, {} },
        { FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE, {} },
        { FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, {} },
        { FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, {} },
        { FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, {} },
        // Folders never show a mark.
        { FILE_ATTRIBUTE_DIRECTORY, {} },
        { FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, {} },
        { FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, {} },
        { FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_NORMAL, {} },
        // Bits outside the table.
        { FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_COMPRESSED, {} },
        { FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, {} },
        { FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_TEMPORARY, {} },
        { FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_OFFLINE, {} },
        // Nothing stored, and the read failure.
        { 0, {} },
        { -1, {} },
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(BoxesToCheck(c.word), c.boxes) << "word " << c.word;
}
