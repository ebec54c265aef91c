#include "platform/vcl/qt/QtApplication.h"

#include "platform/vcl/qt/LongFill.h"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <vector>

QtApplication::QtApplication(int& argc, char** argv)
    : m_application(argc, argv)
{
    // The program ends when its main form closes, not when its last window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The stored forms name Windows fonts; before any widget resolves its font, give them
    // the metric-compatible Liberation faces.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    if (!QFontDatabase::hasFamily("Arial"))
        QFont::insertSubstitution("Arial", "Liberation Sans");
}

void QtApplication::RunLoop()
{
    QApplication::exec();
}

void QtApplication::Quit()
{
    // quit() would first ask every window to close, and a form that only hides itself
    // refuses, which would cancel the quit.
    QCoreApplication::exit(0);
}

std::string QtApplication::ExeName() const
{
    return QCoreApplication::applicationFilePath().toLocal8Bit().toStdString();
}

std::string QtApplication::Name() const
{
    return QCoreApplication::applicationName().toStdString();
}

void QtApplication::SetIcon(const std::string& path)
{
    QApplication::setWindowIcon(QIcon(QString::fromStdString(path)));
}

void QtApplication::RunModal(const std::function<void()>& step)
{
    // A press in progress ends without a click. The check box cancels its own press, which
    // holds no explicit grab.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    QPointer<QWidget> activeWindow = QApplication::activeWindow();
    QPointer<QWidget> focusWidget = QApplication::focusWidget();
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isWindow() && window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            disabled.emplace_back(window);
        }
    }

    step();

    for (const QPointer<QWidget>& window : disabled) {
        if (window)
            window->setEnabled(true);
    }
    // Without a window manager neither comes back by itself.
    if (activeWindow)
        activeWindow->activateWindow();
    if (focusWidget)
        focusWidget->setFocus(Qt::OtherFocusReason);
}

void QtApplication::SetEarlyShow(std::function<void()> show)
{
    LongFill::SetEarlyShow(std::move(show));
}
