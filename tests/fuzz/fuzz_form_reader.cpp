#include "platform/vcl/reader/EFormError.h"
#include "platform/vcl/reader/FormReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any text either reads or fails with EFormError; nothing else may happen.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        FormReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dfm");
    } catch (const EFormError&) {
    }
    return 0;
}
