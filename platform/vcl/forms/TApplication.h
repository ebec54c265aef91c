#pragma once

#include "platform/vcl/controls/TComponent.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class NativeApplication;
class NativeMessageBox;
class TForm;

// Shows a failure to the user: the error box's caption and text.
using TErrorPresenter = std::function<void(const std::string& caption, const std::string& text)>;

// The application object, one per program, made first thing in main and reached through
// the global Application. It owns the native application and the forms.
class TApplication : public TComponent {
public:
    // argc and argv must live as long as the application, as main's do.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The first step of the program's start; nothing needs preparing before the forms.
    void Initialize();

    // Creates a form owned by the application and stores it in the reference. The first
    // form created becomes the main form; a form whose Visible is off stays hidden.
    template <class T>
    void CreateForm(T*& reference)
    {
        static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms");
        reference = new T(this);
        FormCreated(reference);
    }

    // Shows the main form in its WindowState and runs the event loop until the main form
    // closes or Terminate is called; then destroys the forms. Returns the exit code, 0.
    int Run();
    void Terminate();
    bool Terminated() const { return m_terminated; }

    TForm* MainForm() const { return m_mainForm; }
    // The caption of the error box. It never reaches a window's title bar.
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    // The full path of the program file.
    std::string ExeName() const;
    // The icon of every window, from a resource path; a missing picture gives none.
    void SetIcon(const std::string& resourcePath);
    // While set, a fill long enough to show the windows while it runs calls show first:
    // the form that becomes the main form is then on the screen at once. An empty one
    // clears it.
    void SetEarlyShow(std::function<void()> show);

    // The error box: cancels a mouse capture, shows the message (with one "." added unless
    // it is empty or ends in a character whose code is 46 or less) under the title, with
    // the program's windows disabled meanwhile, and then gives back the activation and
    // the focus.
    void HandleException(const std::exception& failure);
    // Replaces the message box that shows a failure; an empty presenter brings back the
    // standard box.
    void SetErrorPresenter(TErrorPresenter presenter);

protected:
    void Notification(TComponent* component) override;

private:
    void FormCreated(TForm* form);

    std::unique_ptr<NativeApplication> m_native;
    std::unique_ptr<NativeMessageBox> m_messageBox;
    TErrorPresenter m_presenter;
    std::string m_title;
    TForm* m_mainForm { nullptr };
    bool m_terminated { false };
};

extern TApplication* Application;
