// Listing a folder with FillFileList, beside the serial floor of the same folder: one readdir
// pass and, for each entry, fstatat and lgetxattr by its bare name on one thread.
#include "core/file_access.h"

#include "bench/BenchFolders.h"
#include "bench/CpuTime.h"
#include "bench/RatioReporter.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TStringList.h"

#include <unistd.h>

namespace {

void FillFileListOn(benchmark::State& state, const BenchFolders::Folder& folder)
{
    // The folder is the working folder, as it is for the window.
    if (chdir(folder.path.c_str()) != 0) {
        state.SkipWithError("cannot enter the folder");
        return;
    }
    std::string path = folder.path + PathDelim;
    const double cpu = ProcessCpuMs();
    for (auto _ : state) {
        TStringList list;
        FillFileList(path, list);
        if (list.Count() != folder.entries)
            state.SkipWithError("the listing missed entries");
    }
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpu) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * (folder.entries + 2));
}

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchFolders folders;
    folders.RegisterFloors();
    std::vector<RatioReporter::Ratio> ratios;
    for (const BenchFolders::Folder& folder : folders.Folders())
        BenchFolders::RegisterOn(folder, "BM_FillFileList", FillFileListOn, 2.0, ratios);
    RatioReporter::RunSpecified(ratios);
    return chdir("/") == 0 ? 0 : 1;
}
