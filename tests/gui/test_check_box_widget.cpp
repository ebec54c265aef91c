/*
 * Sends mouse, key and accessibility events to a check box in a shown window and compares the
 * handler calls they cause with an expected list. The fixture's handlers add entries such as
 * "down:0" to m_log, the digit being the mark at the moment of the call, so one list shows both
 * the order of the events and the point where the mark flips. A test may set m_downSucceeds or
 * m_setMarkOnDown first to change what the press handler does.
 */
#include "platform/vcl/qt/CheckBoxWidget.h"
#include "tests/support/QtWidgetTest.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class CheckBoxWidgetTest : public QtWidgetTest {
protected:
    void SetUp() override
    {
        m_host.resize(300, 200);
        m_other = new QLineEdit(&m_host);
        m_other->setGeometry(150, 10, 100, 20);
        m_box = new CheckBoxWidget(&m_host);
        m_box->setText("hidden");
        m_box->setGeometry(16, 56, 57, 17);
        m_box->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint&,
                                 bool doubleClick) {
            // Entry() reads the mark here, before m_setMarkOnDown can tick the box, so "down"
            // gives the mark as the press found it.
            m_log.push_back(Entry((doubleClick ? "down2" : "down") + ButtonName(button)));
            // Sampled inside the handler, because a look after the click could not tell whether
            // the focus came before the event or after it.
            m_focusAtDown = m_box->hasFocus();
            if (m_setMarkOnDown) {
                m_box->setChecked(true);
            }
            return m_downSucceeds;
        };
        m_box->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& position,
                               bool) {
            m_log.push_back(Entry("up" + ButtonName(button)));
            m_upPosition = position;
            return true;
        };
        m_box->OnClick = [this] { m_log.push_back(Entry("click")); };
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        // hasFocus() needs an active window, so the focus checks depend on the wait below. A
        // failed ASSERT in SetUp makes gtest skip the test body.
        m_host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
        // The focus starts on the line edit, so a box that has it later must have taken it.
        m_other->setFocus();
    }

    std::string Entry(const std::string& what) const
    {
        return what + ":" + (m_box->isChecked() ? "1" : "0");
    }

    static std::string ButtonName(Qt::MouseButton button)
    {
        switch (button) {
        case Qt::LeftButton:
            return "";
        case Qt::RightButton:
            return " right";
        case Qt::MiddleButton:
            return " middle";
        default:
            return " other";
        }
    }

    // Null until the host has a native window, which show() makes in SetUp. Events sent to the
    // window rather than to the box go through Qt's own hit testing and mouse grab, with positions
    // in host coordinates.
    QWindow* Window() { return m_host.windowHandle(); }
    QPoint Inside() const { return m_box->geometry().center(); }
    QPoint Outside() const { return QPoint(200, 150); }

    QWidget m_host;
    QLineEdit* m_other { nullptr };
    CheckBoxWidget* m_box { nullptr };
    Log m_log;
    bool m_downSucceeds { true };
    bool m_setMarkOnDown { false };
    bool m_focusAtDown { false };
    QPoint m_upPosition;
};

TEST_F(CheckBoxWidgetTest, LeftClickTakesFocusThenFlipsBetweenDownAndUp)
{
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_log, (Log { "down:0", "click:1", "up:1" }));
    EXPECT_TRUE(m_focusAtDown);

    m_log.clear();
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::ControlModifier, Inside());
    EXPECT_EQ(m_log, (Log { "down:1", "click:0", "up:0" }));
}

TEST_F(CheckBoxWidgetTest, WholeRectangleOfTheBoxTakesTheClick)
{
    m_box->setGeometry(16, 8, 137, 33);
    // QRect's right is left + width - 1, so the corner is (152, 40) and the point (151, 39). By
    // default a QCheckBox takes clicks just on its mark and caption, which end well before this.
    const QPoint farCorner = m_box->geometry().bottomRight() - QPoint(1, 1);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, farCorner);
    EXPECT_EQ(m_log, (Log { "down:0", "click:1", "up:1" }));
}

