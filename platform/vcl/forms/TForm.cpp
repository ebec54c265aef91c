#include "platform/vcl/forms/TForm.h"

#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/controls/TBitBtn.h"
#include "platform/vcl/controls/TMainMenu.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeWindow.h"
#include "platform/vcl/values/PropertyList.h"

#include <algorithm>

namespace {

// Searches depth first in Controls order and returns the first match that is visible and enabled.
// A hidden or disabled default button is passed over, so a later one can answer the key. Returns
// null when nothing matches.
TBitBtn* FindButtonIn(const TWinControl& parent, bool isDefault)
{
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        if (auto* button = dynamic_cast<TBitBtn*>(control)) {
            if ((isDefault ? button->Default() : button->Cancel()) && button->Visible() && button->Enabled())
                return button;
        }
        if (auto* container = dynamic_cast<TWinControl*>(control)) {
            if (TBitBtn* found = FindButtonIn(*container, isDefault))
                return found;
        }
    }
    return nullptr;
}

}

TForm::TForm(TComponent* owner)
    : TWinControl(owner)
{
    std::unique_ptr<NativeWindow> window = NativeBackEnd::Get().MakeWindow();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards; every
    // later call on the window goes through it.
    m_window = window.get();
    AttachNative(std::move(window));
    SetColor(clBtnFace);
    m_window->OnCloseRequest = [this] { Close(); };
    m_window->OnKey = [this](NativeKey key, bool modified) { return KeyPressed(key, !modified); };
    m_window->OnMinimizedChange = [this](bool minimized) { MinimizedChanged(minimized); };
    // CreateForm registers the main form only after its constructor returns, so the first form
    // still finds no main form here and is not made secondary, while later forms find one and are.
    m_window->SetSecondary(IsOwned());
    ApplyWindowFlags();
}

TForm::~TForm()
{
    // Done in this body, while the form's members are alive and virtual calls still reach TForm's
    // overrides, such as Notification.
    DestroyComponents();
}

void TForm::Show()
{
    bool wasHidden = !m_window->Shown();
    if (wasHidden) {
        // The window gives the focus, when it becomes active, to the control that last had
        // it; the first time that is the ActiveControl or the first in tab order.
        if (!m_window->HasFocusedControl())
            FocusFirstControl();
        if (m_hiddenAt)
            m_window->Move(m_hiddenAt->first, m_hiddenAt->second);
        // A form shown from a window on another screen goes to that screen.
        m_window->FollowActiveWindowsScreen();
        // The remembered outer bounds apply to the first show only; later shows use the place
        // saved by Hide. Both come before ShowInState, so the window is placed before it appears.
        if (!m_shownOnce)
            ApplyOuterBounds();
        m_shownOnce = true;
        m_window->ShowInState(m_windowState);
        // A form that opens minimised is not activated.
        if (m_windowState == wsMinimized)
            return;
    }
    m_window->BringToFront();
}

void TForm::Hide()
{
    if (!m_window->Shown())
        return;
    // Activity and state must be read before the window is hidden: afterwards WindowState returns
    // the stored member, and a state the user had changed on the window would be lost.
    bool wasActive = m_window->Active();
    m_windowState = WindowState();
    // A maximised window keeps its restored place itself.
    if (m_windowState == wsNormal)
        m_hiddenAt = std::make_pair(m_window->Left(), m_window->Top());
    m_window->Hide();
    // Without a window manager nothing else would take the activation.
    if (wasActive && Application) {
        TForm* mainForm = Application->MainForm();
        if (mainForm && mainForm != this && mainForm->Visible())
            mainForm->m_window->Activate();
    }
}

