#pragma once

#include <vector>

// The six attribute choices, numbered as the boxes CheckBox1 to CheckBox6 that show them.
enum class TAttributeChoice {
    Hidden = 1,
    ReadOnly,
    Archive,
    System,
    SuperHidden,
    None,
};

// The attribute word a choice writes; it replaces the entry's whole word.
int ChoiceWriteValue(TAttributeChoice choice);

// The boxes to check for an attribute word, in the order of the matching row of the
// display table; none for a word that matches no row, the read failure -1 included.
std::vector<TAttributeChoice> BoxesToCheck(int word);