TEST_F(CheckBoxWidgetTest, FlipActsOnTheMarkThePressHandlerLeft)
{
    // The handler ticks the box after logging "down:0", so the flip starts from 1 and gives
    // "click:0". A flip worked out from the mark before the press would give "click:1".
    m_setMarkOnDown = true;
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_log, (Log { "down:0", "click:0", "up:0" }));
}

TEST_F(CheckBoxWidgetTest, RightAndMiddleClicksRaiseDownAndUpOnly)
{
    for (const Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
        m_log.clear();
        const std::string name = ButtonName(button);
        QTest::mouseClick(Window(), button, {}, Inside());
        EXPECT_EQ(m_log, (Log { "down" + name + ":0", "up" + name + ":0" }));
        EXPECT_FALSE(m_focusAtDown);
        EXPECT_FALSE(m_box->hasFocus());
    }
}

TEST_F(CheckBoxWidgetTest, LeftReleaseAwayFromTheBoxRaisesUpWithoutFlip)
{
    // The press grabs the mouse for the box, so the release still comes to it though the pointer
    // has left.
    QTest::mousePress(Window(), Qt::LeftButton, {}, Inside());
    QTest::mouseMove(Window(), Outside());
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, Outside());
    EXPECT_EQ(m_log, (Log { "down:0", "up:0" }));
    // The handler gets positions relative to the box: (200, 150) less the box's corner (16, 56) is
    // (184, 94).
    EXPECT_EQ(m_upPosition, m_box->mapFrom(&m_host, Outside()));
    EXPECT_FALSE(m_box->isDown());
}

TEST_F(CheckBoxWidgetTest, DoubleClickIsTwoClicks)
{
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_log, (Log { "down:0", "click:1", "up:1", "down2:1", "click:0", "up:0" }));
}

TEST_F(CheckBoxWidgetTest, SpaceFlipsAndClicksWithoutDownOrUp)
{
    m_box->setFocus();
    QTest::keyClick(Window(), Qt::Key_Space);
    EXPECT_EQ(m_log, (Log { "click:1" }));
}

TEST_F(CheckBoxWidgetTest, SettingTheMarkFromCodeRaisesNothing)
{
    m_box->setChecked(true);
    m_box->setChecked(false);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CheckBoxWidgetTest, FailedLeftPressIsCancelledAndTheNextClickWorks)
{
    m_downSucceeds = false;
    // mouseClick sends the release as well, so the missing "click" and "up" show that the failed
    // press took its release with it.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_log, (Log { "down:0" }));
    EXPECT_FALSE(m_box->isChecked());
    EXPECT_FALSE(m_box->isDown());

    m_downSucceeds = true;
    m_log.clear();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_log, (Log { "down:0", "click:1", "up:1" }));
}

TEST_F(CheckBoxWidgetTest, FailedPressStaysCancelledThroughADragOutAndBack)
{
    m_downSucceeds = false;
    QTest::mousePress(Window(), Qt::LeftButton, {}, Inside());
    QTest::mouseMove(Window(), Outside());
    // QAbstractButton goes down again when the pointer comes back with the button held, so
    // cancelling has to forget the press itself, not just clear the down state.
    QTest::mouseMove(Window(), Inside());
    EXPECT_FALSE(m_box->isDown());
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_log, (Log { "down:0" }));
    EXPECT_FALSE(m_box->isChecked());
}

TEST_F(CheckBoxWidgetTest, FailedRightPressSwallowsOnlyItsOwnRelease)
{
    m_downSucceeds = false;
    QTest::mouseClick(Window(), Qt::RightButton, {}, Inside());
    EXPECT_EQ(m_log, (Log { "down right:0" }));

    m_downSucceeds = true;
    m_log.clear();
    QTest::mouseClick(Window(), Qt::RightButton, {}, Inside());
    EXPECT_EQ(m_log, (Log { "down right:0", "up right:0" }));
}

// While the error box is up Qt usually drops the release of the cancelled press; the next
// click must still flip and raise its release event.
class DropNextRelease : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning true keeps the event from the watched object. The filter disarms after one
        // release, so that of the second click goes through.
        if (m_armed && event->type() == QEvent::MouseButtonRelease) {
            m_armed = false;
            return true;
        }
        return false;
    }

    bool m_armed { true };
};

