#include "core/attribute_model.h"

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
        return 2;
    case TAttributeChoice::ReadOnly:
        return 1;
    case TAttributeChoice::Archive:
        return 32;
    case TAttributeChoice::System:
        return 4;
    case TAttributeChoice::SuperHidden:
        return 6;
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
    };
    for (const DisplayRow& row : table) {
        if (row.word == word)
            return row.boxes;
    }
    return {};
}
