#include "core/attribute_model.h"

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
        { Hidden, 2 },
        { ReadOnly, 1 },
        { Archive, 32 },
        { System, 4 },
        { SuperHidden, 6 },
        { None, 0 },
    };
    for (const auto& [choice, value] : cases)
        EXPECT_EQ(ChoiceWriteValue(choice), value) << static_cast<int>(choice);
}

TEST(AttributeModel, DisplayTable)
{
    const DisplayCase cases[] = {
        // The ten rows, each in its own order.
        { 128, { None } },
        { 2, { Hidden } },
        { 1, { ReadOnly } },
        { 6, { SuperHidden } },
        { 4, { System } },
        { 32, { Archive } },
        { 35, { Hidden, ReadOnly, Archive } },
        { 3, { Hidden, ReadOnly } },
        { 33, { ReadOnly, Archive } },
        { 34, { Hidden, Archive } },
        // System with any bit but hidden matches nothing.
        { 5, {} },
        { 7, {} },
        { 36, {} },
        { 37, {} },
        { 38, {} },
        { 39, {} },
        // Folders never show a mark.
        { 16, {} },
        { 18, {} },
        { 16 | 1024, {} },
        { 16 | 128, {} },
        // Bits outside the table.
        { 32 | 2048, {} },
        { 32 | 8192, {} },
        { 128 | 256, {} },
        { 32 | 4096, {} },
        // Nothing stored, and the read failure.
        { 0, {} },
        { -1, {} },
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(BoxesToCheck(c.word), c.boxes) << "word " << c.word;
}
