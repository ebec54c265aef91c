#include "platform/vcl/forms/TApplication.h"

#include "platform/vcl/forms/TForm.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <vector>

TApplication* Application = nullptr;

namespace {

void ShowStandardErrorBox(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromLocal8Bit(caption.data(), static_cast<qsizetype>(caption.size())),
        QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // The box comes up in the middle of the screen the user was working on.
    if (QWidget* active = QApplication::activeWindow()) {
        QRect area = active->screen()->availableGeometry();
        QSize size = box.sizeHint();
        box.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    box.exec();
}

// The message with a full stop, unless it has one or ends in another character of code
// 46 or less (")", ",", "-", "!", a quote, a space).
std::string ErrorBoxText(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

}

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr)
{
    m_qtApplication = std::make_unique<QApplication>(argc, argv);
    Application = this;
    // The program ends when its main form closes, not when its last window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The stored forms name Windows fonts; before any widget resolves its font, give them
    // the metric-compatible Liberation faces.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    if (!QFontDatabase::hasFamily("Arial"))
        QFont::insertSubstitution("Arial", "Liberation Sans");
    m_title = QCoreApplication::applicationName().toStdString();
    SetIcon(":/resources/mainicon.ico");
}

TApplication::~TApplication()
{
    // The forms' widgets go before the Qt application.
    DestroyComponents();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
}

int TApplication::Run()
{
    if (m_mainForm && !m_terminated) {
        m_mainForm->Show();
        // Showing a window may deliver events already posted, and with them a Terminate
        // that no running loop would see.
        if (!m_terminated)
            QApplication::exec();
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* form = dynamic_cast<TForm*>(Components(i)))
            form->Hide();
    }
    DestroyComponents();
    m_terminated = false;
    return 0;
}

void TApplication::Terminate()
{
    m_terminated = true;
    // quit() would first ask every window to close, and a form that only hides itself
    // refuses, which would cancel the quit.
    QCoreApplication::exit(0);
}

std::string TApplication::ExeName() const
{
    return QCoreApplication::applicationFilePath().toLocal8Bit().toStdString();
}

void TApplication::SetIcon(const std::string& resourcePath)
{
    QApplication::setWindowIcon(QIcon(QString::fromStdString(resourcePath)));
}

void TApplication::HandleException(const std::exception& failure)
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

    std::string text = ErrorBoxText(failure.what());
    if (m_presenter)
        m_presenter(m_title, text);
    else
        ShowStandardErrorBox(m_title, text);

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

void TApplication::SetErrorPresenter(TErrorPresenter presenter)
{
    m_presenter = std::move(presenter);
}

void TApplication::Notification(TComponent* component)
{
    if (component == m_mainForm)
        m_mainForm = nullptr;
}

void TApplication::FormCreated(TForm* form)
{
    if (!m_mainForm)
        m_mainForm = form;
}
