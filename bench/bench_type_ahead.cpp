// Typing on the list of 1,000,000 names, each figure beside a bare pass over the same names'
// bytes for the same word:
// - a key that no name begins with: the whole list searched, nothing selected;
// - two keys that find the last two names in turn: the whole list searched each time, the
//   name selected and scrolled to, and the list's OnClick raised.
// The keys reach the list as Qt's key events; the list is shown on the offscreen platform.
#include "bench/RatioReporter.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/qt/QtAccess.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int nameCount = 1000000;

std::string Name(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "entry-%07d.txt", i);
    return name;
}

const std::vector<std::string>& Names()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        made.reserve(nameCount);
        for (int i = 0; i < nameCount; ++i)
            made.push_back(Name(i));
        return made;
    }();
    return names;
}

// A shown form whose list holds the names.
class ShownList {
public:
    ShownList()
        : m_form(std::make_unique<TForm>(nullptr))
    {
        m_form->SetBounds(0, 0, 400, 600);
        list = new TListBox(m_form.get());
        list->SetParent(m_form.get());
        list->SetBounds(8, 8, 300, 500);
        for (const std::string& name : Names())
            list->Items().Add(name);
        list->OnClick = [this](TObject*) { ++clicks; };
        m_form->Show();
        QApplication::processEvents();
    }

    void Type(const std::string& text)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromStdString(text));
        QApplication::sendEvent(WidgetOf(*list), &press);
    }

    TListBox* list { nullptr };
    int clicks { 0 };

private:
    std::unique_ptr<TForm> m_form;
};

ShownList& List()
{
    static ShownList list;
    return list;
}

// The floor: the first name that begins with the word, found in the bare bytes.
void BM_ScanBytes(benchmark::State& state, const std::string& word)
{
    const std::vector<std::string>& names = Names();
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < nameCount && found < 0; ++i) {
            if (StartsText(word, names[static_cast<std::size_t>(i)]))
                found = i;
        }
        benchmark::DoNotOptimize(found);
    }
}

void BM_TypeAMiss(benchmark::State& state)
{
    ShownList& shown = List();
    for (auto _ : state)
        shown.Type("z");
    if (shown.list->ItemIndex() >= nameCount - 2)
        state.SkipWithError("a miss selected a name");
}

void BM_TypeTheLastNames(benchmark::State& state)
{
    ShownList& shown = List();
    const std::string last = Name(nameCount - 1);
    const std::string beforeLast = Name(nameCount - 2);
    const int clicksBefore = shown.clicks;
    for (auto _ : state) {
        shown.Type(last);
        shown.Type(beforeLast);
    }
    if (shown.clicks - clicksBefore != 2 * static_cast<int>(state.iterations()))
        state.SkipWithError("a key selected no name");
}

}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    Application->Initialize();
    // Every key starts a word of its own.
    QApplication::setKeyboardInputInterval(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_ScanBytes/miss", BM_ScanBytes, std::string("z"))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScanBytes/last", BM_ScanBytes, Name(nameCount - 1))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TypeAMiss", BM_TypeAMiss)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TypeTheLastNames", BM_TypeTheLastNames)->Unit(benchmark::kMillisecond);
    RatioReporter::RunSpecified({
        { "BM_TypeAMiss", "BM_ScanBytes/miss", 1.0 },
        { "BM_TypeTheLastNames", "BM_ScanBytes/last", 2.0 },
    });
    return 0;
}
