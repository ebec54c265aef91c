#include "platform/vcl/forms/TForm.h"

#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/controls/PropertyList.h"
#include "platform/vcl/controls/TBitBtn.h"
#include "platform/vcl/controls/TMainMenu.h"
#include "platform/vcl/controls/TMenuItem.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/qt/FormWindow.h"
#include "platform/vcl/qt/LongFill.h"
#include "platform/vcl/qt/QtConversions.h"
#include "platform/vcl/qt/X11WindowManager.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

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
    m_window = new FormWindow;
    AttachWidget(m_window);
    SetColor(clBtnFace);
    m_window->OnCloseRequest = [this] { Close(); };
    m_window->OnKey = [this](int key, Qt::KeyboardModifiers modifiers) {
        return KeyPressed(key, (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier);
    };
    m_window->OnWindowStateChange = [this](Qt::WindowStates oldState) { WindowStateChanged(oldState); };
    m_window->SetSecondary(IsOwned());
    ApplyWindowFlags();
}

TForm::~TForm()
{
    DestroyComponents();
}

void TForm::Show()
{
    bool wasHidden = !m_window->isVisible();
    if (wasHidden) {
        // Qt gives the focus, when the window becomes active, to the control that last had
        // it; the first time that is the ActiveControl or the first in tab order.
        if (!m_window->focusWidget())
            FocusFirstControl();
        if (m_hiddenAt)
            m_window->move(m_hiddenAt->first, m_hiddenAt->second);
        FollowActiveWindowsScreen();
        if (!m_shownOnce)
            ApplyOuterBounds();
        m_shownOnce = true;
        switch (m_windowState) {
        case wsMaximized:
            m_window->showMaximized();
            break;
        case wsMinimized:
            // A form that opens minimised is not activated.
            m_window->showMinimized();
            return;
        case wsNormal:
            m_window->show();
            break;
        }
    }
    m_window->raise();
    m_window->activateWindow();
}

void TForm::Hide()
{
    if (!m_window->isVisible())
        return;
    bool wasActive = m_window->isActiveWindow();
    m_windowState = WindowState();
    // A maximised window keeps its restored place itself.
    if (m_windowState == wsNormal)
        m_hiddenAt = std::make_pair(m_window->x(), m_window->y());
    m_window->hide();
    // Without a window manager nothing else would take the activation.
    if (wasActive && Application) {
        TForm* mainForm = Application->MainForm();
        if (mainForm && mainForm != this && mainForm->Visible())
            mainForm->m_window->activateWindow();
    }
}

void TForm::Close()
{
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

bool TForm::Visible() const
{
    return m_window->isVisible();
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
    return m_window->x();
}

int TForm::Top() const
{
    return m_window->y();
}

int TForm::Width() const
{
    return m_window->frameGeometry().width();
}

int TForm::Height() const
{
    return m_window->frameGeometry().height();
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    if (!m_shownOnce)
        m_outerBounds = QRect(left, top, width, height);
    m_window->move(left, top);
    if (width == Width() && height == Height())
        return;
    m_keepClientSize = false;
    auto [extraWidth, extraHeight] = FrameExtra();
    ResizeWindow(width - extraWidth, height - extraHeight);
}

int TForm::ClientWidth() const
{
    return m_window->width();
}

void TForm::SetClientWidth(int width)
{
    m_keepClientSize = true;
    m_outerBounds.reset();
    ResizeWindow(width, m_window->height());
}

int TForm::ClientHeight() const
{
    return m_window->height() - m_window->MenuBarHeight();
}

void TForm::SetClientHeight(int height)
{
    m_keepClientSize = true;
    m_outerBounds.reset();
    ResizeWindow(m_window->width(), height + m_window->MenuBarHeight());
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
    if (!m_window->isVisible())
        return m_windowState;
    Qt::WindowStates state = m_window->windowState();
    if (state & Qt::WindowMinimized)
        return wsMinimized;
    if (state & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState windowState)
{
    m_windowState = windowState;
    if (!m_window->isVisible())
        return;
    switch (windowState) {
    case wsMaximized:
        m_window->showMaximized();
        break;
    case wsMinimized:
        m_window->showMinimized();
        break;
    case wsNormal:
        m_window->showNormal();
        break;
    }
}

void TForm::SetMenu(TMainMenu* menu)
{
    int clientHeight = ClientHeight();
    m_menu = menu;
    m_window->SetMenuSource(menu ? menu->Items()->SubMenu() : nullptr);
    if (m_keepClientSize)
        ResizeWindow(m_window->width(), clientHeight + m_window->MenuBarHeight());
}

void TForm::SetActiveControl(TWinControl* control)
{
    m_activeControl = control;
    if (control)
        control->SetFocus();
}

QWidget* TForm::ClientWidget() const
{
    return m_window->Client();
}

void TForm::DeclareHandler(const std::string& name, TNotifyEvent handler)
{
    m_binding.DeclareHandler(name, std::move(handler));
}

void TForm::DeclareHandler(const std::string& name, TMouseEvent handler)
{
    m_binding.DeclareHandler(name, std::move(handler));
}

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
    m_loading = false;
    if (OnCreate) {
        // The form that becomes the main form is on the screen at once when its OnCreate
        // fills a list for long, as at the program's start in a large folder.
        bool becomesMainForm = Application && !Application->MainForm();
        LongFill::EarlyShow early(becomesMainForm ? std::function<void()>([this] { Show(); }) : nullptr);
        GuardedCall([this] { OnCreate(this); });
    }
    if (m_showWhenLoaded)
        Show();
}

void TForm::CaptionChanged()
{
    m_window->setWindowTitle(ToQString(Caption()));
}

void TForm::Notification(TComponent* component)
{
    TWinControl::Notification(component);
    if (component == m_menu)
        SetMenu(nullptr);
    if (component == m_activeControl)
        m_activeControl = nullptr;
}

bool TForm::KeyPressed(int key, bool plain)
{
    if (!plain)
        return false;
    TBitBtn* button = nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        button = FindButton(true);
    else if (key == Qt::Key_Escape)
        button = FindButton(false);
    if (!button)
        return false;
    button->Click();
    return true;
}

void TForm::FollowActiveWindowsScreen()
{
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == m_window)
        return;
    QScreen* target = active->screen();
    QScreen* own = QGuiApplication::screenAt(m_window->pos());
    if (own == nullptr)
        own = QGuiApplication::primaryScreen();
    if (target == nullptr || own == nullptr || target == own)
        return;
    // The same offset from the other screen's corner, pulled back so that the window stays
    // inside that screen's right and bottom edges.
    QPoint offset = m_window->pos() - own->geometry().topLeft();
    QRect area = target->geometry();
    QSize frame = m_window->frameGeometry().size() - m_window->size();
    // Before its first show a window knows no frame; the active one's is drawn by the same
    // window manager.
    if (frame.isNull())
        frame = active->frameGeometry().size() - active->size();
    QSize size = m_window->size() + frame;
    int x = std::min(area.left() + offset.x(), area.left() + area.width() - size.width());
    int y = std::min(area.top() + offset.y(), area.top() + area.height() - size.height());
    m_window->move(std::max(x, area.left()), std::max(y, area.top()));
}

