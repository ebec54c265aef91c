/*
 * Checks which events on the attribute boxes write a word to the files, and which marks and error
 * boxes follow. The main test is driven by a table: for each row, Run has OpenFor build a folder
 * and bring the window into the row's mode, then plays the gesture and lets ExpectWritten look at
 * the files after each step. A marker word stored in the files before each step makes even a write
 * of 0 visible. The remaining tests follow whole clicks through to permission bits, to files that
 * have vanished and to file systems that refuse the write.
 */
#include "platform/vcl/qt/QtAccess.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ScopedMount.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the list offers when the gesture starts. In NothingSelected the folder still holds
// report.txt, so the test can see that it was left unwritten; in AllItemsEmpty there is no file to
// look at, and just the marks and error boxes count.
enum class Mode {
    SingleItem,
    AllItems,
    AllItemsEmpty,
    NothingSelected,
};

enum class Gesture {
    LeftClick,
    RightClick,
    MiddleClick,
    ReleaseAway,
    DoubleClick,
    Space,
};

// Marks an event that writes nothing; ExpectWritten then expects to find the sentinel still in
// place.
constexpr int none = -1;
// Stored between the events of a gesture, so that each event shows whether it wrote.
constexpr int sentinel = 0x1000;

// The table fills these fields by position, so their order must match the rows.
struct Row {
    const char* what;
    Mode mode;
    int box;
    // The marks of the six attribute boxes before the gesture.
    const char* marksBefore;
    Gesture gesture;
    // The word each event of the gesture wrote to every target, or none: press and
    // release for a click, the end of the gesture for a double-click or Space.
    std::vector<int> writes;
    // The seven marks after, "Select All Items" last.
    const char* marksAfter;
    // The error box shown, if any.
    const char* error;
};

class AttributeBoxes : public MainWindowFixture {
protected:
    // Set at the start of OpenFor; Bystander gives a wrong path before that.
    std::string m_rowFolder;

    // Opens a fresh folder for the row and returns the files the gesture may write: in
    // single-item mode report.txt, selected or not, with other.txt beside it that nothing
    // may touch; in all-items mode three names, or none for an empty list.
    std::vector<std::string> OpenFor(const Row& row, int number)
    {
        m_rowFolder = m_folder.Folder("row" + std::to_string(number));
        std::vector<std::string> targets;
        if (row.mode == Mode::AllItems) {
            targets = { m_rowFolder + "/a", m_rowFolder + "/b", m_rowFolder + "/c" };
        } else if (row.mode != Mode::AllItemsEmpty) {
            targets = { m_rowFolder + "/report.txt" };
            TempFolder::Touch(Bystander(), 0644);
            Store(Bystander(), 32);
        }
        for (const std::string& target : targets)
            TempFolder::Touch(target, 0644);
        Open(m_rowFolder);
        if (row.mode == Mode::SingleItem)
            m_form->ListBox1->SetItemIndex(RowOf("report.txt"));
        if (row.mode == Mode::AllItems || row.mode == Mode::AllItemsEmpty)
            Click(m_form->CheckBox7);
        // The marks come last, because selecting a name or switching the mode can change them.
        SetMarks(row.marksBefore);
        return targets;
    }

    std::string Bystander() const { return m_rowFolder + "/other.txt"; }

    // Puts the sentinel back after each check, so the next event is judged by itself. A right
    // click on an unchecked None is { 0, none }: the press turns 0x1000 into 0, the sentinel is
    // restored, and the release must leave it alone. Without the restoring, the 0 from the press
    // would still be there and look like a second write.
    void ExpectWritten(const std::vector<std::string>& targets, int word, const char* event)
    {
        for (const std::string& target : targets) {
            EXPECT_EQ(StoredWord(target), word == none ? sentinel : word) << event << " on " << target;
            Store(target, sentinel);
        }
    }

