#include "dosattrib/AttributeLetters.h"

std::string AttributeLetters(int word)
{
    std::string letters = "    ";
    for (const AttributeLetter& letter : attributeLetters) {
        if (word & letter.bit)
            letters[static_cast<std::size_t>(letter.column)] = letter.letter;
    }
    return letters;
}
