/*
 * Sets up VCL-style controls through their own methods and then checks the Qt objects behind them,
 * reached with WidgetOf, ActionOf and MenuOf. Controls usually sit on a form held on the stack,
 * and Place makes the parent their owner, so the tests keep plain pointers and delete an object by
 * hand just to see what its going leaves behind. The tests of looks grab a widget into an image
 * and compare pixels with palette colours, or measure the dark ones with the Inked, ColumnGaps and
 * Render helpers.
 */
#include "platform/rtl/EOutOfResources.h"
#include "platform/rtl/EStringListError.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/controls/ListItemText.h"
#include "platform/vcl/controls/TBevel.h"
#include "platform/vcl/controls/TBitBtn.h"
#include "platform/vcl/controls/TCheckBox.h"
#include "platform/vcl/controls/TGroupBox.h"
#include "platform/vcl/controls/TLabel.h"
#include "platform/vcl/controls/TListBox.h"
#include "platform/vcl/controls/TMainMenu.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/controls/TPopupMenu.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/qt/CheckBoxWidget.h"
#include "platform/vcl/qt/ClassicPalette.h"
#include "platform/vcl/qt/ListBoxWidget.h"
#include "platform/vcl/qt/QtAccess.h"
#include "platform/vcl/qt/QtConversions.h"
#include "tests/support/ErrorRecorder.h"
#include "tests/support/TempFolder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class TPlainForm : public TForm {
public:
    explicit TPlainForm(TComponent* owner)
        : TForm(owner)
    {
    }
};

// Records the order in which components go.
class TWitness : public TComponent {
public:
    TWitness(TComponent* owner, std::vector<std::string>& gone)
        : TComponent(owner)
        , m_gone(gone)
    {
    }
    // Runs before the TComponent part is destroyed, so Name() can still be read. The vector must
    // outlive the owner, whose destructor comes through here.
    ~TWitness() override { m_gone.push_back(Name()); }

private:
    std::vector<std::string>& m_gone;
};

// Makes the parent the owner as well: the owner deletes the control, the parent shows it. A
// control placed in a group box thus goes with that group box.
template <class T>
T* Place(TWinControl& parent)
{
    auto* control = new T(&parent);
    control->SetParent(&parent);
    return control;
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

}

TEST_F(Controls, AnOwnerDestroysItsComponentsLastCreatedFirst)
{
    std::vector<std::string> gone;
    {
        TComponent owner(nullptr);
        for (const char* name : { "first", "second", "third" })
            (new TWitness(&owner, gone))->SetName(name);
        EXPECT_EQ(owner.ComponentCount(), 3);
        EXPECT_EQ(owner.FindComponent("second")->Name(), "second");
        EXPECT_EQ(owner.FindComponent("fourth"), nullptr);
        // A name already taken by a sibling is refused, and "first" keeps its old name, as the
        // last check shows.
        EXPECT_THROW(owner.Components(0)->SetName("third"), Exception);
        // Deleting a component by hand takes it off the owner's list, so the owner does not delete
        // it again. The other two then go in reverse order.
        delete owner.FindComponent("second");
        EXPECT_EQ(owner.ComponentCount(), 2);
    }
    EXPECT_EQ(gone, (std::vector<std::string> { "second", "third", "first" }));
}

TEST_F(Controls, AComponentForgetsAMenuThatIsDestroyed)
{
    TPlainForm form(nullptr);
    auto* list = Place<TListBox>(form);
    auto* popup = new TPopupMenu(&form);
    auto* menu = new TMainMenu(&form);
    list->SetPopupMenu(popup);
    form.SetMenu(menu);
    form.SetActiveControl(list);
    // The popup goes while the list still refers to it, and the menu while the form does. Both
    // references must be dropped, or the deletes that follow, down to the form's own destructor,
    // could work with dead objects.
    delete popup;
    delete menu;
    delete list;
    EXPECT_EQ(form.Menu(), nullptr);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    EXPECT_EQ(form.ControlCount(), 0);
}

