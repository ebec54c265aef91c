#include "platform/vcl/windows/Win32MessageBox.h"

#include "platform/vcl/windows/Win32Api.h"

void Win32MessageBox::ShowError(const std::string& caption, const std::string& text)
{
    MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}
