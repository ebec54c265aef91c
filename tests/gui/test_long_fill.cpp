// A fill that takes long, on a slow share: the main window is on the screen and paints
// while it fills, and the user's input waits until the fill has ended.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SlowShare.h"

#include <QAccessible>
#include <QCursor>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Every call of the share waits this long: a fill of entryCount entries takes about half
// a second even on many threads, well past the moment after which the window shows.
constexpr int delayMicroseconds = 1000;
constexpr int entryCount = 2000;

std::unique_ptr<SlowShare> ShareWithFiles()
{
    auto share = std::make_unique<SlowShare>(SLOW_SHARE_PROGRAM, delayMicroseconds);
    if (share->Mounted()) {
        for (int i = 0; i < entryCount; ++i)
            close(open((share->Source() + "/f" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
    return share;
}

// Runs check at the first turn of the event loop while filling is set, which only a fill
// that lets the windows paint gives.
class DuringTheFill {
public:
    DuringTheFill(const bool& filling, std::function<void()> check)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &filling, check = std::move(check)] {
            if (!filling)
                return;
            m_timer.stop();
            m_ran = true;
            check();
        });
        m_timer.start();
    }

    bool Ran() const { return m_ran; }

private:
    QTimer m_timer;
    bool m_ran { false };
};

}

class LongFillTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        m_share = ShareWithFiles();
        if (!m_share->Mounted())
            GTEST_SKIP() << m_share->Why();
    }

    std::unique_ptr<SlowShare> m_share;
};

TEST_F(LongFillTest, TheMainWindowIsOnTheScreenMaximisedWhileTheProgramStartsInALargeFolder)
{
    ASSERT_EQ(TestApplication().MainForm(), nullptr);
    bool filling = true;
    DuringTheFill check(filling, [] {
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowTitle() == "Form1")
                window = top;
        }
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isMaximized());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    });
    m_forms = std::make_unique<ProgramForms>(m_share->Path());
    m_form = m_forms->Main();
    filling = false;
    EXPECT_TRUE(check.Ran());
    EXPECT_EQ(m_form->ListBox1->Items().Count(), entryCount);
    // Shown as the program shows its main window, it stays as it is.
    m_form->Show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Window()->isMaximized());
    EXPECT_EQ(ListView()->model()->rowCount(), entryCount);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LongFillTest, InputDuringARefreshIsHandledAfterItInOrder)
{
    Open(m_share->Path());
    ASSERT_EQ(m_form->ListBox1->Items().Count(), entryCount);

    // Each handler notes whether it ran inside the refresh and what it saw.
    bool filling = false;
    std::vector<std::string> handled;
    TNotifyEvent refresh = m_form->Label1->OnClick;
    m_form->Label1->OnClick = [&](TObject* sender) {
        filling = true;
        refresh(sender);
        filling = false;
        handled.push_back("refreshed");
    };
    TNotifyEvent select = m_form->ListBox1->OnClick;
    m_form->ListBox1->OnClick = [&](TObject* sender) {
        handled.push_back(std::string(filling ? "inside: " : "") + "selected " + std::to_string(m_form->ListBox1->ItemIndex()));
        select(sender);
    };

    // While the list refills, the user clicks the second name and then presses Down.
    QWindow* window = Window()->windowHandle();
    DuringTheFill input(filling, [&] {
        EXPECT_GT(ListView()->model()->rowCount(), 2);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        using Queued = QWindowSystemInterface::AsynchronousDelivery;
        QPointF at = ItemPoint(1);
        QPointF global = window->mapToGlobal(at);
        QWindowSystemInterface::handleMouseEvent<Queued>(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Queued>(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    });
    Click(m_form->Label1);
    EXPECT_TRUE(input.Ran());
    QTest::qWait(50);
    EXPECT_EQ(handled, (std::vector<std::string> { "refreshed", "selected 1", "selected 2" }));
    EXPECT_EQ(m_form->ListBox1->Items().Count(), entryCount);
    EXPECT_EQ(ListView()->model()->rowCount(), entryCount);
    EXPECT_EQ(m_form->ListBox1->ItemIndex(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LongFillTest, AScreenReadersPressDuringARefreshRunsItsHandlerAfterIt)
{
    Open(m_share->Path());
    ASSERT_EQ(m_form->ListBox1->Items().Count(), entryCount);

    bool filling = false;
    std::vector<std::string> handled;
    TNotifyEvent refresh = m_form->Label1->OnClick;
    m_form->Label1->OnClick = [&](TObject* sender) {
        handled.push_back(filling ? "inside" : "refresh");
        filling = true;
        refresh(sender);
        filling = false;
    };

    // While the list refills, a screen reader presses "Refresh list" again.
    DuringTheFill press(filling, [&] {
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(WidgetOf(*m_form->Label1));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->actionInterface(), nullptr);
        label->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    Click(m_form->Label1);
    EXPECT_TRUE(press.Ran());
    QTest::qWait(50);
    EXPECT_EQ(handled, (std::vector<std::string> { "refresh", "refresh" }));
    EXPECT_EQ(m_form->ListBox1->Items().Count(), entryCount);
    EXPECT_EQ(ListView()->model()->rowCount(), entryCount);
}
