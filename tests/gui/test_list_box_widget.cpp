#include "platform/vcl/qt/ListBoxWidget.h"
#include "tests/support/QtWidgetTest.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class ListBoxWidgetTest : public QtWidgetTest {
protected:
    void SetUp() override
    {
        m_host.resize(400, 400);
        m_other = new QLineEdit(&m_host);
        m_other->setGeometry(200, 10, 100, 20);
        m_list = new ListBoxWidget(&m_host);
        m_list->setGeometry(8, 56, 177, 200);
        Fill({ "alpha", "beta", "gamma", "delta", "epsilon" });
        m_list->OnUserSelect = [this] {
            ++m_notifications;
            m_indexAtNotification = m_list->ItemIndex();
        };
        m_list->OnContextMenu = [this](const QPoint& globalPos) { m_menuAt = globalPos; };
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        m_host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
        m_list->setFocus();
    }

    void Fill(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            m_list->InsertItem(m_list->Count(), name);
        }
    }

    void FillNumbered(int count)
    {
        m_list->ClearItems();
        for (int i = 0; i < count; ++i) {
            m_list->InsertItem(i, "file" + std::to_string(i));
        }
    }

    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int i = 0; i < m_list->Count(); ++i) {
            if (m_list->Selected(i)) {
                rows.push_back(i);
            }
        }
        return rows;
    }

    QWindow* Window() { return m_host.windowHandle(); }

    static QString Shown(const ListBoxWidget& list, int row) { return list.IndexOf(row).data().toString(); }
    static QRect RowRect(const ListBoxWidget& list, int row) { return list.visualRect(list.IndexOf(row)); }

    QPoint RowPoint(int row) const
    {
        const QRect rect = RowRect(*m_list, row);
        return m_list->viewport()->mapTo(&m_host, rect.center());
    }

    QPoint BelowLastRow() const
    {
        return m_list->viewport()->mapTo(&m_host, QPoint(20, m_list->viewport()->height() - 5));
    }

    void Click(const QPoint& point, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(Window(), button, modifiers, point);
    }

    QWidget m_host;
    QLineEdit* m_other { nullptr };
    ListBoxWidget* m_list { nullptr };
    int m_notifications { 0 };
    int m_indexAtNotification { -2 };
    std::optional<QPoint> m_menuAt;
};

TEST_F(ListBoxWidgetTest, ItemsKeepTheirBytesInOrder)
{
    const std::vector<std::string> names {
        std::string("bad \xff\xfe utf-8"),
        "line\nbreak",
        "back\\slash",
        "-leading dash",
        std::string("nul\0inside", 10),
        "",
    };
    m_list->ClearItems();
    Fill(names);
    m_list->InsertItem(1, "zz inserted");
    m_list->InsertItem(0, "aa first");

    ASSERT_EQ(m_list->Count(), static_cast<int>(names.size()) + 2);
    EXPECT_EQ(m_list->Item(0), "aa first");
    EXPECT_EQ(m_list->Item(2), "zz inserted");
    EXPECT_EQ(m_list->Item(1), names[0]);
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_EQ(m_list->Item(static_cast<int>(i) + 2), names[i]);
    }
    EXPECT_EQ(Shown(*m_list, 1), QString::fromUtf8("bad \\xFF\\xFE utf-8"));
    EXPECT_EQ(Shown(*m_list, 4), QString::fromUtf8("back\\slash"));

    m_list->DeleteItem(0);
    EXPECT_EQ(m_list->Item(0), names[0]);
    m_list->DeleteItem(-1);
    m_list->DeleteItem(m_list->Count());
    EXPECT_EQ(m_list->Count(), static_cast<int>(names.size()) + 1);
    EXPECT_EQ(m_list->Item(-1), "");
    EXPECT_EQ(m_list->Item(m_list->Count()), "");

    m_list->ClearItems();
    EXPECT_EQ(m_list->Count(), 0);
    EXPECT_EQ(m_list->ItemIndex(), -1);
}

