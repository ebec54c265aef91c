// Listing a folder of 100,000 entries with FillFileList, beside the bare system calls
// the listing cannot do without: readdir, then lstat and lgetxattr for each entry, by bare
// name in the folder, which is the working folder as it is for the window.
#include "core/file_access.h"

#include "bench/LargeFolder.h"
#include "bench/RatioReporter.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TStringList.h"
#include "tests/support/TempFolder.h"

#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr int entryCount = 100000;

std::unique_ptr<TempFolder> folder;

void BM_ListingBaseline(benchmark::State& state)
{
    char value[256];
    for (auto _ : state) {
        DIR* dir = opendir(".");
        int entries = 0;
        while (const dirent* entry = readdir(dir)) {
            struct stat st;
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW);
            benchmark::DoNotOptimize(lgetxattr(entry->d_name, "user.DOSATTRIB", value, sizeof value));
            ++entries;
        }
        closedir(dir);
        benchmark::DoNotOptimize(entries);
    }
    state.SetItemsProcessed(state.iterations() * (entryCount + 2));
}
BENCHMARK(BM_ListingBaseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FillFileList(benchmark::State& state)
{
    std::string path = GetWorkingFolder() + PathDelim;
    for (auto _ : state) {
        TStringList list;
        FillFileList(path, list);
        if (list.Count() != entryCount)
            state.SkipWithError("the listing missed entries");
    }
    state.SetItemsProcessed(state.iterations() * (entryCount + 2));
}
BENCHMARK(BM_FillFileList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    folder = LargeFolder(entryCount);
    if (chdir(folder->Path().c_str()) != 0)
        return 1;
    RatioReporter reporter({ RatioReporter::Ratio { "BM_FillFileList", "BM_ListingBaseline" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (chdir("/") != 0)
        return 1;
    folder.reset();
    return 0;
}
