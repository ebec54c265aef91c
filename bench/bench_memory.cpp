// Peak memory per listed name. The program (the main window shown with its folder listed, the
// About window created) runs in a fresh process in a folder of N entries, and its peak
// resident size (VmHWM) is set beside that of the same program in an empty folder, measured
// in the same run.
#include "about_window/Unit2.h"
#include "main_window/Unit1.h"

#include "bench/LargeFolder.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/qt/QtAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The measured process: the program as it starts, in folder, ended once its window is on the
// screen and has been painted with every row; it prints its peak resident size in KiB. On
// an X server a window is painted into its backing store only once the server has mapped
// and exposed it, which takes the server longer than a quick start takes the program:
// ending before then would leave out of the empty folder's figure what every shown window
// holds. With QT_QPA_PLATFORM=xcb it measures the program where users run it.
int MeasureHere(int argc, char** argv, const char* folder)
{
    if (chdir(folder) != 0)
        return 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    QTimer::singleShot(0, [] {
        QWidget* window = WidgetOf(*Form1)->window();
        QElapsedTimer waited;
        waited.start();
        while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
        window->repaint();
        benchmark::DoNotOptimize(window->grab());
        Application->Terminate();
    });
    Application->Run();
    std::printf("%ld\n", PeakResidentKiB());
    return 0;
}

// Runs this program as the measured process in folder: its peak resident size in KiB, or -1.
long MeasureInChild(const std::string& folder)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    std::string self = "/proc/self/exe";
    std::string flag = "--measure-in";
    std::string path = folder;
    char* args[] = { self.data(), flag.data(), path.data(), nullptr };
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while (spawned == 0 && (got = read(channel[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // The program's own output may come first; the figure is the last line.
    const std::size_t lastLine = output.find_last_of('\n', output.size() >= 2 ? output.size() - 2 : 0);
    return std::strtol(output.c_str() + (lastLine == std::string::npos ? 0 : lastLine + 1), nullptr, 10);
}

long emptyFolderKiB = -1;

// Arguments: the number of entries and the length of their names.
void BM_PeakMemory(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    auto folder = LargeFolder(count, static_cast<std::size_t>(state.range(1)));
    long peakKiB = -1;
    for (auto _ : state)
        peakKiB = MeasureInChild(folder->Path());
    if (peakKiB < 0 || emptyFolderKiB < 0) {
        state.SkipWithError("the measured program failed");
        return;
    }
    const double bytesPerName = static_cast<double>(peakKiB - emptyFolderKiB) * 1024.0 / count;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    state.counters["empty_MiB"] = static_cast<double>(emptyFolderKiB) / 1024.0;
    state.counters["bytes_per_name"] = bytesPerName;
    std::printf("memory %d names of %ld bytes: %.1f bytes per name above the empty folder (%.1f MiB against %.1f MiB)\n",
        count, static_cast<long>(state.range(1)), bytesPerName, static_cast<double>(peakKiB) / 1024.0,
        static_cast<double>(emptyFolderKiB) / 1024.0);
}
BENCHMARK(BM_PeakMemory)
    ->Args({ 100000, 11 })
    ->Args({ 1000000, 11 })
    ->Args({ 100000, 40 })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--measure-in") == 0)
        return MeasureHere(argc, argv, argv[2]);
    benchmark::Initialize(&argc, argv);
    {
        TempFolder empty;
        emptyFolderKiB = MeasureInChild(empty.Path());
    }
    std::printf("the program in an empty folder: peak resident size %.1f MiB\n", static_cast<double>(emptyFolderKiB) / 1024.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