// A list of empty names alone has not yet any room for bytes.
TEST_F(ListBoxWidgetTest, EmptyNamesAloneAreKeptAndRemoved)
{
    ListBoxWidget fresh(&m_host);
    fresh.InsertItem(0, "");
    fresh.InsertItem(0, "");
    fresh.DeleteItem(1);
    fresh.InsertItem(1, "x");
    fresh.DeleteItem(0);
    ASSERT_EQ(fresh.Count(), 1);
    EXPECT_EQ(fresh.Item(0), "x");
    fresh.ClearItems();
    fresh.InsertItem(0, "");
    EXPECT_EQ(fresh.Count(), 1);
    EXPECT_EQ(fresh.Item(0), "");
}

TEST_F(ListBoxWidgetTest, EveryItemStaysOneLineHigh)
{
    m_list->ClearItems();
    Fill({ "line\nbreak", "tab\there", std::string("nul\0x", 5), "del\x7f", "sep\xe2\x80\xa8"
                                                                            "ara",
        "plain" });
    EXPECT_EQ(Shown(*m_list, 0), QString::fromUtf8("line\u240abreak"));
    EXPECT_EQ(Shown(*m_list, 1), QString::fromUtf8("tab\u2409here"));
    EXPECT_EQ(Shown(*m_list, 2), QString::fromUtf8("nul\u2400x"));
    EXPECT_EQ(Shown(*m_list, 3), QString::fromUtf8("del\u2421"));
    EXPECT_EQ(Shown(*m_list, 4), QString::fromUtf8("sep\u2424ara"));

    // Uniform sizes take every row's height from the last row, so a line break there
    // would double them all.
    ListBoxWidget fresh(&m_host);
    fresh.InsertItem(0, "plain");
    fresh.InsertItem(1, "line\nbreak");
    fresh.show();
    QApplication::processEvents();
    EXPECT_LT(RowRect(fresh, 0).height(), 2 * fresh.fontMetrics().height());
}

TEST_F(ListBoxWidgetTest, WideNamesAreCutWithoutAHorizontalScrollBar)
{
    FillNumbered(100);
    m_list->InsertItem(0, std::string(300, 'w'));
    QApplication::processEvents();
    EXPECT_FALSE(m_list->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(m_list->verticalScrollBar()->isVisible());
}

TEST_F(ListBoxWidgetTest, SingleModeSelectsOneItemFromCode)
{
    EXPECT_FALSE(m_list->MultiSelect());
    EXPECT_EQ(m_list->ItemIndex(), -1);
    m_list->SetItemIndex(3);
    EXPECT_EQ(m_list->ItemIndex(), 3);
    EXPECT_EQ(SelectedRows(), std::vector<int> { 3 });
    m_list->SetItemIndex(1);
    EXPECT_EQ(SelectedRows(), std::vector<int> { 1 });
    m_list->SelectAllItems();
    EXPECT_EQ(SelectedRows(), std::vector<int> { 1 });
    m_list->SetItemIndex(-1);
    EXPECT_EQ(m_list->ItemIndex(), -1);
    EXPECT_TRUE(SelectedRows().empty());
}

TEST_F(ListBoxWidgetTest, KeyboardFocusDoesNotSelectInSingleMode)
{
    m_other->setFocus();
    m_list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m_list->ItemIndex(), -1);
    EXPECT_TRUE(SelectedRows().empty());
}

