#include "platform/vcl/controls/ListItemText.h"
#include "platform/vcl/qt/QtAccess.h"
#include "platform/win32/Windows.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/NtfsImage.h"

#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

class Selection : public MainWindowFixture {
protected:
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < m_form->ListBox1->Items().Count(); ++i)
            items.push_back(m_form->ListBox1->Items().Strings(i));
        return items;
    }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> texts;
        for (const ErrorRecorder::Box& box : m_errors.Boxes())
            texts.push_back(box.text);
        return texts;
    }

    bool Exists(const std::string& name) const
    {
        struct stat st;
        return lstat(m_folder.PathOf(name).c_str(), &st) == 0;
    }

    int SelectedCount() const
    {
        int count = 0;
        for (int i = 0; i < m_form->ListBox1->Items().Count(); ++i)
            count += m_form->ListBox1->Selected(i) ? 1 : 0;
        return count;
    }
};

TEST_F(Selection, SelectingAnEntryShowsTheMarksOfItsWord)
{
    struct Case {
        std::string name;
        int word; // -1: stored nothing
        std::string marks;
    };
    // The boxes are "hidden", "read only", "Archive", "System", "Super Hidden", "None" and
    // "Select All Items". A word outside the display table checks nothing.
    const std::vector<Case> cases {
        { "plain", -1, "0000010" },
        { "hidden", 2, "1000000" },
        { "readonly", 1, "0100000" },
        { "superhidden", 6, "0000100" },
        { "system", 4, "0001000" },
        { "archive", 32, "0010000" },
        { "arh", 35, "1110000" },
        { "rh", 3, "1100000" },
        { "ar", 33, "0110000" },
        { "ah", 34, "1010000" },
        { "as", 36, "0000000" },
        { "ahs", 38, "0000000" },
        { "offline", 32 | 4096, "0000000" },
    };
    for (const Case& c : cases) {
        m_folder.File(c.name);
        if (c.word >= 0)
            Store(c.name, c.word);
    }
    std::string folder = m_folder.Folder("hiddenfolder");
    Store("hiddenfolder", 2);
    m_folder.File("gone");
    Open();
    ASSERT_EQ(unlink(m_folder.PathOf("gone").c_str()), 0);

    std::vector<Case> all = cases;
    all.push_back({ "hiddenfolder", 2, "0000000" });
    all.push_back({ "gone", -1, "0000000" });
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        // Marks left from the case before must go.
        SetMarks("111111");
        ClickItem(RowOf(c.name));
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(m_form->ListBox1->ItemIndex(), RowOf(c.name));
        EXPECT_FALSE(m_form->ListBox1->MultiSelect());
    }
    EXPECT_TRUE(m_errors.Boxes().empty());
}

