// Listing a folder of 100,000 entries with FillFileList, beside the bare system calls
// the listing cannot do without: readdir, then lstat and lgetxattr for each entry.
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

namespace {

constexpr int entryCount = 100000;

std::unique_ptr<TempFolder> folder;

void BM_ListingBaseline(benchmark::State& state)
{
    std::string prefix = folder->Path() + "/";
    std::string path;
    char value[256];
    for (auto _ : state) {
        DIR* dir = opendir(folder->Path().c_str());
        int entries = 0;
        while (const dirent* entry = readdir(dir)) {
            struct stat st;
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW);
            path.assign(prefix).append(entry->d_name);
            benchmark::DoNotOptimize(lgetxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value));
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
    std::string path = folder->Path() + PathDelim;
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
    RatioReporter reporter({ RatioReporter::Ratio { "BM_FillFileList", "BM_ListingBaseline" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    folder.reset();
    return 0;
}
