#include "core/attribute_model.h"

#include "platform/win32/Windows.h"

namespace {

struct DisplayRow {
    int word;
    std::vector<TAttributeChoice> boxes;
};

}

int ChoiceWriteValue(TAttributeChoice choice)
{
    switch (choice) {
    case TAttributeChoice::Hidden:
        return FILE_ATTRIBUTE_HIDDEN;
    case TAttributeChoice::ReadOnly:
        return FILE_ATTRIBUTE_READONLY;
    case TAttributeChoice::Archive:
        return FILE_ATTRIBUTE_ARCHIVE;
    case TAttributeChoice::System:
        return FILE_ATTRIBUTE_SYSTEM;
    case TAttributeChoice::SuperHidden:
        return FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    case TAttributeChoice::None:
        return 0;
    }
    return 0;
}

std::vector<TAttributeChoice> BoxesToCheck(int word)
{
    using enum TAttributeChoice;
    // Each row is an exact match on the whole word; no two rows share a word.
    static const DisplayRow table[] = {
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
    };
    for (const DisplayRow& row : table) {
        if (row.word == word)
            return row.boxes;
    }
    return {};
}
