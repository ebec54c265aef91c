#include "platform/vcl/qt/QtWindow.h"

#include "platform/vcl/qt/QtMenuItem.h"
#include "platform/vcl/qt/X11WindowManager.h"

#include <QApplication>
#include <QScreen>

QtWindow::QtWindow()
    : QtControl(new FormWindow)
{
    m_widget->OnCloseRequest = [this] {
        if (OnCloseRequest)
            OnCloseRequest();
    };
    m_widget->OnKey = [this](int key, Qt::KeyboardModifiers modifiers) {
        if (!OnKey)
            return false;
        NativeKey nativeKey = NativeKey::Other;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            nativeKey = NativeKey::Enter;
        else if (key == Qt::Key_Escape)
            nativeKey = NativeKey::Escape;
        return OnKey(nativeKey, (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier);
    };
    m_widget->OnWindowStateChange = [this](Qt::WindowStates oldState) {
        bool minimized = m_widget->windowState().testFlag(Qt::WindowMinimized);
        if (minimized != oldState.testFlag(Qt::WindowMinimized) && OnMinimizedChange)
            OnMinimizedChange(minimized);
    };
}

void QtWindow::SetMenu(NativeMenuItem* menu)
{
    m_widget->SetMenuSource(menu ? static_cast<QtMenuItem*>(menu)->SubMenu() : nullptr);
}

void QtWindow::SetFrame(const NativeFrame& frame)
{
    Qt::WindowFlags flags = Qt::Window;
    if (!frame.titleBar) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (frame.systemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (frame.minimizeBox)
            flags |= Qt::WindowMinimizeButtonHint;
        if (frame.maximizeBox)
            flags |= Qt::WindowMaximizeButtonHint;
        if (frame.helpBox)
            flags |= Qt::WindowContextHelpButtonHint;
    }
    m_resizable = frame.resizable;
    bool visible = m_widget->isVisible();
    m_widget->setWindowFlags(flags);
    if (visible)
        m_widget->show();
    ApplySizeLimits();
}

void QtWindow::ResizeClient(int width, int height)
{
    m_widget->setMinimumSize(0, 0);
    m_widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_widget->resize(std::max(width, 1), std::max(height, 1));
    ApplySizeLimits();
}

void QtWindow::PlaceFrame(int left, int top, int width, int height)
{
    // The window manager keeps the geometry asked for at map time as the one a maximised
    // window is restored to. Once the X window exists, a geometry places the client area.
    std::optional<QMargins> frame = X11WindowManager::FrameExtents(*m_widget);
    if (!frame)
        return;
    QRect client = QRect(left, top, width, height).marginsRemoved(*frame);
    m_widget->setMinimumSize(0, 0);
    m_widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_widget->setGeometry(client.x(), client.y(), std::max(client.width(), 1), std::max(client.height(), 1));
    ApplySizeLimits();
}

void QtWindow::FollowActiveWindowsScreen()
{
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == m_widget)
        return;
    QScreen* target = active->screen();
    QScreen* own = QGuiApplication::screenAt(m_widget->pos());
    if (own == nullptr)
        own = QGuiApplication::primaryScreen();
    if (target == nullptr || own == nullptr || target == own)
        return;
    // The same offset from the other screen's corner, pulled back so that the window stays
    // inside that screen's right and bottom edges.
    QPoint offset = m_widget->pos() - own->geometry().topLeft();
    QRect area = target->geometry();
    QSize frame = m_widget->frameGeometry().size() - m_widget->size();
    // Before its first show a window knows no frame; the active one's is drawn by the same
    // window manager.
    if (frame.isNull())
        frame = active->frameGeometry().size() - active->size();
    QSize size = m_widget->size() + frame;
    int x = std::min(area.left() + offset.x(), area.left() + area.width() - size.width());
    int y = std::min(area.top() + offset.y(), area.top() + area.height() - size.height());
    m_widget->move(std::max(x, area.left()), std::max(y, area.top()));
}

void QtWindow::ShowInState(TWindowState state)
{
    switch (state) {
    case wsMaximized:
        m_widget->showMaximized();
        break;
    case wsMinimized:
        m_widget->showMinimized();
        break;
    case wsNormal:
        m_widget->showNormal();
        break;
    }
}

TWindowState QtWindow::State() const
{
    Qt::WindowStates state = m_widget->windowState();
    if (state & Qt::WindowMinimized)
        return wsMinimized;
    if (state & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void QtWindow::BringToFront()
{
    m_widget->raise();
    m_widget->activateWindow();
}

void QtWindow::ApplySizeLimits()
{
    // Only the sizeable frames let the user resize the window.
    if (!m_resizable) {
        m_widget->setFixedSize(m_widget->size());
    } else {
        m_widget->setMinimumSize(0, 0);
        m_widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}
