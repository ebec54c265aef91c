#pragma once

#include <cstdint>
#include <string>

// One entry of a share's folder as its listing gave it: the name, the DOS attribute word
// (16 bits, as the listing carries it) and the server's number for the file, 0 when the
// server gives none.
struct ShareEntry {
    std::string name;
    int word { 0 };
    std::uint64_t fileId { 0 };
};
