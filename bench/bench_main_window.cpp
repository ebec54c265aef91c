// Opening the main window on a folder of 100,000 entries: the form is loaded, FormCreate
// fills the list and the window is painted once; beside it the bare listing of the same
// folder (readdir, then lstat and lgetxattr for each entry).
#include "about_window/Unit2.h"
#include "main_window/Unit1.h"

#include "bench/LargeFolder.h"
#include "bench/RatioReporter.h"
#include "platform/vcl/forms/TApplication.h"

#include <QWidget>

#include <cstdlib>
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
        while (const dirent* entry = readdir(dir)) {
            struct stat st;
            fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW);
            benchmark::DoNotOptimize(lgetxattr(entry->d_name, "user.DOSATTRIB", value, sizeof value));
        }
        closedir(dir);
    }
}
BENCHMARK(BM_ListingBaseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>(Application);
        QWidget* window = form->Widget()->window();
        window->show();
        benchmark::DoNotOptimize(window->grab());
        if (form->ListBox1->Items().Count() != entryCount)
            state.SkipWithError("the list missed entries");
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMainWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    folder = LargeFolder(entryCount);
    if (chdir(folder->Path().c_str()) != 0)
        return 1;
    // Author1Click reaches the About window through Form2.
    Application->CreateForm(Form2);
    RatioReporter reporter({ RatioReporter::Ratio { "BM_OpenMainWindow", "BM_ListingBaseline" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (chdir("/") != 0)
        return 1;
    folder.reset();
    return 0;
}
