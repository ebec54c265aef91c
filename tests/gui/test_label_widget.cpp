#include "platform/vcl/qt/LabelWidget.h"
#include "tests/support/QtWidgetTest.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class LabelWidgetTest : public QtWidgetTest {
protected:
    void SetUp() override
    {
        m_host.resize(300, 100);
        m_label = new LabelWidget(&m_host);
        m_label->setText("Refresh list");
        m_label->setGeometry(20, 20, 80, 20);
        m_label->OnClick = [this] { ++m_clicks; };
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    QWindow* Window() { return m_host.windowHandle(); }
    QPoint Inside() const { return m_label->geometry().center(); }
    QPoint Outside() const { return QPoint(200, 80); }

    QWidget m_host;
    LabelWidget* m_label { nullptr };
    int m_clicks { 0 };
};

TEST_F(LabelWidgetTest, LeftClickOverTheLabelClicksOnce)
{
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_clicks, 1);
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::ShiftModifier, Inside());
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(LabelWidgetTest, DoubleClickClicksOnce)
{
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(LabelWidgetTest, OtherButtonsAndReleasesAwayDoNotClick)
{
    QTest::mouseClick(Window(), Qt::RightButton, {}, Inside());
    QTest::mouseClick(Window(), Qt::MiddleButton, {}, Inside());
    QTest::mousePress(Window(), Qt::LeftButton, {}, Inside());
    QTest::mouseMove(Window(), Outside());
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, Outside());
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(LabelWidgetTest, ADisabledLabelDoesNotClick)
{
    m_label->setEnabled(false);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(LabelWidgetTest, ClickWithoutHandlerIsHarmless)
{
    m_label->OnClick = nullptr;
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(LabelWidgetTest, AnAssistiveToolsPressIsAClick)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(m_label);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), "Refresh list");
    ASSERT_NE(view->actionInterface(), nullptr);
    // A label whose click does nothing offers no press.
    EXPECT_TRUE(view->actionInterface()->actionNames().isEmpty());
    m_label->Clickable = [] { return true; };
    EXPECT_EQ(view->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
    view->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_clicks, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_clicks, 1);

    m_label->SetShowAccelChar(true);
    m_label->setText("Fish &&& Chips");
    EXPECT_EQ(view->text(QAccessible::Name), "Fish & Chips");
}

}