void TForm::FocusFirstControl()
{
    if (m_activeControl) {
        m_activeControl->SetFocus();
        return;
    }
    std::vector<QWidget*> chain;
    CollectTabChain(chain);
    auto first = std::find_if(chain.begin(), chain.end(), [](QWidget* widget) { return widget->isEnabled() && !widget->isHidden(); });
    if (first != chain.end())
        (*first)->setFocus(Qt::ActiveWindowFocusReason);
}

TBitBtn* TForm::FindButton(bool isDefault) const
{
    return FindButtonIn(*this, isDefault);
}

void TForm::ResizeWindow(int width, int height)
{
    m_window->setMinimumSize(0, 0);
    m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_window->resize(std::max(width, 1), std::max(height, 1));
    ApplySizeLimits();
}

void TForm::ApplyOuterBounds()
{
    if (!m_outerBounds)
        return;
    // The window manager keeps the geometry asked for at map time as the one a maximised
    // window is restored to. Once the X window exists, a geometry places the client area.
    std::optional<QMargins> frame = X11WindowManager::FrameExtents(*m_window);
    if (!frame)
        return;
    QRect client = m_outerBounds->marginsRemoved(*frame);
    m_window->setMinimumSize(0, 0);
    m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_window->setGeometry(client.x(), client.y(), std::max(client.width(), 1), std::max(client.height(), 1));
    ApplySizeLimits();
}

bool TForm::IsOwned() const
{
    return Application && Application->MainForm() && Application->MainForm() != this;
}

void TForm::WindowStateChanged(Qt::WindowStates oldState)
{
    bool minimized = m_window->windowState().testFlag(Qt::WindowMinimized);
    bool wasMinimized = oldState.testFlag(Qt::WindowMinimized);
    if (minimized == wasMinimized)
        return;
    if (m_keepMinimized && !minimized) {
        // The window manager brought it back with the main form.
        m_keepMinimized = false;
        QTimer::singleShot(0, m_window, [this] { m_window->showMinimized(); });
        return;
    }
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
    bool isMinimized = m_window->windowState().testFlag(Qt::WindowMinimized);
    if (minimized) {
        m_keepMinimized = false;
        m_minimizedAlone = isMinimized;
        if (!isMinimized)
            m_window->showMinimized();
        return;
    }
    if (!m_minimizedAlone) {
        if (isMinimized)
            m_window->showNormal();
        return;
    }
    if (!isMinimized) {
        m_window->showMinimized();
        return;
    }
    // The window manager may restore it with the main form in a moment; if it does not,
    // a later restore by the user stays a restore.
    m_keepMinimized = true;
    QTimer::singleShot(1000, m_window, [this] { m_keepMinimized = false; });
}

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (m_borderStyle == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        // The minimise and maximise boxes come with the system menu, and never on a dialog
        // or tool window frame.
        bool boxes = m_borderStyle == bsSingle || m_borderStyle == bsSizeable;
        if (m_borderIcons.Contains(biSystemMenu)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (boxes && m_borderIcons.Contains(biMinimize))
                flags |= Qt::WindowMinimizeButtonHint;
            if (boxes && m_borderIcons.Contains(biMaximize))
                flags |= Qt::WindowMaximizeButtonHint;
            if (m_borderIcons.Contains(biHelp))
                flags |= Qt::WindowContextHelpButtonHint;
        }
    }
    bool visible = m_window->isVisible();
    m_window->setWindowFlags(flags);
    if (visible)
        m_window->show();
    ApplySizeLimits();
}

void TForm::ApplySizeLimits()
{
    // Only the sizeable frames let the user resize the window.
    if (m_borderStyle != bsSizeable && m_borderStyle != bsSizeToolWin) {
        m_window->setFixedSize(m_window->size());
    } else {
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

std::pair<int, int> TForm::FrameExtra() const
{
    QRect frame = m_window->frameGeometry();
    return { frame.width() - m_window->width(), frame.height() - m_window->height() };
}
