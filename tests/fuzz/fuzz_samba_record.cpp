// Parses arbitrary bytes as a user.DOSATTRIB value; whatever parses is rebuilt with
// other words, and each rebuilt value must parse back to its word with every other
// info byte as it was.
#include "attributes/SambaRecord.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

void CheckRebuilt(const SambaRecord& value, std::uint32_t word)
{
    std::string bytes = value.Rebuilt(word);
    Check(!bytes.empty());
    std::optional<SambaRecord> again = SambaRecord::Parse(bytes);
    Check(again.has_value());
    Check(again->Word() == word);
    Check(again->Version() == value.Version());
    Check(again->Hex() == SambaRecord::BareForm(word));
    Check(again->Rebuilt(word) == bytes);

    const std::string& before = value.Info();
    const std::string& after = again->Info();
    Check(before.size() == after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i >= value.WordOffset() && i < value.WordOffset() + 4)
            continue;
        if (i == 0 && value.HasValidFlags())
            Check(after[0] == static_cast<char>(before[0] | 0x1));
        else
            Check(after[i] == before[i]);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<SambaRecord> value = SambaRecord::Parse(bytes);
    if (!value)
        return 0;
    for (std::uint32_t word : { 0u, 0x27u, 0xFFFFFFFFu, value->Word(), value->Word() ^ 0x21u })
        CheckRebuilt(*value, word);
    return 0;
}
