#include "dosattrib/AttributeLetters.h"

std::string AttributeLetters(DWORD word)
{
    std::string letters = "    ";
    if (word & FILE_ATTRIBUTE_ARCHIVE)
        letters[0] = 'A';
    if (word & FILE_ATTRIBUTE_SYSTEM)
        letters[1] = 'S';
    if (word & FILE_ATTRIBUTE_HIDDEN)
        letters[2] = 'H';
    if (word & FILE_ATTRIBUTE_READONLY)
        letters[3] = 'R';
    return letters;
}