void TForm::Close()
{
    // For the main form this only stops the event loop; TApplication::Run then hides and destroys
    // the forms.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

bool TForm::Visible() const
{
    return m_window->Shown();
}

void TForm::SetVisible(bool visible)
{
    if (m_loading)
        m_showWhenLoaded = visible;
    else if (visible)
        Show();
    else
        Hide();
}

int TForm::Left() const
{
    return m_window->Left();
}

int TForm::Top() const
{
    return m_window->Top();
}

int TForm::Width() const
{
    return m_window->FrameWidth();
}

int TForm::Height() const
{
    return m_window->FrameHeight();
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    // Until the first show the whole request is kept for ApplyOuterBounds, because the frame share
    // worked out below may not be right yet.
    if (!m_shownOnce)
        m_outerBounds = Bounds { left, top, width, height };
    m_window->Move(left, top);
    // A pure move stops here and leaves m_keepClientSize as it was, so it does not turn a client
    // size into an outer one.
    if (width == Width() && height == Height())
        return;
    // For example, with an outer width of 308 around a client width of 300 the frame takes 8, so a
    // request for 400 gives the client 392.
    m_keepClientSize = false;
    // The frame's share of the outer size.
    ResizeWindow(width - (Width() - m_window->Width()), height - (Height() - m_window->Height()));
}

int TForm::ClientWidth() const
{
    return m_window->Width();
}

void TForm::SetClientWidth(int width)
{
    m_keepClientSize = true;
    // Drops earlier outer bounds; otherwise the first show would apply them over this client size.
    m_outerBounds.reset();
    ResizeWindow(width, m_window->Height());
}

int TForm::ClientHeight() const
{
    // The native height includes the menu bar: 500 with a bar of 20 is a client height of 480, and
    // SetClientHeight(480) asks for 500 again.
    return m_window->Height() - m_window->MenuBarHeight();
}

void TForm::SetClientHeight(int height)
{
    m_keepClientSize = true;
    m_outerBounds.reset();
    ResizeWindow(m_window->Width(), height + m_window->MenuBarHeight());
}

void TForm::SetBorderStyle(TFormBorderStyle borderStyle)
{
    m_borderStyle = borderStyle;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons borderIcons)
{
    m_borderIcons = borderIcons;
    ApplyWindowFlags();
}

TWindowState TForm::WindowState() const
{
    if (!m_window->Shown())
        return m_windowState;
    return m_window->State();
}

void TForm::SetWindowState(TWindowState windowState)
{
    // A hidden form only remembers the state, and the next Show opens in it.
    m_windowState = windowState;
    if (m_window->Shown())
        m_window->ShowInState(windowState);
}

void TForm::SetMenu(TMainMenu* menu)
{
    // Read before the menu changes, as the bar's height enters into it. With a client height of
    // 480 and a new bar of 20, the window is resized to 500, and back to 480 when the menu goes.
    int clientHeight = ClientHeight();
    m_menu = menu;
    m_window->SetMenu(menu ? &menu->Items()->Native() : nullptr);
    if (m_keepClientSize)
        ResizeWindow(m_window->Width(), clientHeight + m_window->MenuBarHeight());
}

void TForm::SetActiveControl(TWinControl* control)
{
    m_activeControl = control;
    if (control)
        control->SetFocus();
}

void TForm::DeclareHandler(const std::string& name, TNotifyEvent handler)
{
    m_binding.DeclareHandler(name, std::move(handler));
}

void TForm::DeclareHandler(const std::string& name, TMouseEvent handler)
{
    m_binding.DeclareHandler(name, std::move(handler));
}

// The list is built on the first call and shared by all forms; each entry ties a stored name to
// the setter or event that takes its value.
const PropertyList& TForm::StoredProperties() const
{
    // A form has no place in a tab order, so it starts from TControl's list rather than
    // its base class's.
    static const PropertyList properties = PropertyList(TControl::StoredProperties())
                                               .String("Caption", &TForm::SetCaption)
                                               .Integer("ClientWidth", &TForm::SetClientWidth)
                                               .Integer("ClientHeight", &TForm::SetClientHeight)
                                               .Name("BorderStyle", &TForm::SetBorderStyle,
                                                   { { "bsNone", bsNone }, { "bsSingle", bsSingle }, { "bsSizeable", bsSizeable }, { "bsDialog", bsDialog },
                                                       { "bsToolWindow", bsToolWindow }, { "bsSizeToolWin", bsSizeToolWin } })
                                               .Set("BorderIcons", &TForm::SetBorderIcons,
                                                   { { "biSystemMenu", biSystemMenu }, { "biMinimize", biMinimize }, { "biMaximize", biMaximize }, { "biHelp", biHelp } })
                                               .Name("WindowState", &TForm::SetWindowState,
                                                   { { "wsNormal", wsNormal }, { "wsMinimized", wsMinimized }, { "wsMaximized", wsMaximized } })
                                               .Reference("Menu", &TForm::SetMenu)
                                               .Reference("ActiveControl", &TForm::SetActiveControl)
                                               .Integer("PixelsPerInch", &TForm::SetPixelsPerInch)
                                               .Integer("TextHeight", &TForm::SetTextHeight)
                                               .Event("OnCreate", &TForm::OnCreate)
                                               // OnCreate runs once the form is loaded, in either order.
                                               .Unused("OldCreateOrder", PropertyList::Kind::Boolean)
                                               // The stored Left and Top are used as they stand.
                                               .Only("Position", PropertyList::Kind::Name, "poDesigned");
    return properties;
}

void TForm::Loaded()
{
    // Cleared first, so that a Visible set from OnCreate acts at once instead of being put off.
    m_loading = false;
    if (OnCreate) {
        // The form that becomes the main form is on the screen at once when its OnCreate
        // fills a list for long, as at the program's start in a large folder.
        bool becomesMainForm = Application && !Application->MainForm();
        if (becomesMainForm)
            Application->SetEarlyShow([this] { Show(); });
        GuardedCall([this] { OnCreate(this); });
        // The callback holds this form, so it is withdrawn as soon as OnCreate is over; the guard
        // lets this line run after a failure too.
        if (becomesMainForm)
            Application->SetEarlyShow(nullptr);
    }
    if (m_showWhenLoaded)
        Show();
}

void TForm::CaptionChanged()
{
    m_window->SetTitle(Caption());
}

void TForm::Notification(TComponent* component)
{
    TWinControl::Notification(component);
    // Goes through SetMenu rather than just clearing the pointer, so that the native window lets
    // go of the menu as well and a set client height is kept.
    if (component == m_menu)
        SetMenu(nullptr);
    if (component == m_activeControl)
        m_activeControl = nullptr;
}

// Enter clicks the default button and Escape the cancel button, only without modifiers. Returns
// true only if a button was clicked.
bool TForm::KeyPressed(NativeKey key, bool plain)
{
    if (!plain)
        return false;
    TBitBtn* button = nullptr;
    if (key == NativeKey::Enter)
        button = FindButton(true);
    else if (key == NativeKey::Escape)
        button = FindButton(false);
    if (!button)
        return false;
    button->Click();
    return true;
}

void TForm::FocusFirstControl()
{
    // A set ActiveControl wins over the tab order. Without one, the first control in the chain
    // that can take the focus gets it, and if none can, the focus is left alone.
    if (m_activeControl) {
        m_activeControl->SetFocus();
        return;
    }
    std::vector<NativeControl*> chain;
    CollectTabChain(chain);
    auto first = std::find_if(chain.begin(), chain.end(), [](NativeControl* control) { return control->CanFocus(); });
    if (first != chain.end())
        (*first)->SetFocus();
}

TBitBtn* TForm::FindButton(bool isDefault) const
{
    return FindButtonIn(*this, isDefault);
}

void TForm::ResizeWindow(int width, int height)
{
    m_window->ResizeClient(width, height);
}

void TForm::ApplyOuterBounds()
{
    if (m_outerBounds)
        m_window->PlaceFrame(m_outerBounds->left, m_outerBounds->top, m_outerBounds->width, m_outerBounds->height);
}

bool TForm::IsOwned() const
{
    return Application && Application->MainForm() && Application->MainForm() != this;
}

void TForm::MinimizedChanged(bool minimized)
{
    if (!Application || Application->MainForm() != this)
        return;
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TForm*>(Application->Components(i));
        if (form && form != this && form->Visible())
            form->OwnerMinimized(minimized);
    }
}

