// dosattrib run as a process as a script runs it: +h over a folder of 100,000 files, on this
// kernel and as on one without the calls relative to a descriptor, beside the floor of a
// correct changing write (each file's status, its record and the new record, by bare name
// in the folder); and the listing of every file of a folder (no
// argument), on the local folders and the slow share, beside the serial floor of the same
// folder (BenchFolders.h).
#include "bench/BenchFolders.h"
#include "bench/CpuTime.h"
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

std::string hideFolder;
std::vector<std::string> names;

// Every pass changes every file, as a run of dosattrib does when each one alternates
// between hiding and showing.
void BM_WriteFloor(benchmark::State& state)
{
    if (chdir(hideFolder.c_str()) != 0) {
        state.SkipWithError("cannot enter the folder");
        return;
    }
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
        ProgramResult result = RunProgram(DOSATTRIB_PROGRAM, { (pass++ & 1) ? "-h" : "+h" }, hideFolder);
        if (result.status != 0) {
            state.SkipWithError(("dosattrib failed: " + result.err).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
// The work is in the child process: its wall time is what counts.
BENCHMARK(BM_DosattribHide)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same on a kernel without the attribute calls relative to a folder, which reaches each
// entry's descriptor by its whole name in /proc.
void BM_DosattribHideOnOlderKernels(benchmark::State& state)
{
    int pass = 0;
    for (auto _ : state) {
        ProgramResult result = RunProgram(WITHOUT_AT_CALLS_PROGRAM, { DOSATTRIB_PROGRAM, (pass++ & 1) ? "-h" : "+h" }, hideFolder);
        if (result.status != 0) {
            state.SkipWithError(("dosattrib failed: " + result.err).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(BM_DosattribHideOnOlderKernels)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void DosattribList(benchmark::State& state, const BenchFolders::Folder& folder)
{
    const double cpu = ChildrenCpuMs();
    for (auto _ : state) {
        ProgramResult result = RunProgram(DOSATTRIB_PROGRAM, {}, folder.path);
        if (result.status != 0) {
            state.SkipWithError(("dosattrib failed: " + result.err).c_str());
            break;
        }
    }
    state.counters["cpu_ms"] = (ChildrenCpuMs() - cpu) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * folder.entries);
}

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchFolders folders;
    hideFolder = folders.Folders().front().path;
    for (const std::string& name : ReaddirNames(hideFolder)) {
        if (name != "." && name != "..")
            names.push_back(name);
    }
    folders.RegisterFloors();
    std::vector<RatioReporter::Ratio> ratios { { "BM_DosattribHide", "BM_WriteFloor" },
        { "BM_DosattribHideOnOlderKernels", "BM_WriteFloor" } };
    for (const BenchFolders::Folder& folder : folders.Folders())
        BenchFolders::RegisterOn(folder, "BM_DosattribList", DosattribList, 2.0, ratios);
    RatioReporter::RunSpecified(ratios);
    return chdir("/") == 0 ? 0 : 1;
}
