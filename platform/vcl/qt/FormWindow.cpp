#include "platform/vcl/qt/FormWindow.h"

#include "platform/vcl/qt/ClassicPalette.h"
#include "platform/vcl/qt/X11WindowManager.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// How long after the main window's restore the window manager may still restore a
// secondary window with it.
constexpr qint64 GroupRestoreMilliseconds = 1000;

}

FormWindow::FormWindow()
    : m_client(new QWidget(this))
{
    // Every role is set, so the desktop's palette, and any later change of it, reaches none
    // of the form's controls.
    setPalette(ClassicPalette());
    setCentralWidget(m_client);
}

void FormWindow::SetMenuSource(QMenu* menu)
{
    if (m_menuSource)
        m_menuSource->removeEventFilter(this);
    m_menuSource = menu;
    if (!menu) {
        setMenuWidget(nullptr);
        return;
    }
    menu->installEventFilter(this);
    SyncMenuBar();
}

int FormWindow::MenuBarHeight() const
{
    return menuWidget() ? menuWidget()->sizeHint().height() : 0;
}

void FormWindow::StayMinimized()
{
    // The window manager may have restored it with the main window already, or may do so
    // in a moment; if it does not, a later restore by the user stays a restore.
    if (!isMinimized()) {
        showMinimized();
        return;
    }
    m_stayMinimizedSince.start();
}

void FormWindow::showEvent(QShowEvent* event)
{
    // Shown by the program, the X window exists but is not mapped yet (a show that the
    // window manager's restore sends comes mapped). Closing through the frame may destroy
    // the X window, so the state is asked for at every show.
    if (m_secondary && !event->spontaneous())
        X11WindowManager::MarkSecondary(*this);
    QMainWindow::showEvent(event);
}

void FormWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized() && m_stayMinimizedSince.isValid()) {
        const bool withTheMainWindow = m_stayMinimizedSince.elapsed() <= GroupRestoreMilliseconds;
        m_stayMinimizedSince.invalidate();
        if (withTheMainWindow)
            QTimer::singleShot(0, this, [this] { showMinimized(); });
    }
    if (event->type() == QEvent::WindowStateChange && OnWindowStateChange)
        OnWindowStateChange(static_cast<QWindowStateChangeEvent*>(event)->oldState());
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form hides itself or ends the program; Qt must not close the window on its own.
    event->ignore();
    if (OnCloseRequest)
        OnCloseRequest();
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (OnKey && OnKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_menuSource && event->type() == QEvent::ActionAdded)
        SyncMenuBar();
    // A removal may come from the destructor of the action itself, which is still going
    // through the widgets that show it: the menu bar follows once that is over.
    if (watched == m_menuSource && event->type() == QEvent::ActionRemoved) {
        QMetaObject::invokeMethod(
            this, [this] {
                if (m_menuSource)
                    SyncMenuBar();
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void FormWindow::SyncMenuBar()
{
    QMenuBar* bar = menuBar();
    bar->clear();
    bar->addActions(m_menuSource->actions());
}