TEST_F(Controls, FontSizesAreInPointsAndHeightsInPixelsAt96Dpi)
{
    struct Case {
        int height;
        int size;
    };
    // The size is height * 72 / 96, rounded: 13 pixels give 9.75, so 10 points. Back again, 10 *
    // 96 / 72 is 13.33, so 13 pixels. Heights are negative as in Windows fonts, where that means
    // the character height, while Qt's pixel size is positive.
    for (const Case& c : { Case { -11, 8 }, Case { -12, 9 }, Case { -13, 10 }, Case { -16, 12 } }) {
        TFont font;
        font.SetHeight(c.height);
        EXPECT_EQ(font.Size(), c.size) << c.height;
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.size;
        EXPECT_EQ(ToQFont(font).pixelSize(), -c.height);
    }
}

TEST_F(Controls, ControlsTakeTheParentFontAndColourUntilTheyHaveTheirOwn)
{
    TPlainForm form(nullptr);
    auto* group = Place<TGroupBox>(form);
    auto* inner = Place<TCheckBox>(*group);
    auto* own = Place<TLabel>(form);
    // Changing the label's own font ends its tie to the form's, so it keeps height -11 while the
    // form goes to -13.
    own->Font()->SetColor(clRed);

    form.Font()->SetHeight(-13);
    form.Font()->SetStyle({ fsBold });
    form.SetColor(clNavy);

    EXPECT_TRUE(inner->ParentFont());
    EXPECT_EQ(inner->Font()->Height(), -13);
    EXPECT_TRUE(WidgetOf(*inner)->font().bold());
    EXPECT_EQ(inner->Color(), clNavy);
    EXPECT_EQ(WidgetOf(*inner)->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_FALSE(own->ParentFont());
    EXPECT_EQ(own->Font()->Height(), -11);
    EXPECT_EQ(own->Font()->Color(), clRed);

    // Taking the parent's font again replaces the whole font, so the red set above gives way to
    // clWindowText.
    own->SetParentFont(true);
    EXPECT_EQ(own->Font()->Height(), -13);
    EXPECT_EQ(own->Font()->Color(), clWindowText);

    auto* list = Place<TListBox>(form);
    EXPECT_EQ(list->Color(), clWindow);
    EXPECT_EQ(WidgetOf(*list)->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

TEST_F(Controls, TheFormsColoursAreTheOnesOfALightDesktop)
{
    // With no desktop theme (as here) Qt draws with its light palette: the forms' own
    // colours are those, to the last bit, so nothing changes on a light desktop.
    const QPalette light = QApplication::palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = static_cast<QPalette::ColorRole>(role);
            EXPECT_EQ(ClassicPalette().color(group, colorRole), light.color(group, colorRole)) << group << " " << role;
        }
    }
}

TEST_F(Controls, ColoursAreBlueGreenRedOrTheClassicSystemOnes)
{
    struct Case {
        TColor color;
        QColor expected;
    };
    const QPalette palette = QApplication::palette();
    // A plain TColor keeps red in its lowest byte: 0x336699 is red 0x99, green 0x66 and blue 0x33.
    // Several system colours are compared with the application's palette, not with fixed numbers.
    const Case cases[] = {
        { clMaroon, QColor(128, 0, 0) },
        { clNavy, QColor(0, 0, 128) },
        { clRed, QColor(255, 0, 0) },
        { clBlue, QColor(0, 0, 255) },
        { 0x336699, QColor(0x99, 0x66, 0x33) },
        { clHotLight, QColor(0, 102, 204) },
        { clBtnFace, palette.color(QPalette::Window) },
        { clWindow, palette.color(QPalette::Base) },
        { clWindowText, palette.color(QPalette::WindowText) },
        { clBtnShadow, palette.color(QPalette::Dark) },
        { clBtnHighlight, palette.color(QPalette::Light) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToQColor(c.color), c.expected) << std::hex << c.color;
}

TEST_F(Controls, ALoweredBoxTwoPixelsHighIsAGroove)
{
    TPlainForm form(nullptr);
    auto* bevel = Place<TBevel>(form);
    bevel->SetBounds(11, 144, 258, 2);
    QImage image = WidgetOf(*bevel)->grab().toImage();
    QColor shadow = WidgetOf(*bevel)->palette().color(QPalette::Dark);
    QColor highlight = WidgetOf(*bevel)->palette().color(QPalette::Light);
    ASSERT_NE(shadow, highlight);
    for (int x : { 0, 100, 256 }) {
        EXPECT_EQ(image.pixel(x, 0), shadow.rgb()) << x;
        EXPECT_EQ(image.pixel(x, 1), highlight.rgb()) << x;
    }
    // The width of 258 makes x 257 the last column, which belongs to the box's light right side
    // even in the top row.
    EXPECT_EQ(image.pixel(257, 0), highlight.rgb());

    bevel->SetStyle(bsRaised);
    image = WidgetOf(*bevel)->grab().toImage();
    EXPECT_EQ(image.pixel(100, 0), highlight.rgb());
    EXPECT_EQ(image.pixel(100, 1), shadow.rgb());
}

TEST_F(Controls, ALabelSizesItselfToItsTextAndPaintsOnlyWhenNotTransparent)
{
    TPlainForm form(nullptr);
    auto* label = Place<TLabel>(form);
    label->SetBounds(16, 75, 200, 50);
    // The caption shrinks the label from 200 by 50 to the text's size, with the top left corner
    // kept. Its two spaces in a row must both count in the width.
    label->SetCaption("version  1.0");
    QSize text = WidgetOf(*label)->fontMetrics().size(0, "version  1.0");
    EXPECT_EQ(WidgetOf(*label)->geometry(), QRect(QPoint(16, 75), text));
    EXPECT_EQ(label->Height(), 13);

    label->SetAutoSize(false);
    label->SetBounds(16, 75, 200, 50);
    EXPECT_EQ(label->Width(), 200);

    EXPECT_TRUE(WidgetOf(*label)->autoFillBackground());
    label->SetTransparent(true);
    EXPECT_FALSE(WidgetOf(*label)->autoFillBackground());
}

TEST_F(Controls, AnOkButtonTakesItsSettingsAndPictureFromItsKind)
{
    TPlainForm form(nullptr);
    auto* button = Place<TBitBtn>(form);
    // A picture that cannot be loaded leaves the button without an icon, but its caption and
    // result still come from its kind.
    TBitBtn::SetStockGlyph(bkOK, ":/nothing/there.png");
    button->SetKind(bkOK);
    auto* widget = static_cast<QPushButton*>(WidgetOf(*button));
    EXPECT_EQ(widget->text(), "OK");
    EXPECT_TRUE(widget->icon().isNull());
    EXPECT_TRUE(button->Default());
    EXPECT_FALSE(button->Cancel());
    EXPECT_EQ(button->ModalResult(), mrOk);

    QImage picture(18, 18, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    TempFolder folder;
    std::string path = folder.PathOf("glyph.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    TBitBtn::SetStockGlyph(bkOK, path);
    button->SetKind(bkCancel);
    EXPECT_EQ(widget->text(), "Cancel");
    EXPECT_TRUE(button->Cancel());
    EXPECT_FALSE(button->Default());
    // The new stock picture shows once the button comes back to bkOK, and the icon size follows
    // the picture's 18 by 18.
    button->SetKind(bkOK);
    EXPECT_FALSE(widget->icon().isNull());
    EXPECT_EQ(widget->iconSize(), QSize(18, 18));

    // A caption set by hand wins over the kind's: the text stays "Go" though bkCancel would give
    // "Cancel".
    button->SetCaption("Go");
    button->SetKind(bkCancel);
    EXPECT_EQ(widget->text(), "Go");
    // Stock glyphs are set for the class, not for one button, so the entry must not go on naming a
    // file in this test's folder.
    TBitBtn::SetStockGlyph(bkOK, ":/resources/bbok.png", ":/resources/bbok_disabled.png");
}

TEST_F(Controls, MenuItemsNestAndRunTheirHandlerInsideTheGuard)
{
    TPlainForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    auto* about = new TMenuItem(&form);
    about->SetCaption("&About");
    menu->Items()->Add(about);
    // The menu is attached while it holds just "About"; the items added after this must still
    // reach the submenu and the bar.
    form.SetMenu(menu);
    auto* author = new TMenuItem(&form);
    author->SetCaption("&Author");
    about->Add(author);
    auto* help = new TMenuItem(&form);
    help->SetCaption("&Help");
    menu->Items()->Add(help);

    QMenuBar* bar = static_cast<QMainWindow*>(WidgetOf(form))->menuBar();
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[1]->text(), "&Help");
    EXPECT_EQ(ActionOf(*about)->menu()->actions()[0], ActionOf(*author));
    EXPECT_EQ(author->Parent(), about);

    ErrorRecorder errors;
    int clicks = 0;
    author->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, author);
        ++clicks;
        // The exception has to end at the guard, which turns it into an error box and adds the
        // full stop: "no author" becomes "no author.". Qt does not support exceptions passing
        // through its signal code.
        throw Exception("no author");
    };
    ActionOf(*author)->trigger();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(errors.Boxes().size(), 1u);
    EXPECT_EQ(errors.Boxes()[0].text, "no author.");

    delete help;
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->actions().size(), 1);
}