    void Run(const Row& row, int number)
    {
        SCOPED_TRACE(row.what);
        std::vector<std::string> targets = OpenFor(row, number);
        // Stored after the window has been opened and the name selected, so the sentinel plays no
        // part in the marks.
        for (const std::string& target : targets)
            Store(target, sentinel);
        const size_t boxesBefore = m_errors.Boxes().size();
        TCheckBox* box = AttributeBox(row.box);
        const Qt::MouseButton button = row.gesture == Gesture::RightClick ? Qt::RightButton
            : row.gesture == Gesture::MiddleClick                         ? Qt::MiddleButton
                                                                          : Qt::LeftButton;
        switch (row.gesture) {
        case Gesture::LeftClick:
        case Gesture::RightClick:
        case Gesture::MiddleClick:
        case Gesture::ReleaseAway:
            // Guards the two indexes below. A failed assertion ends this row alone, as it returns
            // from Run and the caller's loop goes on.
            ASSERT_EQ(row.writes.size(), 2u);
            Press(box, button);
            ExpectWritten(targets, row.writes[0], "press");
            if (row.gesture == Gesture::ReleaseAway)
                ReleaseAway(button);
            else
                Release(box, button);
            ExpectWritten(targets, row.writes[1], "release");
            break;
        case Gesture::DoubleClick:
            ASSERT_EQ(row.writes.size(), 1u);
            // The whole double-click is sent in one call, so of its four writes just the last can
            // be seen: for "hidden" 2, 2, 0, 0 the file ends with 0.
            QTest::mouseDClick(Window()->windowHandle(), Qt::LeftButton, {}, PointOf(box));
            ExpectWritten(targets, row.writes[0], "double-click");
            break;
        case Gesture::Space:
            ASSERT_EQ(row.writes.size(), 1u);
            // The key is sent to the window, which passes it to the widget that has the focus.
            WidgetOf(*box)->setFocus();
            QTest::keyClick(Window()->windowHandle(), Qt::Key_Space);
            ExpectWritten(targets, row.writes[0], "space");
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(Marks(), row.marksAfter);
        // The other two modes create no bystander file.
        if (row.mode == Mode::SingleItem || row.mode == Mode::NothingSelected) {
            EXPECT_EQ(StoredWord(Bystander()), 32);
        }
        if (row.error) {
            ASSERT_EQ(m_errors.Boxes().size(), boxesBefore + 1);
            EXPECT_EQ(m_errors.Boxes().back().text, row.error);
        } else {
            EXPECT_EQ(m_errors.Boxes().size(), boxesBefore);
        }
    }
};

using enum Mode;
using enum Gesture;

// Boxes: 1 "hidden" (2), 2 "read only" (1), 3 "Archive" (32), 4 "System" (4),
// 5 "Super Hidden" (6), 6 "None" (0).
const Row rows[] = {
    { "a left click on each unchecked value box writes its value twice", SingleItem, 1, "000001", LeftClick, { 2, 2 }, "1000000", nullptr },
    { "read only", SingleItem, 2, "000000", LeftClick, { 1, 1 }, "0100000", nullptr },
    { "Archive beside hidden and read only", SingleItem, 3, "110000", LeftClick, { 32, 32 }, "1110000", nullptr },
    { "System", SingleItem, 4, "000001", LeftClick, { 4, 4 }, "0001000", nullptr },
    { "Super Hidden", SingleItem, 5, "000000", LeftClick, { 6, 6 }, "0000100", nullptr },
    { "a left click on a checked value box writes 0 twice", SingleItem, 2, "110000", LeftClick, { 0, 0 }, "1000010", nullptr },
    { "a left click on an unchecked None", SingleItem, 6, "110100", LeftClick, { 0, 0 }, "0000010", nullptr },
    { "a left click on a checked None writes once, on release", SingleItem, 6, "100001", LeftClick, { none, 0 }, "0000010", nullptr },
    { "a right click on an unchecked value box", SingleItem, 1, "000000", RightClick, { 2, 0 }, "0000010", nullptr },
    { "a right click on a checked value box", SingleItem, 1, "100001", RightClick, { 0, 2 }, "1000000", nullptr },
    { "a right click on an unchecked None", SingleItem, 6, "100000", RightClick, { 0, none }, "0000010", nullptr },
    { "a right click on a checked None", SingleItem, 6, "100001", RightClick, { none, none }, "1000010", nullptr },
    { "a middle click acts as a right click", SingleItem, 4, "000000", MiddleClick, { 4, 0 }, "0000010", nullptr },
    { "a left press released away", SingleItem, 3, "000001", ReleaseAway, { 32, 0 }, "0000010", nullptr },
    { "a double-click writes V, V, 0, 0", SingleItem, 1, "000000", DoubleClick, { 0 }, "0000010", nullptr },
    { "Space flips and writes nothing", SingleItem, 1, "000000", Space, { none }, "1000000", nullptr },
    { "all items: System keeps None checked", AllItems, 4, "000001", LeftClick, { 4, 4 }, "0001011", nullptr },
    { "all items: a checked hidden stays checked", AllItems, 1, "100000", LeftClick, { 2, 2 }, "1000001", nullptr },
    { "all items: None clears the value boxes", AllItems, 6, "110000", LeftClick, { 0, 0 }, "0000011", nullptr },
    { "all items: a right click acts as a left click", AllItems, 5, "000000", RightClick, { 6, 6 }, "0000101", nullptr },
    { "all items: None released away", AllItems, 6, "101000", ReleaseAway, { 0, 0 }, "0000011", nullptr },
    { "all items: Space flips and writes nothing", AllItems, 1, "000000", Space, { none }, "1000001", nullptr },
    { "all items, empty list: a left click only flips", AllItemsEmpty, 3, "000001", LeftClick, { none, none }, "0010011", nullptr },
    { "all items, empty list: a right click changes nothing", AllItemsEmpty, 6, "000001", RightClick, { none, none }, "0000011", nullptr },
    { "nothing selected: a left click reports and changes no mark", NothingSelected, 1, "010000", LeftClick, { none, none }, "0100000", "List index out of bounds (-1)" },
    { "nothing selected: a checked None ends unchecked", NothingSelected, 6, "000001", LeftClick, { none, none }, "0000000", "List index out of bounds (-1)" },
    { "nothing selected: a right click on a checked None does nothing", NothingSelected, 6, "000001", RightClick, { none, none }, "0000010", nullptr },
};

TEST_F(AttributeBoxes, PressAndReleaseWriteAndMark)
{
    int number = 0;
    // The number gives each row a folder of its own, row1, row2 and so on, so no files are left
    // over from the row before.
    for (const Row& row : rows)
        Run(row, ++number);
}

TEST_F(AttributeBoxes, TypicalRoadHidesAFile)
{
    m_folder.File("report.txt");
    Store("report.txt", 32);
    Open();
    ClickItem(RowOf("report.txt"));
    EXPECT_EQ(Marks(), "0010000");
    Click(m_form->CheckBox1);
    // The new word replaces the old one and is not combined with it: 32 becomes 2, not 34. The
    // Archive mark nevertheless stays until the name is clicked again and the marks are read from
    // the file.
    EXPECT_EQ(StoredWord("report.txt"), 2);
    EXPECT_EQ(Marks(), "1010000");
    ClickItem(RowOf("report.txt"));
    EXPECT_EQ(Marks(), "1000000");
}

TEST_F(AttributeBoxes, ReadOnlyIsAlsoTheWritePermission)
{
    m_folder.File("report.txt");
    chmod(m_folder.PathOf("report.txt").c_str(), 0664);
    Open();
    ClickItem(RowOf("report.txt"));
    Click(m_form->CheckBox2);
    struct stat st;
    ASSERT_EQ(stat(m_folder.PathOf("report.txt").c_str(), &st), 0);
    // Read only takes the write bit from owner, group and others: 0664 without 0222 is 0444.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    Click(m_form->CheckBox1);
    ASSERT_EQ(stat(m_folder.PathOf("report.txt").c_str(), &st), 0);
    // The word 2 lacks the read-only value 1, so write permission returns, but to the owner alone:
    // 0444 becomes 0644, and the group's bit from the original 0664 stays off.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(StoredWord("report.txt"), 2);
}

TEST_F(AttributeBoxes, FailedWriteInSingleItemModeChangesNoMark)
{
    m_folder.File("gone");
    Open();
    ClickItem(RowOf("gone"));
    // Removed behind the window's back: the name is still listed and selected, so the click tries
    // to write to it.
    ASSERT_EQ(unlink(m_folder.PathOf("gone").c_str()), 0);
    SetMarks("000001");
    Click(m_form->CheckBox1);
    EXPECT_EQ(Marks(), "0000010");
    // A left click normally writes on press and on release; a single box shows that the release
    // did not try again.
    ASSERT_EQ(m_errors.Boxes().size(), 1u);
    EXPECT_EQ(m_errors.Boxes()[0].text, "Cannot change the attributes of \"gone\": The system cannot find the file specified.");
    // The click was cancelled with the press: the next one works as usual.
    m_folder.File("gone");
    Click(m_form->CheckBox1);
    EXPECT_EQ(Marks(), "1000000");
    EXPECT_EQ(StoredWord("gone"), 2);
    EXPECT_EQ(m_errors.Boxes().size(), 1u);
}

TEST_F(AttributeBoxes, FailedWritesInAllItemsModeGiveOneBoxPerClick)
{
    for (const char* name : { "a", "gone1", "b", "gone2", "gone3", "gone4" })
        m_folder.File(name);
    Open();
    Click(m_form->CheckBox7);
    // The names are collected in list order, because the error text names them in that order and
    // the test assumes no particular sorting.
    std::vector<std::string> gone;
    for (int i = 0; i < m_form->ListBox1->Items().Count(); ++i) {
        std::string name = m_form->ListBox1->Items().Strings(i);
        if (name.rfind("gone", 0) == 0)
            gone.push_back(name);
    }
    for (const std::string& name : gone)
        unlink(m_folder.PathOf(name).c_str());
    Click(m_form->CheckBox4);
    // A missing file does not stop the others from being written, and the box takes its mark,
    // unlike after a failed write in single-item mode.
    EXPECT_EQ(StoredWord("a"), 4);
    EXPECT_EQ(StoredWord("b"), 4);
    EXPECT_EQ(Marks(), "0001001");
    const std::string reason = "The system cannot find the file specified";
    ASSERT_EQ(m_errors.Boxes().size(), 1u);
    // The text counts all the failures but names the first three, so with four of them it ends in
    // "and 1 more".
    EXPECT_EQ(m_errors.Boxes()[0].text,
        "Cannot change the attributes of 4 of 6 entries: \"" + gone[0] + "\": " + reason + "; \"" + gone[1] + "\": "
            + reason + "; \"" + gone[2] + "\": " + reason + "; and 1 more.");
}

TEST_F(AttributeBoxes, FileSystemsThatRefuseTheWrite)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting needs root";
    // With readOnly set, the refusal comes from the mount; otherwise the mount is writable and the
    // file system itself refuses.
    struct Case {
        const char* type;
        bool readOnly;
        const char* reason;
    };
    const Case cases[] = {
        { "tmpfs", true, "The media is write protected." },
        { "ramfs", false, "The request is not supported." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string folder = m_folder.Folder(c.type);
        ScopedMount mount(c.type, folder);
        ASSERT_TRUE(mount.Mounted()) << mount.Error();
        // The file has to be made before the remount, after which nothing can be created in the
        // folder.
        TempFolder::Touch(folder + "/report.txt", 0644);
        if (c.readOnly) {
            ASSERT_TRUE(mount.RemountReadOnly());
        }
        Open(folder);
        ClickItem(RowOf("report.txt"));
        const size_t before = m_errors.Boxes().size();
        Click(m_form->CheckBox1);
        ASSERT_EQ(m_errors.Boxes().size(), before + 1);
        EXPECT_EQ(m_errors.Boxes().back().text, std::string("Cannot change the attributes of \"report.txt\": ") + c.reason);
        EXPECT_EQ(Marks(), "0000010");
        // A result of -1 means that the file has no stored word, so the refused write left nothing
        // behind.
        EXPECT_EQ(StoredWord(folder + "/report.txt"), -1);
        // The window is closed while the folder is still mounted, since the mount object is
        // destroyed at the end of each pass.
        Close();
    }
}

}
