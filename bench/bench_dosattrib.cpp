// dosattrib +h over a folder of 100,000 files, run as a process as a script runs it,
// beside the floor of a correct changing write: each file's status, its record and the new
// record, by bare name in the folder.
#include "bench/LargeFolder.h"
#include "bench/RatioReporter.h"
#include "tests/support/ReaddirNames.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr int fileCount = 100000;

std::unique_ptr<TempFolder> folder;
std::vector<std::string> names;

// Every pass changes every file, as a run of dosattrib does when each one alternates
// between hiding and showing.
void BM_WriteFloor(benchmark::State& state)
{
    const char* values[] = { "0x22", "0x20" };
    int pass = 0;
    char value[256];
    for (auto _ : state) {
        const char* newValue = values[pass++ & 1];
        for (const std::string& name : names) {
            struct stat st;
            benchmark::DoNotOptimize(lstat(name.c_str(), &st));
            benchmark::DoNotOptimize(lgetxattr(name.c_str(), "user.DOSATTRIB", value, sizeof value));
            benchmark::DoNotOptimize(lsetxattr(name.c_str(), "user.DOSATTRIB", newValue, 4, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
// The work is in the child process: its wall time is what counts.
BENCHMARK(BM_DosattribHide)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    folder = LargeFolder(fileCount);
    for (const std::string& name : ReaddirNames(folder->Path())) {
        if (name != "." && name != "..")
            names.push_back(name);
    }
    if (chdir(folder->Path().c_str()) != 0)
        return 1;
    RatioReporter reporter({ RatioReporter::Ratio { "BM_DosattribHide", "BM_WriteFloor" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (chdir("/") != 0)
        return 1;
    folder.reset();
    return 0;
}
