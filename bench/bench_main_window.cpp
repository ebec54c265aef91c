// The main window on large folders, each figure beside the bare listing of the same folder
// (readdir, then lstat and lgetxattr for each entry): opening the window on 100,000 entries
// (the form is loaded, FormCreate fills the list, the rows reach the view and the window is
// painted once), and "Refresh list" on a shown window at 100,000 and 1,000,000 entries.
#include "about_window/Unit2.h"
#include "main_window/Unit1.h"

#include "bench/LargeFolder.h"
#include "bench/RatioReporter.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/qt/QtAccess.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdlib>
#include <dirent.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr int smallCount = 100000;
constexpr int largeCount = 1000000;

std::map<int, std::unique_ptr<TempFolder>> folders;

// Enters the folder of count entries; false, with the benchmark skipped, when it cannot.
bool EnterFolder(benchmark::State& state, int count)
{
    auto folder = folders.find(count);
    if (folder == folders.end() || chdir(folder->second->Path().c_str()) != 0) {
        state.SkipWithError("no folder of that size");
        return false;
    }
    return true;
}

// What a user waits for: the rows reach the view at the next turn of the event loop, and
// the window is painted with them.
void ShowAndPaint(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window->grab());
}

void BM_ListingBaseline(benchmark::State& state)
{
    if (!EnterFolder(state, static_cast<int>(state.range(0))))
        return;
    char value[256];
    for (auto _ : state) {
        DIR* dir = opendir(".");
        while (const dirent* entry = readdir(dir)) {
            struct stat st;
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW);
            benchmark::DoNotOptimize(lgetxattr(entry->d_name, "user.DOSATTRIB", value, sizeof value));
        }
        closedir(dir);
    }
}
BENCHMARK(BM_ListingBaseline)->Arg(smallCount)->Arg(largeCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenMainWindow(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    if (!EnterFolder(state, count))
        return;
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>(Application);
        ShowAndPaint(WidgetOf(*form)->window());
        if (form->ListBox1->Items().Count() != count)
            state.SkipWithError("the list missed entries");
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMainWindow)->Arg(smallCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// "Refresh list" refills a list that is on the screen already: the old rows go, the new
// ones reach the view and the window is painted again.
void BM_RefreshList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    if (!EnterFolder(state, count))
        return;
    auto form = std::make_unique<TForm1>(Application);
    QWidget* window = WidgetOf(*form)->window();
    ShowAndPaint(window);
    for (auto _ : state) {
        form->Label1Click(form->Label1);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->grab());
        if (form->ListBox1->Items().Count() != count)
            state.SkipWithError("the list missed entries");
    }
}
BENCHMARK(BM_RefreshList)->Arg(smallCount)->Arg(largeCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    for (int count : { smallCount, largeCount })
        folders[count] = LargeFolder(count);
    // Author1Click reaches the About window through Form2.
    Application->CreateForm(Form2);
    const auto ratio = [](const char* subject, int count) {
        return RatioReporter::Ratio { std::string(subject) + "/" + std::to_string(count),
            "BM_ListingBaseline/" + std::to_string(count) };
    };
    RatioReporter reporter({
        ratio("BM_OpenMainWindow", smallCount),
        ratio("BM_RefreshList", smallCount),
        ratio("BM_RefreshList", largeCount),
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (chdir("/") != 0)
        return 1;
    folders.clear();
    return 0;
}