TEST_F(Controls, ListBoxItemsShowInTheListAndRefuseBadIndexes)
{
    TPlainForm form(nullptr);
    auto* list = Place<TListBox>(form);
    TStrings& items = list->Items();
    items.Add("alpha");
    items.Add("gamma");
    items.Insert(1, "beta");
    // An index of -1 appends, so the items are now alpha, beta, gamma, delta. An index past the
    // end, such as 9 below, is not treated that way but throws.
    items.Insert(-1, "delta");
    auto* widget = static_cast<ListBoxWidget*>(WidgetOf(*list));
    QCoreApplication::processEvents();
    ASSERT_EQ(widget->model()->rowCount(), 4);
    EXPECT_EQ(widget->IndexOf(1).data().toString(), "beta");
    EXPECT_EQ(items.Strings(3), "delta");
    // Written out as try and catch because the message is checked too; ADD_FAILURE runs if nothing
    // is thrown.
    try {
        items.Insert(9, "far");
        ADD_FAILURE();
    } catch (const EOutOfResources& error) {
        EXPECT_EQ(error.Message(), "Unable to insert a line");
    }
    EXPECT_THROW(items.Strings(4), EStringListError);
    EXPECT_THROW(list->Selected(-1), EStringListError);

    list->SetItemIndex(2);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(list->Selected(2));
    // Deleting past the end does nothing, so it is the next line that lowers the count from 4 to
    // 3.
    items.Delete(7);
    items.Delete(0);
    EXPECT_EQ(items.Count(), 3);
    list->Clear();
    EXPECT_EQ(widget->model()->rowCount(), 0);
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(Controls, MessagesNameAnItemAsTheListShowsIt)
{
    TPlainForm form(nullptr);
    auto* list = Place<TListBox>(form);
    // Three kinds of input: the accented letter is valid UTF-8 and stays, the byte \xff is not and
    // shows as the four characters \xFF, and the line feed shows as the symbol U+240A.
    const std::string name = "caf\xc3\xa9 \xff\nend";
    list->Items().Add(name);
    auto* widget = static_cast<ListBoxWidget*>(WidgetOf(*list));
    // The literal is split because "e" is a hex digit, and \x8a would otherwise swallow it.
    EXPECT_EQ(ListItemText(name), "caf\xc3\xa9 \\xFF\xe2\x90\x8a"
                                  "end");
    EXPECT_EQ(widget->IndexOf(0).data().toString().toStdString(), ListItemText(name));
}

TEST_F(Controls, ListRowsAreAsTallAsTheItemHeight)
{
    TPlainForm form(nullptr);
    auto* list = Place<TListBox>(form);
    list->SetBounds(8, 56, 177, 353);
    list->Items().Add("first");
    list->Items().Add("second");
    form.Show();
    auto* widget = static_cast<ListBoxWidget*>(WidgetOf(*list));
    EXPECT_EQ(list->ItemHeight(), widget->fontMetrics().height());
    list->SetItemHeight(13);
    // Row 0 takes y 0 to 12, so row 1 starts at 13.
    EXPECT_EQ(widget->visualRect(widget->IndexOf(1)).top(), 13);
    EXPECT_EQ(widget->visualRect(widget->IndexOf(1)).height(), 13);
    EXPECT_EQ(list->ItemHeight(), 13);
}

TEST_F(Controls, ThePopupMenuOpensWhereTheListAsksForIt)
{
    TPlainForm form(nullptr);
    auto* list = Place<TListBox>(form);
    auto* popup = new TPopupMenu(&form);
    popup->Items()->Add(new TMenuItem(&form));
    list->SetPopupMenu(popup);
    form.Show();
    auto* widget = static_cast<ListBoxWidget*>(WidgetOf(*list));
    widget->OnContextMenu(QPoint(40, 50));
    QMenu* shown = MenuOf(*popup->Items());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->pos(), QPoint(40, 50));
    // Closed by hand, so that a menu seen after the second call must have been opened by that
    // call.
    shown->hide();

    popup->SetAutoPopup(false);
    widget->OnContextMenu(QPoint(40, 50));
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(Controls, CheckBoxMouseEventsCarryTheButtonKeysAndDoubleClick)
{
    TPlainForm form(nullptr);
    auto* box = Place<TCheckBox>(form);
    struct Event {
        TMouseButton button;
        TShiftState shift;
        int x;
        int y;
    };
    std::vector<Event> downs;
    std::vector<Event> ups;
    box->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState shift, int x, int y) { downs.push_back({ button, shift, x, y }); };
    box->OnMouseUp = [&](TObject*, TMouseButton button, TShiftState shift, int x, int y) { ups.push_back({ button, shift, x, y }); };
    auto* widget = static_cast<CheckBoxWidget*>(WidgetOf(*box));

    // A press puts its own button into the shift state next to the keys, with ssDouble for a
    // double-click. At the release the button is already up, so the right button is not in the set
    // and just ssAlt remains.
    EXPECT_TRUE(widget->OnMouseDown(Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(3, 4), true));
    EXPECT_TRUE(widget->OnMouseUp(Qt::RightButton, Qt::AltModifier, QPoint(5, 6), false));
    // The back button raises no event, yet the call returns true, so the widget does not take it
    // for a failed press.
    EXPECT_TRUE(widget->OnMouseDown(Qt::BackButton, {}, QPoint(0, 0), false));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, mbLeft);
    EXPECT_EQ(downs[0].shift, (TShiftState { ssShift, ssCtrl, ssLeft, ssDouble }));
    EXPECT_EQ(downs[0].x, 3);
    EXPECT_EQ(downs[0].y, 4);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].button, mbRight);
    EXPECT_EQ(ups[0].shift, (TShiftState { ssAlt }));
}

