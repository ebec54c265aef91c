#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QMenu;

// The top-level window behind a TForm: a menu bar mirroring the form's main menu above
// the client area, in which the controls are placed. A close request goes to the form,
// which decides between ending the program and hiding.
class FormWindow : public QMainWindow {
    Q_OBJECT

public:
    FormWindow();

    QWidget* Client() const { return m_client; }
    // The menu whose items the menu bar shows; null removes the menu bar.
    void SetMenuSource(QMenu* menu);
    int MenuBarHeight() const;
    // A secondary window of the program, which belongs to the main window: no taskbar or
    // pager entry of its own, kept above the main window and minimised with it. Its X
    // window asks for that each time it is about to be mapped.
    void SetSecondary(bool secondary) { m_secondary = secondary; }
    // A secondary window minimised on its own stays so while the main window is restored.
    void StayMinimized();

    std::function<void()> OnCloseRequest;
    // The window was minimised, maximised or restored, by the user or by the window manager.
    std::function<void(Qt::WindowStates oldState)> OnWindowStateChange;
    // A key that no control took; returns true when the form used it.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> OnKey;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncMenuBar();

    QWidget* m_client { nullptr };
    // Held as a widget: the menu's events still arrive here while it is being destroyed,
    // when it is a QMenu no more.
    QPointer<QWidget> m_menuSource;
    // Since when a restore that the window manager makes with the main window is undone.
    QElapsedTimer m_stayMinimizedSince;
    bool m_secondary { false };
};
