// Writing attribute words with WriteAttributeWord, beside one bare lsetxattr per write.
#include "core/file_access.h"

#include "bench/FileSystemName.h"
#include "bench/RatioReporter.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <sys/xattr.h>

namespace {

const char* const name = "target";

void BM_BareLsetxattr(benchmark::State& state)
{
    const char* values[] = { "0x2", "0x0" };
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lsetxattr(name, "user.DOSATTRIB", values[i++ & 1], 3, 0));
}
BENCHMARK(BM_BareLsetxattr)->MinTime(1.0);

// Every write changes the word, as a press on an unchecked box does.
void BM_WriteChangingWord(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        if (WriteAttributeWord(name, (i++ & 1) ? 0 : 2) != 0)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteChangingWord)->MinTime(1.0);

// The word is already there, as on the release that follows a press.
void BM_WriteUnchangedWord(benchmark::State& state)
{
    WriteAttributeWord(name, 2);
    for (auto _ : state) {
        if (WriteAttributeWord(name, 2) != 0)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteUnchangedWord)->MinTime(1.0);

// One click: the press writes a new word and the release writes it again.
void BM_Click(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        int word = (i++ & 1) ? 0 : 2;
        if (WriteAttributeWord(name, word) != 0 || WriteAttributeWord(name, word) != 0)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_Click)->MinTime(1.0);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TempFolder folder;
    folder.File(name);
    ScopedWorkingFolder inside(folder.Path());
    std::printf("writing in %s on %s\n", folder.Path().c_str(), FileSystemName(folder.Path()).c_str());
    RatioReporter::RunSpecified({
        { "BM_WriteChangingWord", "BM_BareLsetxattr" },
        { "BM_WriteUnchangedWord", "BM_BareLsetxattr" },
        { "BM_Click", "BM_BareLsetxattr", 2.0 },
    });
    return 0;
}