TEST_F(Controls, TabOrderMovesAControlAmongItsSiblings)
{
    TPlainForm form(nullptr);
    auto* first = Place<TCheckBox>(form);
    auto* second = Place<TCheckBox>(form);
    auto* third = Place<TCheckBox>(form);
    EXPECT_EQ(third->TabOrder(), 2);
    // Moving third to 0 pushes the others back by one, giving third, first, second. A place beyond
    // the end, such as 99 below, means the last one, here 2.
    third->SetTabOrder(0);
    EXPECT_EQ(third->TabOrder(), 0);
    EXPECT_EQ(first->TabOrder(), 1);
    EXPECT_EQ(second->TabOrder(), 2);
    second->SetTabOrder(99);
    EXPECT_EQ(second->TabOrder(), 2);

    // The first in tab order has the focus when the form opens, and Tab goes on in order.
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*third));
    // The walk starts from third, so its last step wraps round from second to the first in tab
    // order.
    for (const TCheckBox* next : { first, second, third }) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*next)) << next->TabOrder();
    }
}

TEST_F(Controls, AFormKeepsItsClientSizeOrItsOuterSizeWhenAMenuComes)
{
    // A form sized by its client area keeps that area, so the menu bar makes the window taller.
    // One sized by its outer bounds keeps these, and the bar takes its height from the client
    // area.
    TPlainForm sized(nullptr);
    sized.SetClientWidth(280);
    sized.SetClientHeight(273);
    auto* menu = new TMainMenu(&sized);
    auto* item = new TMenuItem(&sized);
    item->SetCaption("&File");
    menu->Items()->Add(item);
    sized.SetMenu(menu);
    EXPECT_EQ(sized.ClientHeight(), 273);
    EXPECT_EQ(sized.ClientWidth(), 280);

    TPlainForm outer(nullptr);
    outer.SetBounds(10, 20, 696, 480);
    auto* other = new TMainMenu(&outer);
    other->Items()->Add(new TMenuItem(&outer));
    outer.SetMenu(other);
    EXPECT_EQ(outer.Height(), 480);
    EXPECT_LT(outer.ClientHeight(), 480);

    outer.SetBorderStyle(bsSingle);
    EXPECT_EQ(WidgetOf(outer)->minimumSize(), WidgetOf(outer)->maximumSize());
    outer.SetBorderStyle(bsSizeable);
    EXPECT_NE(WidgetOf(outer)->minimumSize(), WidgetOf(outer)->maximumSize());
}

