// Listing a folder of 100,000 entries with FillFileList, beside the bare system calls
// the listing cannot do without: readdir, then lstat and lgetxattr for each entry.
#include "core/file_access.h"

#include "bench/FileSystemName.h"
#include "bench/RatioReporter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TStringList.h"
#include "tests/TempFolder.h"

#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

constexpr int entryCount = 100000;

std::unique_ptr<TempFolder> folder;

// A quarter of the entries carry a record, as files touched by Samba or Wine would.
void BuildFolder()
{
    folder = std::make_unique<TempFolder>();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < entryCount; ++i) {
        std::string path = folder->PathOf("entry-" + std::to_string(i));
        int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0)
            close(fd);
        if (i % 4 == 0)
            lsetxattr(path.c_str(), "user.DOSATTRIB", "0x20", 4, 0);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("folder of %d entries built in %.1f s in %s on %s\n", entryCount, seconds, folder->Path().c_str(),
        FileSystemName(folder->Path()).c_str());
}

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
    BuildFolder();
    RatioReporter reporter({ RatioReporter::Ratio { "BM_FillFileList", "BM_ListingBaseline" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    folder.reset();
    return 0;
}
