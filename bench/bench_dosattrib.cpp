// dosattrib +h over a folder of 100,000 files, run as a process as a script runs it,
// beside one bare lsetxattr per file.
#include "bench/LargeFolder.h"
#include "bench/RatioReporter.h"
#include "tests/support/ReaddirNames.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <sys/xattr.h>

namespace {

constexpr int fileCount = 100000;

std::unique_ptr<TempFolder> folder;
std::vector<std::string> paths;

// Every pass changes every file, as a run of dosattrib does when each one alternates
// between hiding and showing.
void BM_BareLsetxattr(benchmark::State& state)
{
    const char* values[] = { "0x22", "0x20" };
    int pass = 0;
    for (auto _ : state) {
        const char* value = values[pass++ & 1];
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(lsetxattr(path.c_str(), "user.DOSATTRIB", value, 4, 0));
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(BM_BareLsetxattr)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DosattribHide(benchmark::State& state)
{
    int pass = 0;
    for (auto _ : state) {
        ProgramResult result = RunProgram(DOSATTRIB_PROGRAM, { (pass++ & 1) ? "-h" : "+h" }, folder->Path());
        if (result.status != 0) {
            state.SkipWithError(("dosattrib failed: " + result.err).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(BM_DosattribHide)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    folder = LargeFolder(fileCount);
    for (const std::string& name : ReaddirNames(folder->Path())) {
        if (name != "." && name != "..")
            paths.push_back(folder->PathOf(name));
    }
    RatioReporter reporter({ RatioReporter::Ratio { "BM_DosattribHide", "BM_BareLsetxattr" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    folder.reset();
    return 0;
}
