#pragma once

#include "about_window/Unit2.h"
#include "main_window/Unit1.h"
#include "platform/vcl/qt/QtAccess.h"
#include "tests/support/ErrorRecorder.h"
#include "tests/support/ProgramForms.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/xattr.h>

// The real main window over a folder of real files, driven with real input events. The
// error boxes it would show are recorded instead.
class MainWindowDriver {
public:
    MainWindowDriver() { TestApplication(); }
    ~MainWindowDriver() { Close(); }

    MainWindowDriver(const MainWindowDriver&) = delete;
    MainWindowDriver& operator=(const MainWindowDriver&) = delete;

    // Creates the windows in folder, as the program does at start, and shows the main one.
    void Open(const std::string& folder)
    {
        Close();
        m_forms = std::make_unique<ProgramForms>(folder);
        m_form = m_forms->Main();
        QWidget* window = Window();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void Open() { Open(m_folder.Path()); }

    void Close()
    {
        m_form = nullptr;
        m_forms.reset();
    }

    QWidget* Window() const { return WidgetOf(*m_form->ListBox1)->window(); }

    // A point of control in the window's coordinates; the default is near its top-left
    // corner, on the check box's square or the label's text.
    QPoint PointOf(const TControl* control, QPoint inside = QPoint(5, 5)) const
    {
        return WidgetOf(*control)->mapTo(Window(), inside);
    }

    void Press(const TControl* control, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Window()->windowHandle(), button, {}, PointOf(control));
    }

    void Release(const TControl* control, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(Window()->windowHandle(), button, {}, PointOf(control));
    }

    // A release over the window's empty part, away from every control.
    void ReleaseAway(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(Window()->windowHandle(), button, {}, QPoint(Window()->width() - 10, Window()->height() - 10));
    }

    void Click(const TControl* control, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Window()->windowHandle(), button, {}, PointOf(control));
    }

    QAbstractItemView* ListView() const { return static_cast<QAbstractItemView*>(WidgetOf(*m_form->ListBox1)); }

    QPoint ItemPoint(int row) const
    {
        QAbstractItemView* view = ListView();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        return view->viewport()->mapTo(Window(), rect.center());
    }

    void ClickItem(int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(Window()->windowHandle(), button, modifiers, ItemPoint(row));
    }

    // Chooses "Delete" in the list's context menu, opened by a right-click on row, or by
    // the keyboard's menu key when row is -1.
    void DeleteFromMenu(int row)
    {
        if (row >= 0) {
            ClickItem(row, Qt::RightButton);
        } else {
            // The window system turns the menu key into this event; offscreen has no such key.
            QWidget* list = WidgetOf(*m_form->ListBox1);
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(list, &request);
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        QAction* deleteItem = menu->actions().first();
        ASSERT_EQ(deleteItem->text(), "Delete");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(deleteItem).center());
        QApplication::processEvents();
    }

    // The row of name in the list, -1 when it is not listed.
    int RowOf(const std::string& name) const
    {
        TStrings& items = m_form->ListBox1->Items();
        for (int i = 0; i < items.Count(); ++i) {
            if (items.Strings(i) == name)
                return i;
        }
        return -1;
    }

    // The marks of CheckBox1 to CheckBox7, as "1" for checked and "0" for clear.
    std::string Marks() const
    {
        std::string marks;
        for (const TCheckBox* box : { m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4,
                 m_form->CheckBox5, m_form->CheckBox6, m_form->CheckBox7 })
            marks += box->Checked() ? '1' : '0';
        return marks;
    }

    // Sets the marks of CheckBox1 to CheckBox6 from code, as "1" and "0".
    void SetMarks(const std::string& marks)
    {
        TCheckBox* const boxes[] = { m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4,
            m_form->CheckBox5, m_form->CheckBox6 };
        for (size_t i = 0; i < std::size(boxes); ++i)
            boxes[i]->SetChecked(marks.at(i) == '1');
    }

    TCheckBox* AttributeBox(int number) const
    {
        TCheckBox* const boxes[] = { m_form->CheckBox1, m_form->CheckBox2, m_form->CheckBox3, m_form->CheckBox4,
            m_form->CheckBox5, m_form->CheckBox6 };
        return boxes[number - 1];
    }

    // The word stored in an entry's user.DOSATTRIB in the bare form "0x...", as another
    // program reads it; -1 when there is none. A name without a folder is in the fixture's.
    int StoredWord(const std::string& name) const
    {
        char value[64] = {};
        ssize_t length = lgetxattr(PathOf(name).c_str(), "user.DOSATTRIB", value, sizeof value - 1);
        if (length <= 0)
            return -1;
        return static_cast<int>(std::strtol(value, nullptr, 16));
    }

    void Store(const std::string& name, int word) const
    {
        char value[32];
        int length = std::snprintf(value, sizeof value, "0x%x", word);
        lsetxattr(PathOf(name).c_str(), "user.DOSATTRIB", value, static_cast<size_t>(length), 0);
    }

    std::string PathOf(const std::string& name) const
    {
        return name.find('/') == std::string::npos ? m_folder.PathOf(name) : name;
    }

    TempFolder m_folder;
    ErrorRecorder m_errors;
    std::unique_ptr<ProgramForms> m_forms;
    TForm1* m_form {};
};

class MainWindowFixture : public testing::Test, public MainWindowDriver {
};
