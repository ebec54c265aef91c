#include "platform/vcl/forms/TApplication.h"

#include "platform/vcl/controls/GuardedCall.h"
#include "platform/vcl/forms/TForm.h"

#include "platform/vcl/native/NativeApplication.h"
#include "platform/vcl/native/NativeBackEnd.h"
#include "platform/vcl/native/NativeMessageBox.h"

TApplication* Application = nullptr;

namespace {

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
    , m_native(NativeBackEnd::Get().MakeApplication(argc, argv))
    , m_messageBox(NativeBackEnd::Get().MakeMessageBox())
{
    Application = this;
    SetFailureHandler([this](const std::exception& failure) { HandleException(failure); });
    m_title = m_native->Name();
    SetIcon(":/resources/mainicon.ico");
}

TApplication::~TApplication()
{
    // The forms' native objects go before the native application.
    DestroyComponents();
    if (Application == this) {
        Application = nullptr;
        SetFailureHandler({});
    }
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
            m_native->RunLoop();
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
    m_native->Quit();
}

std::string TApplication::ExeName() const
{
    return m_native->ExeName();
}

void TApplication::SetIcon(const std::string& resourcePath)
{
    m_native->SetIcon(resourcePath);
}

void TApplication::SetEarlyShow(std::function<void()> show)
{
    m_native->SetEarlyShow(std::move(show));
}

void TApplication::HandleException(const std::exception& failure)
{
    std::string text = ErrorBoxText(failure.what());
    m_native->RunModal([&] {
        if (m_presenter)
            m_presenter(m_title, text);
        else
            m_messageBox->ShowError(m_title, text);
    });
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