TEST_F(CheckBoxWidgetTest, NextClickWorksWhenTheCancelledReleaseNeverCame)
{
    DropNextRelease dropper;
    m_box->installEventFilter(&dropper);
    m_downSucceeds = false;
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    // Shows that a release did come and was dropped; without this the test could pass without
    // trying its case.
    EXPECT_FALSE(dropper.m_armed);

    m_downSucceeds = true;
    m_log.clear();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    // A cancelled state left over from the first press would eat this release and lose "up:1".
    EXPECT_EQ(m_log, (Log { "down:0", "click:1", "up:1" }));
}

TEST_F(CheckBoxWidgetTest, WithoutHandlersAClickStillFlips)
{
    m_box->OnMouseDown = nullptr;
    m_box->OnMouseUp = nullptr;
    m_box->OnClick = nullptr;
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_TRUE(m_box->isChecked());
}

}

namespace {

// An assistive tool's action, as it reaches the box through Qt's accessibility interface;
// the click comes at the next turn of the event loop.
void RunAccessibleAction(QWidget* widget, const QString& action)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(widget);
    // These ASSERTs end just this helper: the failure is recorded, but the calling test goes on.
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->actionInterface(), nullptr);
    ASSERT_TRUE(view->actionInterface()->actionNames().contains(action));
    view->actionInterface()->doAction(action);
    QCoreApplication::processEvents();
}

}

TEST_F(CheckBoxWidgetTest, AnAssistiveToolsPressOrToggleIsALeftClick)
{
    RunAccessibleAction(m_box, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_log, (Log { "down:0", "click:1", "up:1" }));
    EXPECT_TRUE(m_focusAtDown);

    m_log.clear();
    m_other->setFocus();
    RunAccessibleAction(m_box, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(m_log, (Log { "down:1", "click:0", "up:0" }));
    EXPECT_TRUE(m_focusAtDown);

    // Two actions in a row are two clicks, never a double-click.
    m_log.clear();
    // The helper turns the event loop after each action. The second press must log "down:1", where
    // a mouse double-click logs "down2:1".
    RunAccessibleAction(m_box, QAccessibleActionInterface::pressAction());
    RunAccessibleAction(m_box, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_log, (Log { "down:0", "click:1", "up:1", "down:1", "click:0", "up:0" }));
}

TEST_F(CheckBoxWidgetTest, AnAssistiveToolsPressWhoseDownFailsIsCancelledAsAClickIs)
{
    m_downSucceeds = false;
    RunAccessibleAction(m_box, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_log, (Log { "down:0" }));
    EXPECT_FALSE(m_box->isDown());

    m_log.clear();
    m_downSucceeds = true;
    RunAccessibleAction(m_box, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_log, (Log { "down:0", "click:1", "up:1" }));
}

TEST_F(CheckBoxWidgetTest, AnAssistiveToolsPressDoesNotReachABoxUnderAModalBox)
{
    QDialog box;
    box.setModal(true);
    // exec() blocks, so the action has to run from a timer inside the dialog's own event loop.
    // accept() is reached even if the helper gives up early, so exec() returns.
    QTimer::singleShot(0, &box, [&] {
        RunAccessibleAction(m_box, QAccessibleActionInterface::pressAction());
        box.accept();
    });
    box.exec();
    // Gives a click that was merely put off until the dialog closed its chance to show up in the
    // log.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(m_box->isChecked());
}

TEST_F(CheckBoxWidgetTest, AnAssistiveToolSeesTheCaptionTheMarkAndTheWholeBox)
{
    m_box->setGeometry(16, 8, 137, 33);
    m_box->setText("Select All Items");
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(m_box);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::CheckBox);
    EXPECT_EQ(view->text(QAccessible::Name), "Select All Items");
    EXPECT_EQ(view->rect(), QRect(m_box->mapToGlobal(QPoint(0, 0)), QSize(137, 33)));
    EXPECT_TRUE(view->state().checkable);
    EXPECT_FALSE(view->state().checked);
    m_box->setChecked(true);
    EXPECT_TRUE(view->state().checked);
    EXPECT_TRUE(m_log.empty());
}
