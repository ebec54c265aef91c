// The main window on large local folders and on the slow share, each figure beside the
// serial floor of the same folder (BenchFolders.h):
// - the start to idle: the main form created as the program creates it (FormCreate fills
//   the list), shown maximised, every row on the view and the window painted; beside it,
//   as on_screen_ms, how long after the start the window was first painted;
// - "Refresh list" on a shown window: the old rows go, the new ones reach the view and the
//   window is painted again.
#include "about_window/Unit2.h"
#include "main_window/Unit1.h"

#include "bench/BenchFolders.h"
#include "bench/CpuTime.h"
#include "bench/RatioReporter.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/qt/QtAccess.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when a widget of the window titled Form1 is first painted.
class FirstPaint : public QObject {
public:
    FirstPaint() { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    std::optional<Clock::time_point> at;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!at && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && widget->window()->windowTitle() == "Form1")
                at = Clock::now();
        }
        return false;
    }
};

// What a user waits for: the rows reach the view at the next turn of the event loop, and
// the window is painted with them.
void PaintAll(QWidget* window)
{
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window->grab());
}

void StartToIdle(benchmark::State& state, const BenchFolders::Folder& folder)
{
    if (chdir(folder.path.c_str()) != 0) {
        state.SkipWithError("cannot enter the folder");
        return;
    }
    double onScreenMs = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        FirstPaint painted;
        const auto start = Clock::now();
        const double cpu = ProcessCpuMs();
        Application->CreateForm(Form1);
        Form1->Show();
        PaintAll(WidgetOf(*Form1)->window());
        cpuMs += ProcessCpuMs() - cpu;
        if (painted.at)
            onScreenMs += std::chrono::duration<double, std::milli>(*painted.at - start).count();
        state.PauseTiming();
        if (Form1->ListBox1->Items().Count() != folder.entries)
            state.SkipWithError("the list missed entries");
        delete Form1;
        Form1 = nullptr;
        state.ResumeTiming();
    }
    state.counters["on_screen_ms"] = onScreenMs / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
}

void RefreshList(benchmark::State& state, const BenchFolders::Folder& folder)
{
    if (chdir(folder.path.c_str()) != 0) {
        state.SkipWithError("cannot enter the folder");
        return;
    }
    auto form = std::make_unique<TForm1>(Application);
    QWidget* window = WidgetOf(*form)->window();
    window->show();
    PaintAll(window);
    const double cpu = ProcessCpuMs();
    for (auto _ : state) {
        form->Label1Click(form->Label1);
        PaintAll(window);
        if (form->ListBox1->Items().Count() != folder.entries)
            state.SkipWithError("the list missed entries");
    }
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpu) / static_cast<double>(state.iterations());
}

}

QtMessageHandler standardMessages = nullptr;

// The offscreen platform says at every show what it cannot do.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        standardMessages(type, context, message);
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    standardMessages = qInstallMessageHandler(QuietOffscreen);
    TApplication application(argc, argv);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    BenchFolders folders;
    // Author1Click reaches the About window through Form2; it is not the main form here.
    Form2 = new TForm2(Application);
    folders.RegisterFloors();
    std::vector<RatioReporter::Ratio> ratios;
    for (const BenchFolders::Folder& folder : folders.Folders()) {
        const double seconds = BenchFolders::Seconds(folder) < 1 ? 1.0 : 2.0;
        BenchFolders::RegisterOn(folder, "BM_StartToIdle", StartToIdle, seconds, ratios);
        BenchFolders::RegisterOn(folder, "BM_RefreshList", RefreshList, seconds, ratios);
    }
    RatioReporter::RunSpecified(ratios);
    return chdir("/") == 0 ? 0 : 1;
}