TEST_F(Selection, SelectAllItemsAndBackToOneItem)
{
    for (const char* name : { "a", "b", "c", "d" })
        m_folder.File(name);
    Store("c", 33);
    Open();
    TListBox* list = m_form->ListBox1;
    const int count = list->Items().Count();

    ClickItem(1);
    SetMarks("100001");
    Click(m_form->CheckBox7);
    EXPECT_TRUE(list->MultiSelect());
    EXPECT_EQ(Marks(), "0000001");
    EXPECT_EQ(SelectedCount(), count);
    EXPECT_EQ(list->ItemIndex(), 1);

    // A click on an item ends all-items mode with that item alone selected and shown.
    const int c = RowOf("c");
    ClickItem(c);
    EXPECT_FALSE(list->MultiSelect());
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(list->ItemIndex(), c);
    EXPECT_EQ(Marks(), "0110000");

    // So does an arrow key.
    Click(m_form->CheckBox7);
    ASSERT_TRUE(list->MultiSelect());
    WidgetOf(*list)->setFocus();
    QTest::keyClick(Window()->windowHandle(), c == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_FALSE(list->MultiSelect());
    EXPECT_EQ(Marks(), "0000010");
    EXPECT_EQ(SelectedCount(), 1);

    // Clearing the switch keeps the focused item selected and the marks as they were.
    const int focused = list->ItemIndex();
    Click(m_form->CheckBox7);
    SetMarks("001100");
    Click(m_form->CheckBox7);
    EXPECT_FALSE(list->MultiSelect());
    EXPECT_EQ(Marks(), "0011000");
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(list->ItemIndex(), focused);
    EXPECT_TRUE(m_errors.Boxes().empty());
}

TEST_F(Selection, SwitchOnAnEmptyListOnlyFlips)
{
    std::string empty = m_folder.Folder("empty");
    Open(empty);
    SetMarks("100000");
    Click(m_form->CheckBox7);
    EXPECT_TRUE(m_form->ListBox1->MultiSelect());
    EXPECT_EQ(Marks(), "0000001");
    Click(m_form->CheckBox7);
    EXPECT_FALSE(m_form->ListBox1->MultiSelect());
    EXPECT_EQ(Marks(), "0000000");
    EXPECT_TRUE(m_errors.Boxes().empty());
}

TEST_F(Selection, DeleteWithNothingSelectedDeletesNothing)
{
    m_folder.File("one");
    m_folder.File("two");
    Open();
    const std::vector<std::string> before = Items();
    DeleteFromMenu(-1);
    ClickItem(0);
    Click(m_form->Label1);
    DeleteFromMenu(0);
    EXPECT_EQ(Errors(), (std::vector<std::string> { "List index out of bounds (-1)", "List index out of bounds (-1)" }));
    EXPECT_EQ(Items(), before);
    EXPECT_TRUE(Exists("one"));
    EXPECT_TRUE(Exists("two"));
}

TEST_F(Selection, DeleteRemovesTheFileOrSaysWhyNot)
{
    m_folder.File("plain");
    TempFolder::Touch(m_folder.PathOf("locked"), 0444);
    m_folder.Folder("folder");
    Store("folder", 2);
    m_folder.File("gone");
    Open();
    ASSERT_EQ(unlink(m_folder.PathOf("gone").c_str()), 0);

    struct Case {
        std::string name;
        std::string error; // empty: deleted
    };
    const Case cases[] = {
        { "plain", "" },
        { "locked", "Cannot delete \"locked\": Access is denied." },
        { "folder", "Cannot delete \"folder\": Access is denied." },
        { "gone", "Cannot delete \"gone\": The system cannot find the file specified." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t boxes = m_errors.Boxes().size();
        ClickItem(RowOf(c.name));
        DeleteFromMenu(RowOf(c.name));
        if (c.error.empty()) {
            EXPECT_EQ(m_errors.Boxes().size(), boxes);
            EXPECT_EQ(RowOf(c.name), -1);
            EXPECT_FALSE(Exists(c.name));
        } else {
            ASSERT_EQ(m_errors.Boxes().size(), boxes + 1);
            EXPECT_EQ(m_errors.Boxes().back().text, c.error);
            EXPECT_NE(RowOf(c.name), -1);
            EXPECT_EQ(Exists(c.name), c.name != "gone");
        }
    }
}

TEST_F(Selection, DeleteInAllItemsModeTakesTheFocusedItemOnly)
{
    for (const char* name : { "a", "b", "c" })
        m_folder.File(name);
    Open();
    const int b = RowOf("b");
    ClickItem(b);
    Click(m_form->CheckBox7);
    ASSERT_EQ(SelectedCount(), 3);
    DeleteFromMenu(-1);
    EXPECT_FALSE(Exists("b"));
    EXPECT_TRUE(Exists("a"));
    EXPECT_TRUE(Exists("c"));
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_TRUE(m_form->ListBox1->MultiSelect());
    EXPECT_TRUE(m_form->CheckBox7->Checked());
}

TEST_F(Selection, RightClickOnAnotherItemLeavesTheSelection)
{
    for (const char* name : { "a", "b", "c" })
        m_folder.File(name);
    Open();
    const int a = RowOf("a");
    const int c = RowOf("c");
    ClickItem(a);
    DeleteFromMenu(c);
    EXPECT_FALSE(Exists("a"));
    EXPECT_TRUE(Exists("c"));
    EXPECT_NE(RowOf("c"), -1);
}

TEST_F(Selection, TypeAheadSelectsTheFirstMatchAndShowsIt)
{
    for (const char* name : { "alpha", "beta", "gamma", "apple" })
        m_folder.File(name);
    Open();
    std::string firstWithA;
    for (const std::string& item : Items()) {
        if (item[0] == 'a') {
            firstWithA = item;
            break;
        }
    }
    Store(firstWithA, 4);
    ClickItem(RowOf("gamma"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(Window()->windowHandle(), Qt::Key_A);
    EXPECT_EQ(m_form->ListBox1->ItemIndex(), RowOf(firstWithA));
    EXPECT_EQ(Marks(), "0001000");
}

TEST_F(Selection, HostileNamesReachExactlyTheirOwnEntry)
{
    struct Case {
        std::string name;
        // The box clicked to write: CheckBox1 "hidden" (2) or CheckBox2 "read only" (1).
        int box;
        // The texts of the error boxes that the write and the delete show; empty for none.
        std::string writeError;
        std::string deleteError;
    };
    const std::string longName(255, 'n');
    const Case cases[] = {
        { "back\\slash", 1, "", "" },
        { "new\nline", 1, "", "" },
        { "\xff\xfe", 1, "", "" },
        { "\xff\xfd", 1, "", "" },
        { longName, 1, "", "" },
        { "-rf", 1, "", "" },
        { "Case", 1, "", "" },
        { "case", 1, "", "" },
        { "\xff-locked", 2, "", "Cannot delete \"\\xFF-locked\": Access is denied." },
        { "link-out", 1, "Cannot change the attributes of \"link-out\": Access is denied.", "" },
    };
    // What a name could be mistaken for: its parts around a backslash or a newline, the
    // UTF-8 reading of its bytes, another case, a shorter cut, the name without its dash.
    const std::string siblings[] = { "back", "slash", "new", "line", "\xc3\xbf\xc3\xbe", std::string(254, 'n'), "rf", "CASE" };
    TempFolder outside;
    const std::string target = outside.File("target");
    for (const Case& c : cases) {
        if (c.name == "link-out") {
            ASSERT_EQ(symlink(target.c_str(), m_folder.PathOf(c.name).c_str()), 0);
        } else {
            m_folder.File(c.name);
            Store(c.name, 4);
        }
    }
    for (const std::string& sibling : siblings)
        m_folder.File(sibling);
    Store(target, 32);
    Open();

    // Every name is listed once and shown apart from every other.
    std::set<std::string> shown;
    for (const std::string& item : Items())
        shown.insert(ListItemText(item));
    ASSERT_EQ(Items().size(), std::size(cases) + std::size(siblings));
    EXPECT_EQ(shown.size(), Items().size());

    // The word and mode of every other entry, and the link's target, stay as they were.
    const auto others = [&](const std::string& self) {
        std::map<std::string, std::pair<int, mode_t>> state;
        for (const std::string& item : Items()) {
            struct stat st { };
            if (item != self && lstat(m_folder.PathOf(item).c_str(), &st) == 0)
                state[item] = { StoredWord(item), st.st_mode };
        }
        struct stat st { };
        stat(target.c_str(), &st);
        state[target] = { StoredWord(target), st.st_mode };
        return state;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        const auto before = others(c.name);
        const size_t boxes = m_errors.Boxes().size();
        std::vector<std::string> expectedErrors;

        ClickItem(RowOf(c.name));
        ASSERT_EQ(m_form->ListBox1->ItemIndex(), RowOf(c.name));
        // A link to a file shows its target's word; writes and deletes never reach it.
        EXPECT_EQ(Marks(), c.name == "link-out" ? "0010000" : "0001000");

        Click(AttributeBox(c.box));
        if (c.writeError.empty()) {
            EXPECT_EQ(StoredWord(c.name), c.box == 1 ? 2 : 1);
        } else {
            expectedErrors.push_back(c.writeError);
        }

        DeleteFromMenu(RowOf(c.name));
        if (c.deleteError.empty()) {
            EXPECT_FALSE(Exists(c.name));
            EXPECT_EQ(RowOf(c.name), -1);
        } else {
            expectedErrors.push_back(c.deleteError);
            EXPECT_TRUE(Exists(c.name));
        }
        const std::vector<std::string> errors = Errors();
        EXPECT_EQ(std::vector<std::string>(errors.begin() + static_cast<std::ptrdiff_t>(boxes), errors.end()), expectedErrors);
        EXPECT_EQ(others(c.name), before);
    }
    for (const std::string& sibling : siblings)
        EXPECT_TRUE(Exists(sibling)) << testing::PrintToString(sibling);
    EXPECT_EQ(StoredWord(target), 32);
}

TEST_F(Selection, FailureNamesTheItemAsTheListShowsIt)
{
    TempFolder::Touch(m_folder.PathOf("two\nlines"), 0444);
    Open();
    ClickItem(RowOf("two\nlines"));
    DeleteFromMenu(RowOf("two\nlines"));
    ASSERT_EQ(m_errors.Boxes().size(), 1u);
    EXPECT_EQ(m_errors.Boxes()[0].text, "Cannot delete \"two\xe2\x90\x8alines\": Access is denied.");
}

}

TEST_F(Selection, OnNtfsTheMarksShowTheWordNtfsKeeps)
{
    NtfsImage image;
    if (!image.CanMount())
        GTEST_SKIP() << "no NTFS volume can be mounted here: " << image.Why();
    ASSERT_TRUE(image.Mounted()) << image.Why();
    std::ofstream(image.PathOf("file")) << "content";
    std::ofstream(image.PathOf(".dot file")) << "content";
    mkdir(image.PathOf("folder").c_str(), 0755);
    Open(image.Path());

    // The marks the display table gives for each word; a folder's word matches no row.
    const std::map<DWORD, std::string> marksOf {
        { 2, "1000000" },
        { 1, "0100000" },
        { 32, "0010000" },
        { 4, "0001000" },
        { 6, "0000100" },
        { 128, "0000010" },
    };
    for (DWORD choice : { 2u, 1u, 32u, 4u, 6u, 0u }) {
        for (const char* name : { "file", ".dot file", "folder" }) {
            SCOPED_TRACE(std::string(name) + " given " + std::to_string(choice));
            std::string path = image.PathOf(name);
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), choice));
            unsigned char bytes[4] = {};
            ASSERT_EQ(lgetxattr(path.c_str(), "system.ntfs_attrib_be", bytes, sizeof bytes), 4);
            DWORD word = DWORD { bytes[0] } << 24 | DWORD { bytes[1] } << 16 | DWORD { bytes[2] } << 8 | bytes[3];

            Click(m_form->Label1);
            // A folder whose word is the directory bit alone is not listed.
            if (word == FILE_ATTRIBUTE_DIRECTORY) {
                EXPECT_EQ(RowOf(name), -1);
                continue;
            }
            ASSERT_GE(RowOf(name), 0);
            ClickItem(RowOf(name));
            auto marks = marksOf.find(word);
            EXPECT_EQ(Marks(), marks == marksOf.end() ? "0000000" : marks->second) << word;
        }
    }
    // The working folder must leave the volume before it is unmounted.
    Close();
}
