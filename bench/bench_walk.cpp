// dosattrib --recursive, run as a process as a script runs it, on trees beside their serial
// floor: a walk on one thread that holds each folder, reads it once and, for each entry,
// calls fstatat and lgetxattr (and lsetxattr for +h) by its bare name in that folder. The
// trees: 1,000 folders of 100 files, and 100,000 folders of 1 file. And a chain of 100,000
// folders of 255-byte names, one inside the other, beside chmod -R on the same chain: the
// time, and the peak memory of each program ("peak_MB").
#include "attributes/ParallelReads.h"
#include "bench/RatioReporter.h"
#include "tests/support/DeepTree.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int chainLevels = 100000;
const std::string chainName(255, 'n');

struct Tree {
    std::string name;
    std::unique_ptr<TempFolder> folder;
    int entries { 0 };
};

std::vector<Tree> trees;
std::unique_ptr<TempFolder> chain;

// folders sub-folders of the tree's top, each holding files empty files, a quarter of
// them with an archive record.
Tree MakeTree(int folders, int files)
{
    Tree tree { std::to_string(folders) + "x" + std::to_string(files), std::make_unique<TempFolder>() };
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < folders; ++i) {
        std::string sub = tree.folder->Folder("d" + std::to_string(i));
        for (int j = 0; j < files; ++j) {
            std::string path = sub + "/f" + std::to_string(j);
            close(open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
            if (j % 4 == 0)
                lsetxattr(path.c_str(), "user.DOSATTRIB", "0x20", 4, 0);
        }
    }
    tree.entries = folders * (files + 1);
    std::printf("tree of %d folders of %d files built in %.1f s\n", folders, files,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return tree;
}

// Reads the folder open in fd and the folders below it, as the floor does; returns the entries.
int FloorWalk(int fd, bool write, const char* newValue)
{
    if (fchdir(fd) != 0)
        return 0;
    int copy = dup(fd);
    DIR* dir = fdopendir(copy);
    if (dir == nullptr)
        return 0;
    std::vector<std::string> below;
    char value[256];
    int entries = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.' && (entry->d_name[1] == '\0' || (entry->d_name[1] == '.' && entry->d_name[2] == '\0')))
            continue;
        struct stat st;
        fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW);
        benchmark::DoNotOptimize(lgetxattr(entry->d_name, "user.DOSATTRIB", value, sizeof value));
        if (write)
            benchmark::DoNotOptimize(lsetxattr(entry->d_name, "user.DOSATTRIB", newValue, 4, 0));
        if (S_ISDIR(st.st_mode))
            below.push_back(entry->d_name);
        ++entries;
    }
    closedir(dir);
    for (const std::string& name : below) {
        int child = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0)
            continue;
        entries += FloorWalk(child, write, newValue);
        close(child);
    }
    return entries;
}

void Floor(benchmark::State& state, const Tree* tree, bool write)
{
    const char* values[] = { "0x22", "0x20" };
    int pass = 0;
    for (auto _ : state) {
        int fd = open(tree->folder->Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        benchmark::DoNotOptimize(FloorWalk(fd, write, values[pass++ & 1]));
        close(fd);
    }
    state.SetItemsProcessed(state.iterations() * tree->entries);
}

struct Measured {
    int status { -1 };
    double peakMegabytes { 0 };
};

// Runs program in folder with its output thrown away, and reads its peak memory.
Measured Run(const std::vector<std::string>& arguments, const std::string& folder)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || chdir(folder.c_str()) != 0)
            _exit(126);
        close(null);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Measured measured;
    int status = 0;
    rusage usage {};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        measured.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    return measured;
}

void Program(benchmark::State& state, const std::vector<std::vector<std::string>>& runs, const std::string& folder,
    int entries)
{
    std::size_t pass = 0;
    double peak = 0;
    for (auto _ : state) {
        Measured measured = Run(runs[pass++ % runs.size()], folder);
        if (measured.status != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        peak = std::max(peak, measured.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
    state.SetItemsProcessed(state.iterations() * entries);
}

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("measured on %u cores\n", ParallelReads::CoreCount());
    trees.push_back(MakeTree(1000, 100));
    trees.push_back(MakeTree(100000, 1));
    chain = std::make_unique<TempFolder>();
    auto start = std::chrono::steady_clock::now();
    if (!MakeDeepTree(chain->Path(), chainName, chainLevels, "leaf"))
        std::printf("the chain could not be made\n");
    std::printf("chain of %d folders of 255-byte names built in %.1f s\n", chainLevels,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    const std::string dosattrib = DOSATTRIB_PROGRAM;
    // The programs' work is in their own processes: wall time is what counts.
    auto timed = [](benchmark::internal::Benchmark* benchmark) {
        benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
    };
    std::vector<RatioReporter::Ratio> ratios;
    for (const Tree& tree : trees) {
        const std::string list = "BM_List/" + tree.name;
        const std::string hide = "BM_Hide/" + tree.name;
        timed(benchmark::RegisterBenchmark(("BM_ListFloor/" + tree.name).c_str(), Floor, &tree, false));
        timed(benchmark::RegisterBenchmark(("BM_HideFloor/" + tree.name).c_str(), Floor, &tree, true));
        timed(benchmark::RegisterBenchmark(list.c_str(), Program,
            std::vector<std::vector<std::string>> { { dosattrib, "--recursive" } }, tree.folder->Path(), tree.entries));
        timed(benchmark::RegisterBenchmark(hide.c_str(), Program,
            std::vector<std::vector<std::string>> { { dosattrib, "--recursive", "--folders", "+h" },
                { dosattrib, "--recursive", "--folders", "-h" } },
            tree.folder->Path(), tree.entries));
        ratios.push_back({ list, "BM_ListFloor/" + tree.name });
        ratios.push_back({ hide, "BM_HideFloor/" + tree.name });
    }
    timed(benchmark::RegisterBenchmark("BM_ChmodChain", Program,
        std::vector<std::vector<std::string>> { { "/bin/chmod", "-R", "g-w", "." }, { "/bin/chmod", "-R", "g+w", "." } },
        chain->Path(), chainLevels + 1));
    timed(benchmark::RegisterBenchmark("BM_HideChain", Program,
        std::vector<std::vector<std::string>> { { dosattrib, "--recursive", "--folders", "+h" },
            { dosattrib, "--recursive", "--folders", "-h" } },
        chain->Path(), chainLevels + 1));
    ratios.push_back({ "BM_HideChain", "BM_ChmodChain" });
    RatioReporter::RunSpecified(ratios);
    RemoveDeepTree(chain->Path(), chainName);
    return chdir("/") == 0 ? 0 : 1;
}
