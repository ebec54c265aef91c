#pragma once

#include "attributes/ParallelReads.h"
#include "bench/BusyMachine.h"
#include "bench/CpuTime.h"
#include "bench/LargeFolder.h"
#include "bench/RatioReporter.h"
#include "tests/support/SlowShare.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

// The folders every listing figure is measured on: empty files on the local disk, 100,000
// and 1,000,000 of them, and 10,000 on the slow share (a FUSE pass-through that waits
// 200 us in every look-up, attribute read and folder read, as a share on a network does).
// Each is named in the benchmarks' names: "local_100000", "share_10000". With
// ATTRIBOX_BENCH_BUSY=N, N loops of compiles run beside every figure (BusyMachine.h).
class BenchFolders {
public:
    static constexpr int shareDelayMicroseconds = 200;

    struct Folder {
        std::string name;
        std::string path;
        int entries { 0 };
    };

    BenchFolders()
    {
        std::printf("measured on %u cores; load at the start (1, 5, 15 minutes): %s\n", ParallelReads::CoreCount(),
            RatioReporter::LoadAverage().c_str());
        for (int count : { 100000, 1000000 }) {
            m_local.push_back(LargeFolder(count));
            m_folders.push_back({ "local_" + std::to_string(count), m_local.back()->Path(), count });
        }
        m_share = std::make_unique<SlowShare>(SLOW_SHARE_PROGRAM, shareDelayMicroseconds);
        if (!m_share->Mounted()) {
            std::printf("no figures on the slow share: %s\n", m_share->Why().c_str());
            m_busy = std::make_unique<BusyMachine>(BusyMachine::LoopsAsked());
            return;
        }
        const int count = 10000;
        for (int i = 0; i < count; ++i) {
            std::string path = m_share->Source() + "/entry-" + std::to_string(i);
            close(open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
            if (i % 4 == 0)
                lsetxattr(path.c_str(), "user.DOSATTRIB", "0x20", 4, 0);
        }
        m_folders.push_back({ "share_" + std::to_string(count), m_share->Path(), count });
        // The first listing of a share makes the kernel's entries for its names, which
        // later listings only check: every figure is taken after it.
        auto start = std::chrono::steady_clock::now();
        Floor(m_share->Path());
        std::printf("slow share of %d entries (%d us a call): first serial listing %.1f s\n", count,
            shareDelayMicroseconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        m_busy = std::make_unique<BusyMachine>(BusyMachine::LoopsAsked());
    }

    const std::vector<Folder>& Folders() const { return m_folders; }

    // The floor of a listing: one readdir pass in the folder and, for each entry, fstatat
    // and lgetxattr by its bare name, one after the other on one thread. Returns the
    // number of entries.
    static int Floor(const std::string& path)
    {
        if (chdir(path.c_str()) != 0)
            return 0;
        char value[256];
        int entries = 0;
        DIR* dir = opendir(".");
        while (const dirent* entry = readdir(dir)) {
            struct stat st;
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW);
            benchmark::DoNotOptimize(lgetxattr(entry->d_name, "user.DOSATTRIB", value, sizeof value));
            ++entries;
        }
        closedir(dir);
        return entries;
    }

    // Registers the floor of every folder as "BM_Floor/<folder>".
    void RegisterFloors() const
    {
        for (const Folder& folder : m_folders) {
            benchmark::RegisterBenchmark(("BM_Floor/" + folder.name).c_str(), [folder](benchmark::State& state) {
                const double cpu = ProcessCpuMs();
                for (auto _ : state)
                    benchmark::DoNotOptimize(Floor(folder.path));
                state.counters["cpu_ms"] = (ProcessCpuMs() - cpu) / static_cast<double>(state.iterations());
                state.SetItemsProcessed(state.iterations() * (folder.entries + 2));
            })->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(Seconds(folder));
        }
    }

    // Registers function on folder as "<name>/<folder>", measured for at least seconds, and
    // its ratio to the folder's floor in ratios.
    static void RegisterOn(const Folder& folder, const std::string& name,
        void (*function)(benchmark::State&, const Folder&), double seconds, std::vector<RatioReporter::Ratio>& ratios)
    {
        const std::string subject = name + "/" + folder.name;
        benchmark::RegisterBenchmark(subject.c_str(), function, folder)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(seconds);
        ratios.push_back({ subject, "BM_Floor/" + folder.name });
    }

    // How long to measure a figure on folder: the serial share takes seconds a listing.
    static double Seconds(const Folder& folder) { return folder.name.rfind("share", 0) == 0 ? 0.1 : 2.0; }

private:
    std::vector<std::unique_ptr<TempFolder>> m_local;
    std::unique_ptr<SlowShare> m_share;
    std::vector<Folder> m_folders;
    std::unique_ptr<BusyMachine> m_busy;
};