namespace {

// qGray weighs the channels into 0 to 255. The faint edge pixels of smoothed letters fall on the
// light side and count as blank.
bool Inked(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The widths of the runs of blank pixel columns between the inked columns of an image of
// dark text on a light ground.
std::vector<int> ColumnGaps(const QImage& image)
{
    std::vector<bool> inked(static_cast<std::size_t>(image.width()));
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            inked[static_cast<std::size_t>(x)] = inked[static_cast<std::size_t>(x)] || Inked(image.pixel(x, y));
    }
    std::vector<int> gaps;
    // Here -1 means no ink seen yet, so the left margin is not a gap. A run is stored when ink
    // follows it, which leaves out the right margin. Columns blank, ink, blank, blank, ink, ink,
    // blank take run through -1, 0, 1, 2, 0, 0, 1 and give one gap of 2.
    int run = -1;
    for (bool column : inked) {
        if (column && run > 0)
            gaps.push_back(run);
        run = column ? 0 : (run < 0 ? -1 : run + 1);
    }
    return gaps;
}

QImage Render(TControl& control)
{
    return WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}

TEST_F(Controls, TextKeepsItsWordSpacesAndItsLettersApartAtTheStoredSizes)
{
    struct Case {
        const char* name;
        int height;
        bool bold;
        const char* text;
    };
    const Case cases[] = {
        { "MS Sans Serif", -11, false, "my document.txt" },
        { "MS Sans Serif", -11, false, "E-mail :" },
        { "MS Sans Serif", -13, true, "windows :Win98,me,xp,2000" },
        { "Arial", -12, true, "(c) 2026 The attribox authors" },
    };
    TPlainForm form(nullptr);
    // The labels take this colour from the form, which gives ColumnGaps its light ground.
    form.SetColor(clWhite);
    for (const Case& c : cases) {
        auto* label = Place<TLabel>(form);
        label->Font()->SetName(c.name);
        label->Font()->SetHeight(c.height);
        label->Font()->SetStyle(c.bold ? TFontStyles { fsBold } : TFontStyles {});
        label->SetCaption(c.text);
        std::vector<int> gaps = ColumnGaps(Render(*label));
        // With n spaces, the n widest gaps must be the word spaces. "(c) 2026 The attribox
        // authors" has 4, so after sorting gaps[3] must be at least 4 pixels and gaps[4] at most
        // 2. The ASSERT makes sure that gaps[n] exists, and a text needs at least one space for
        // gaps[n - 1].
        auto spaces = static_cast<std::size_t>(std::count(c.text, c.text + std::strlen(c.text), ' '));
        ASSERT_GT(gaps.size(), spaces) << c.text;
        std::sort(gaps.begin(), gaps.end(), std::greater<>());
        // A word space is a clear gap, and no gap inside a word comes near one.
        EXPECT_GE(gaps[spaces - 1], 4) << c.name << " " << c.text;
        EXPECT_LE(gaps[spaces], 2) << c.name << " " << c.text;
    }
}

TEST_F(Controls, ALabelShowsADoubledAmpersandAsOneAndUnderlinesTheLetterAfterASingleOne)
{
    TPlainForm form(nullptr);
    form.SetColor(clWhite);
    auto label = [&](const char* caption, bool accel) {
        auto* control = Place<TLabel>(form);
        control->SetShowAccelChar(accel);
        control->SetCaption(caption);
        return control;
    };
    // With accelerators on, "&&" stands for one "&"; with them off, a single one is plain text.
    // Both captions must give the same picture.
    TLabel* doubled = label("a&&b@example.org", true);
    TLabel* plain = label("a&b@example.org", false);
    EXPECT_TRUE(doubled->ShowAccelChar());
    EXPECT_EQ(WidgetOf(*doubled)->size(), WidgetOf(*plain)->size());
    EXPECT_EQ(Render(*doubled), Render(*plain));

    TLabel* marked = label("&Refresh", true);
    TLabel* unmarked = label("Refresh", false);
    ASSERT_EQ(WidgetOf(*marked)->size(), WidgetOf(*unmarked)->size());
    QImage withLine = Render(*marked);
    QImage without = Render(*unmarked);
    // The two differ only in the underline, drawn below the "R" alone.
    int firstGap = withLine.width();
    // Finds the first blank column after the "R" in the copy with no underline. The image width
    // serves as "not found yet" and ends the loop once replaced. Column 0 is passed over, since it
    // may be blank margin.
    for (int x = 0; x < without.width() && firstGap == withLine.width(); ++x) {
        bool any = false;
        for (int y = 0; y < without.height(); ++y)
            any = any || Inked(without.pixel(x, y));
        if (!any && x > 0)
            firstGap = x;
    }
    int underlined = 0;
    for (int y = 0; y < withLine.height(); ++y) {
        for (int x = 0; x < withLine.width(); ++x) {
            if (withLine.pixel(x, y) != without.pixel(x, y)) {
                EXPECT_LT(x, firstGap + 1) << "a line beyond the R at " << x << ", " << y;
                ++underlined;
            }
        }
    }
    EXPECT_GE(underlined, 4);
}

TEST_F(Controls, AGroupBoxDrawsItsCaptionOnItsFrameLineWithNoPanel)
{
    TPlainForm form(nullptr);
    auto* group = Place<TGroupBox>(form);
    group->SetBounds(0, 0, 449, 185);
    group->SetCaption("Attributes");
    QImage image = Render(*group);
    const QRgb face = ToQColor(clBtnFace).rgb();

    // The frame's top line, left of the caption.
    int line = -1;
    // Column 2 lies left of the caption, so the first pixel there that is not the face colour is
    // the frame line. With none, line stays -1 and the ASSERT stops the test.
    for (int y = 0; y < image.height() && line < 0; ++y) {
        if (image.pixel(2, y) != face)
            line = y;
    }
    ASSERT_GE(line, 0);
    // The caption's extent.
    int textLeft = image.width(), textTop = image.height(), textBottom = -1;
    // The search starts at x 4 to miss the frame's left side. The extents start reversed, left at
    // the width and bottom at -1, so the first dark pixel sets them all and a bottom of -1 means
    // no caption was found.
    for (int y = 0; y < 30; ++y) {
        for (int x = 4; x < 120; ++x) {
            if (Inked(image.pixel(x, y))) {
                textLeft = std::min(textLeft, x);
                textTop = std::min(textTop, y);
                textBottom = std::max(textBottom, y);
            }
        }
    }
    ASSERT_GE(textBottom, 0);
    EXPECT_GE(line, textTop);
    EXPECT_LE(line, textBottom);
    EXPECT_GE(textLeft, 6);
    EXPECT_LE(textLeft, 16);
    // The line breaks just before the caption and goes on after it.
    EXPECT_EQ(image.pixel(textLeft - 1, line), face);
    EXPECT_NE(image.pixel(image.width() - 10, line), face);
    // Inside, the box is the window's own colour.
    for (QPoint inside : { QPoint(20, 60), QPoint(224, 92), QPoint(440, 175) })
        EXPECT_EQ(image.pixel(inside), face) << inside.x() << ", " << inside.y();
}

TEST_F(Controls, AListBoxHasASunkenTwoPixelEdge)
{
    TPlainForm form(nullptr);
    auto* list = Place<TListBox>(form);
    list->SetBounds(8, 56, 177, 353);
    QImage image = Render(*list);
    const QPalette palette = WidgetOf(*list)->palette();
    // Halfway along each side the corners, where two colours meet, are out of the way: for 177 by
    // 353 that is x 88 and y 176.
    const int w = image.width(), h = image.height();
    // Outside: shadow above and left, highlight below and right; inside: the darkest
    // shadow above and left, the light 3D colour below and right.
    EXPECT_EQ(image.pixel(0, h / 2), palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(w / 2, 0), palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(w - 1, h / 2), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(w / 2, h - 1), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(1, h / 2), palette.color(QPalette::Shadow).rgb());
    EXPECT_EQ(image.pixel(w / 2, 1), palette.color(QPalette::Shadow).rgb());
    EXPECT_EQ(image.pixel(w - 2, h / 2), palette.color(QPalette::Midlight).rgb());
    // The third pixel in is already the list's ground, so the edge is exactly two wide.
    EXPECT_EQ(image.pixel(2, h / 2), palette.color(QPalette::Base).rgb());
}

TEST_F(Controls, AListBoxDrawsADottedFocusRectangleOnlyWhileItHasTheFocus)
{
    TPlainForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    auto* list = Place<TListBox>(form);
    list->SetBounds(8, 8, 177, 200);
    auto* other = Place<TCheckBox>(form);
    other->SetBounds(200, 8, 80, 17);
    list->Items().Add("my document.txt");
    list->Items().Add("alpha.txt");
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    list->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return WidgetOf(*list)->hasFocus(); }));

    auto* view = static_cast<QAbstractItemView*>(WidgetOf(*list));
    // The current row and the selected item are two things: row 0 is current and gets the
    // rectangle though ItemIndex() is -1. With no selection the row's ground stays the Base colour
    // that the checks below compare with.
    ASSERT_EQ(view->currentIndex().row(), 0);
    ASSERT_EQ(list->ItemIndex(), -1);
    QRect row = view->visualRect(view->model()->index(0, 0));
    const QRgb base = view->palette().color(QPalette::Base).rgb();
    // Along the row's top edge: a dotted line, every other pixel dark.
    auto edge = [&] {
        QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<QRgb> pixels;
        for (int x = row.left() + 2; x < row.right() - 2; ++x)
            pixels.push_back(image.pixel(x, row.top()));
        return pixels;
    };
    std::vector<QRgb> focused = edge();
    int dots = 0;
    for (std::size_t i = 0; i < focused.size(); ++i) {
        EXPECT_TRUE(focused[i] == base || Inked(focused[i])) << i << ": " << std::hex << focused[i];
        if (i > 0) {
            // Neighbours must differ, so two dark or two base pixels side by side fail.
            EXPECT_NE(focused[i] == base, focused[i - 1] == base) << i;
        }
        dots += focused[i] != base;
    }
    // The checks in the loop would also pass on an empty set of pixels, so a least number of dots
    // is asked for.
    EXPECT_GT(dots, 20);

    other->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !WidgetOf(*list)->hasFocus(); }));
    for (QRgb pixel : edge())
        EXPECT_EQ(pixel, base);
}