TEST_F(ListBoxWidgetTest, SwitchingModesKeepsCurrentRowAndScrollPosition)
{
    FillNumbered(300);
    m_list->SetItemIndex(40);
    m_list->verticalScrollBar()->setValue(120);
    const int scroll = m_list->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);

    m_list->SetMultiSelect(true);
    EXPECT_TRUE(m_list->MultiSelect());
    EXPECT_EQ(m_list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(m_list->ItemIndex(), 40);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(m_list->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(m_list->Count(), 300);

    m_list->SelectAllItems();
    EXPECT_EQ(static_cast<int>(SelectedRows().size()), 300);
    EXPECT_EQ(m_list->ItemIndex(), 40);
    EXPECT_EQ(m_list->verticalScrollBar()->value(), scroll);

    m_list->SetItemIndex(7);
    EXPECT_EQ(m_list->ItemIndex(), 7);
    EXPECT_EQ(static_cast<int>(SelectedRows().size()), 300);

    m_list->verticalScrollBar()->setValue(scroll);
    m_list->SetMultiSelect(false);
    EXPECT_FALSE(m_list->MultiSelect());
    EXPECT_EQ(m_list->ItemIndex(), 7);
    EXPECT_EQ(SelectedRows(), std::vector<int> { 7 });
    EXPECT_EQ(m_list->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(m_list->Item(7), "file7");
}

TEST_F(ListBoxWidgetTest, ExtendedListAlwaysHasACurrentRow)
{
    FillNumbered(300);
    QApplication::processEvents();
    m_list->verticalScrollBar()->setValue(120);
    const int scroll = m_list->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    m_list->SetMultiSelect(true);
    EXPECT_EQ(m_list->ItemIndex(), 0);
    EXPECT_EQ(m_list->verticalScrollBar()->value(), scroll);

    m_list->ClearItems();
    EXPECT_EQ(m_list->ItemIndex(), -1);
    Fill({ "one", "two" });
    EXPECT_EQ(m_list->ItemIndex(), 0);
    EXPECT_TRUE(SelectedRows().empty());

    m_list->SetItemIndex(1);
    m_list->DeleteItem(1);
    EXPECT_EQ(m_list->ItemIndex(), 0);

    m_list->SetMultiSelect(false);
    EXPECT_EQ(m_list->ItemIndex(), 0);
}

TEST_F(ListBoxWidgetTest, SwitchingAnEmptyListIsHarmless)
{
    m_list->ClearItems();
    m_list->SetMultiSelect(true);
    m_list->SelectAllItems();
    EXPECT_EQ(m_list->ItemIndex(), -1);
    m_list->SetMultiSelect(false);
    EXPECT_EQ(m_list->ItemIndex(), -1);
}

TEST_F(ListBoxWidgetTest, DeletingTheSelectedItemLeavesNoSelection)
{
    m_list->SetItemIndex(2);
    m_list->DeleteItem(2);
    EXPECT_EQ(m_list->ItemIndex(), -1);
    EXPECT_TRUE(SelectedRows().empty());

    m_list->SetItemIndex(3);
    m_list->DeleteItem(0);
    EXPECT_EQ(m_list->ItemIndex(), 2);
    EXPECT_EQ(m_list->Item(2), "epsilon");
}

TEST_F(ListBoxWidgetTest, LeftClicksNotifyAtEveryRelease)
{
    Click(RowPoint(2));
    EXPECT_EQ(m_notifications, 1);
    EXPECT_EQ(m_indexAtNotification, 2);

    Click(RowPoint(2));
    EXPECT_EQ(m_notifications, 2);
    EXPECT_EQ(m_list->ItemIndex(), 2);

    QTest::mouseDClick(Window(), Qt::LeftButton, {}, RowPoint(4));
    EXPECT_EQ(m_notifications, 4);
    EXPECT_EQ(m_indexAtNotification, 4);
}

TEST_F(ListBoxWidgetTest, ClickBelowTheLastItemFindsNoItemAndChangesNothing)
{
    for (const bool multiSelect : { false, true }) {
        m_list->SetMultiSelect(multiSelect);
        m_list->SetItemIndex(1);
        if (multiSelect)
            m_list->SelectAllItems();
        const std::vector<int> before = SelectedRows();
        m_other->setFocus();
        Click(BelowLastRow());
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, BelowLastRow());
        EXPECT_EQ(SelectedRows(), before) << multiSelect;
        EXPECT_EQ(m_list->ItemIndex(), 1) << multiSelect;
        EXPECT_TRUE(m_list->hasFocus()) << multiSelect;
    }
    EXPECT_EQ(m_notifications, 0);
}

TEST_F(ListBoxWidgetTest, NotificationComesAtTheReleaseAfterTheSelection)
{
    QTest::mousePress(Window(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(m_notifications, 0);
    EXPECT_EQ(m_list->ItemIndex(), 1);
    QTest::mouseMove(Window(), RowPoint(3));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, RowPoint(3));
    EXPECT_EQ(m_notifications, 1);
    EXPECT_EQ(m_indexAtNotification, 3);
}

TEST_F(ListBoxWidgetTest, DragBelowTheLastItemKeepsTheSelection)
{
    for (const bool multiSelect : { false, true }) {
        m_list->SetMultiSelect(multiSelect);
        m_list->SetItemIndex(1);
        m_list->SelectAllItems();
        const std::vector<int> before = SelectedRows();
        const QPoint start = BelowLastRow();
        QTest::mousePress(Window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(Window(), start + QPoint(10, -3));
        QTest::mouseMove(Window(), start + QPoint(30, 0));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, start + QPoint(30, 0));
        EXPECT_EQ(SelectedRows(), before) << multiSelect;
        EXPECT_EQ(m_list->ItemIndex(), 1) << multiSelect;
    }
    EXPECT_EQ(m_notifications, 0);
}

TEST_F(ListBoxWidgetTest, RightAndMiddleClicksNeitherSelectNorNotify)
{
    m_list->SetItemIndex(1);
    for (const Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
        Click(RowPoint(3), button);
        EXPECT_EQ(m_list->ItemIndex(), 1);
        EXPECT_EQ(SelectedRows(), std::vector<int> { 1 });
    }
    EXPECT_EQ(m_notifications, 0);
}

TEST_F(ListBoxWidgetTest, ClickOnAnEmptyListDoesNotNotifyButTakesTheFocus)
{
    m_list->ClearItems();
    m_other->setFocus();
    Click(BelowLastRow());
    EXPECT_EQ(m_notifications, 0);
    EXPECT_TRUE(m_list->hasFocus());
}

TEST_F(ListBoxWidgetTest, ChangesFromCodeDoNotNotify)
{
    m_list->SetItemIndex(2);
    m_list->InsertItem(0, "new");
    m_list->DeleteItem(4);
    m_list->SetMultiSelect(true);
    m_list->SelectAllItems();
    m_list->SetItemIndex(3);
    m_list->SetMultiSelect(false);
    m_list->ClearItems();
    Fill({ "again" });
    EXPECT_EQ(m_notifications, 0);
}

TEST_F(ListBoxWidgetTest, CtrlClickOnTheSelectedItemKeepsItSelected)
{
    Click(RowPoint(2));
    Click(RowPoint(2), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(m_list->ItemIndex(), 2);
    EXPECT_EQ(m_notifications, 2);

    QTest::keyClick(Window(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(m_list->ItemIndex(), 2);
    EXPECT_EQ(SelectedRows(), std::vector<int> { 2 });
}

TEST_F(ListBoxWidgetTest, PlainClickInExtendedModeSelectsTheClickedItemAlone)
{
    m_list->SetMultiSelect(true);
    m_list->SelectAllItems();
    Click(RowPoint(3));
    EXPECT_EQ(m_notifications, 1);
    EXPECT_EQ(m_indexAtNotification, 3);
    EXPECT_EQ(SelectedRows(), std::vector<int> { 3 });
}

TEST_F(ListBoxWidgetTest, KeysThatMoveTheSelectionNotifyOnce)
{
    m_list->SetItemIndex(1);
    struct Case {
        Qt::Key key;
        int expectedIndex;
        int expectedNotifications;
    };
    const std::vector<Case> cases {
        { Qt::Key_Down, 2, 1 },
        { Qt::Key_End, 4, 2 },
        { Qt::Key_Down, 4, 2 },
        { Qt::Key_Home, 0, 3 },
        { Qt::Key_Up, 0, 3 },
        { Qt::Key_PageDown, 4, 4 },
        { Qt::Key_PageUp, 0, 5 },
        { Qt::Key_Shift, 0, 5 },
    };
    for (const Case& c : cases) {
        QTest::keyClick(Window(), c.key);
        EXPECT_EQ(m_list->ItemIndex(), c.expectedIndex) << QTest::toString(c.key);
        EXPECT_EQ(m_notifications, c.expectedNotifications) << QTest::toString(c.key);
    }
    EXPECT_EQ(m_indexAtNotification, 0);
}

TEST_F(ListBoxWidgetTest, TypedCharactersGoToOnTypedAndNoFurther)
{
    std::vector<std::string> typed;
    bool taken = true;
    m_list->OnTyped = [&](const std::string& text) {
        typed.push_back(text);
        return taken;
    };
    m_list->SetItemIndex(1);
    const auto press = [this](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(m_list, &event);
    };
    // Qt's own search would move to "gamma" on the g.
    press(Qt::Key_G, Qt::NoModifier, "g");
    press(Qt::Key_A, Qt::ShiftModifier, "A");
    press(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xc3\xa9"));
    press(Qt::Key_G, Qt::ControlModifier, "\x07");
    press(Qt::Key_G, Qt::AltModifier, "g");
    press(Qt::Key_Return, Qt::NoModifier, "\r");
    press(Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(typed, (std::vector<std::string> { "g", "A", "\xc3\xa9" }));
    EXPECT_EQ(m_list->ItemIndex(), 1);
    EXPECT_EQ(m_notifications, 0);

    // A space the handler does not take selects the current item in extended mode.
    taken = false;
    m_list->SetMultiSelect(true);
    press(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(typed.back(), " ");
    EXPECT_EQ(SelectedRows(), std::vector<int> { 1 });
    EXPECT_EQ(m_notifications, 1);
}

TEST_F(ListBoxWidgetTest, ChangeFromCodeDuringAKeyIsNotTheUsers)
{
    m_list->SetMultiSelect(true);
    QObject::connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, m_list, [this] { m_list->SelectAllItems(); });
    QTest::keyClick(Window(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(m_list->ItemIndex(), 1);
    EXPECT_EQ(static_cast<int>(SelectedRows().size()), m_list->Count());
    EXPECT_EQ(m_notifications, 0);
}

TEST_F(ListBoxWidgetTest, RightClickAsksForTheMenuAtThePointer)
{
    m_list->SetItemIndex(1);
    Click(RowPoint(3), Qt::RightButton);
    ASSERT_TRUE(m_menuAt.has_value());
    EXPECT_EQ(*m_menuAt, m_host.mapToGlobal(RowPoint(3)));
    EXPECT_EQ(m_list->ItemIndex(), 1);
}

TEST_F(ListBoxWidgetTest, MenuKeyAsksForTheMenuAtTheTopLeftCorner)
{
    m_list->SetItemIndex(3);
    // The window system turns the menu key into this event; offscreen has no such key.
    const QPoint itemCentre = RowRect(*m_list, 3).center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, itemCentre, m_list->viewport()->mapToGlobal(itemCentre));
    QApplication::sendEvent(m_list, &request);
    ASSERT_TRUE(m_menuAt.has_value());
    EXPECT_EQ(*m_menuAt, m_list->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(SelectedRows(), std::vector<int> { 3 });
    EXPECT_EQ(m_notifications, 0);
}

TEST_F(ListBoxWidgetTest, ShiftF10AsksForTheMenuAsTheMenuKeyDoes)
{
    m_list->SetItemIndex(3);
    QTest::keyClick(Window(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(m_menuAt.has_value());
    EXPECT_EQ(*m_menuAt, m_list->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(SelectedRows(), std::vector<int> { 3 });
    EXPECT_EQ(m_notifications, 0);

    // F10 alone, or with another modifier, is no request.
    m_menuAt.reset();
    QTest::keyClick(Window(), Qt::Key_F10);
    QTest::keyClick(Window(), Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(m_menuAt.has_value());
}

TEST_F(ListBoxWidgetTest, BytesThatAreNotUtf8ShowAsEscapes)
{
    struct Case {
        std::string bytes;
        const char* shown;
    };
    const std::vector<Case> cases {
        { "a\xff", "a\\xFF" },
        { "a\xfe", "a\\xFE" },
        { "caf\xc3\xa9", "caf\xc3\xa9" },
        { "caf\xc3", "caf\\xC3" },
        { "\xc0\xaf overlong", "\\xC0\\xAF overlong" },
        { "\xed\xa0\x80 surrogate", "\\xED\\xA0\\x80 surrogate" },
        { "\xf0\x9f\x98\x80 face", "\xf0\x9f\x98\x80 face" },
        { "\xf4\x90\x80\x80 beyond", "\\xF4\\x90\\x80\\x80 beyond" },
        { "\xe2\x82 cut\xe2\x82\xac", "\\xE2\\x82 cut\xe2\x82\xac" },
        // A backslash is doubled only where it would read as the start of an escape.
        { "back\\slash", "back\\slash" },
        { "dir\\", "dir\\" },
        { "\\xFF", "\\\\xFF" },
        { "\\\xff", "\\\\\\xFF" },
        { "a\\\\b", "a\\\\\\b" },
        { "\\xG1", "\\xG1" },
    };
    std::set<QString> shown;
    m_list->ClearItems();
    for (const Case& c : cases)
        m_list->InsertItem(m_list->Count(), c.bytes);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].shown);
        EXPECT_EQ(Shown(*m_list, static_cast<int>(i)), QString::fromUtf8(cases[i].shown));
        EXPECT_EQ(m_list->Item(static_cast<int>(i)), cases[i].bytes);
        shown.insert(Shown(*m_list, static_cast<int>(i)));
    }
    EXPECT_EQ(shown.size(), cases.size());
}

TEST_F(ListBoxWidgetTest, AppendedRowsReachTheViewInOneBlock)
{
    m_list->ClearItems();
    QApplication::processEvents();
    int inserts = 0;
    QObject::connect(m_list->model(), &QAbstractItemModel::rowsInserted, m_list, [&] { ++inserts; });
    FillNumbered(1000);
    EXPECT_EQ(m_list->Count(), 1000);
    EXPECT_EQ(m_list->Item(999), "file999");
    EXPECT_EQ(m_list->model()->rowCount(), 0);
    QApplication::processEvents();
    EXPECT_EQ(m_list->model()->rowCount(), 1000);
    EXPECT_EQ(inserts, 1);

    // An operation on a row that the view has not heard of yet tells it first.
    m_list->InsertItem(m_list->Count(), "late");
    EXPECT_EQ(m_list->model()->rowCount(), 1000);
    m_list->SetItemIndex(1000);
    EXPECT_EQ(m_list->ItemIndex(), 1000);
    EXPECT_TRUE(m_list->Selected(1000));
    EXPECT_EQ(inserts, 2);

    m_list->SetMultiSelect(true);
    m_list->InsertItem(m_list->Count(), "later");
    m_list->SelectAllItems();
    EXPECT_TRUE(m_list->Selected(1001));
    m_list->SetMultiSelect(false);
    m_list->InsertItem(m_list->Count(), "last");
    m_list->DeleteItem(0);
    EXPECT_EQ(m_list->model()->rowCount(), m_list->Count());
    EXPECT_EQ(Shown(*m_list, m_list->Count() - 1), "last");
}

TEST_F(ListBoxWidgetTest, AScreenReaderReadsTheItemsTheSelectionAndTheCurrentItem)
{
    m_list->ClearItems();
    Fill({ "alpha", "b\xff", "gamma" });
    m_list->SetItemIndex(1);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m_list);
    ASSERT_NE(list, nullptr);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3);
    const auto cell = [&](int row) { return table->cellAt(row, 0); };
    EXPECT_EQ(cell(1)->text(QAccessible::Name), "b\\xFF");
    EXPECT_TRUE(cell(1)->state().selected);
    EXPECT_FALSE(cell(0)->state().selected);
    EXPECT_EQ(table->selectedCellCount(), 1);

    m_list->SetMultiSelect(true);
    m_list->SelectAllItems();
    EXPECT_EQ(table->selectedCellCount(), 3);
    m_list->SetItemIndex(2);
    EXPECT_TRUE(cell(2)->state().focused);
}

TEST_F(ListBoxWidgetTest, AScreenReaderHearsWhetherTheListIsMultiSelectable)
{
    m_list->setAccessibleName("Entries of /srv/share");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m_list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Entries of /srv/share");
    EXPECT_FALSE(list->state().multiSelectable);
    m_list->SetMultiSelect(true);
    EXPECT_TRUE(list->state().multiSelectable);
    EXPECT_TRUE(list->state().extSelectable);
    m_list->SetMultiSelect(false);
    EXPECT_FALSE(list->state().multiSelectable);

    // The rows are still Qt's cells, children of this list.
    QAccessibleInterface* cell = list->child(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "beta");
    EXPECT_EQ(cell->parent(), list);
    EXPECT_EQ(list->indexOfChild(cell), 1);
    EXPECT_EQ(list->tableInterface()->rowCount(), 5);
}

}

TEST_F(ListBoxWidgetTest, SelectOnlySelectsTheRowAloneWhileShiftIsHeld)
{
    // As for a capital letter typed.
    m_list->OnTyped = [this](const std::string&) {
        m_list->SelectOnly(3);
        return true;
    };
    m_list->SetMultiSelect(true);
    Click(RowPoint(0));
    Click(RowPoint(1), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(SelectedRows(), (std::vector<int> { 0, 1 }));
    m_notifications = 0;
    QTest::keyClick(Window(), 'A', Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), std::vector<int> { 3 });
    EXPECT_EQ(m_list->ItemIndex(), 3);
    EXPECT_EQ(m_notifications, 0);
}