void TForm::OwnerMinimized(bool minimized)
{
    bool isMinimized = m_window->State() == wsMinimized;
    if (minimized) {
        m_minimizedAlone = isMinimized;
        if (!isMinimized)
            m_window->ShowInState(wsMinimized);
        return;
    }
    if (!m_minimizedAlone) {
        if (isMinimized)
            m_window->ShowInState(wsNormal);
        return;
    }
    m_window->StayMinimized();
}

// Works out the whole frame anew from the style and the icons, so the two setters may come in any
// order. With the default icons, bsSizeable gets a system menu, both boxes and resizing; bsDialog
// keeps the system menu but has neither box nor resizing; bsNone has none of these.
void TForm::ApplyWindowFlags()
{
    NativeFrame frame;
    frame.titleBar = m_borderStyle != bsNone;
    // The minimise and maximise boxes come with the system menu, and never on a dialog or
    // tool window frame.
    bool boxes = m_borderStyle == bsSingle || m_borderStyle == bsSizeable;
    frame.systemMenu = frame.titleBar && m_borderIcons.Contains(biSystemMenu);
    frame.minimizeBox = frame.systemMenu && boxes && m_borderIcons.Contains(biMinimize);
    frame.maximizeBox = frame.systemMenu && boxes && m_borderIcons.Contains(biMaximize);
    frame.helpBox = frame.systemMenu && m_borderIcons.Contains(biHelp);
    // Only the sizeable frames let the user resize the window.
    frame.resizable = m_borderStyle == bsSizeable || m_borderStyle == bsSizeToolWin;
    m_window->SetFrame(frame);
}
