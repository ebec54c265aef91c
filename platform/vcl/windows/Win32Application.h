#pragma once

#include "platform/vcl/native/NativeApplication.h"
#include "platform/vcl/windows/Win32Api.h"

// The program's message loop, with the dialog manager first in line for every form's
// messages (Tab, Space, Enter and Escape), the windows' icon and the modal steps.
class Win32Application : public NativeApplication {
public:
    Win32Application();

    void RunLoop() override;
    void Quit() override;
    std::string ExeName() const override;
    std::string Name() const override;
    void SetIcon(const std::string& path) override;
    void RunModal(const std::function<void()>& step) override;

    // The icon every window gets, large and small; none until SetIcon.
    static HICON BigIcon();
    static HICON SmallIcon();
    // A picture of the program (an icon file's first image, or a PNG picture) as an icon,
    // with its size; none when it cannot be read.
    static HICON PictureIcon(const std::string& path, int& width, int& height, int wantedSize = 0);

private:
    bool m_quit { false };
};
