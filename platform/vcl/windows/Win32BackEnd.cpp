#include "platform/vcl/native/NativeBackEnd.h"

#include "platform/vcl/windows/Win32Application.h"
#include "platform/vcl/windows/Win32Bevel.h"
#include "platform/vcl/windows/Win32Button.h"
#include "platform/vcl/windows/Win32CheckBox.h"
#include "platform/vcl/windows/Win32GroupBox.h"
#include "platform/vcl/windows/Win32Label.h"
#include "platform/vcl/windows/Win32ListBox.h"
#include "platform/vcl/windows/Win32MenuItem.h"
#include "platform/vcl/windows/Win32MessageBox.h"
#include "platform/vcl/windows/Win32Support.h"
#include "platform/vcl/windows/Win32Window.h"

namespace {

// The component library on the system's own windows and controls (USER32, GDI32, COMCTL32).
class Win32BackEnd : public NativeBackEnd {
public:
    std::unique_ptr<NativeApplication> MakeApplication(int&, char**) override { return std::make_unique<Win32Application>(); }
    std::unique_ptr<NativeWindow> MakeWindow() override { return std::make_unique<Win32Window>(); }
    std::unique_ptr<NativeListBox> MakeListBox() override { return std::make_unique<Win32ListBox>(); }
    std::unique_ptr<NativeCheckBox> MakeCheckBox() override { return std::make_unique<Win32CheckBox>(); }
    std::unique_ptr<NativeButton> MakeButton() override { return std::make_unique<Win32Button>(); }
    std::unique_ptr<NativeLabel> MakeLabel() override { return std::make_unique<Win32Label>(); }
    std::unique_ptr<NativeGroupBox> MakeGroupBox() override { return std::make_unique<Win32GroupBox>(); }
    std::unique_ptr<NativeBevel> MakeBevel() override { return std::make_unique<Win32Bevel>(); }
    std::unique_ptr<NativeMenuItem> MakeMenuItem() override { return std::make_unique<Win32MenuItem>(); }
    std::unique_ptr<NativeMenuItem> MakeMainMenu() override { return std::make_unique<Win32MenuItem>(true); }
    std::unique_ptr<NativePopupMenu> MakePopupMenu() override { return std::make_unique<Win32PopupMenu>(); }
    std::unique_ptr<NativeMessageBox> MakeMessageBox() override { return std::make_unique<Win32MessageBox>(); }

    // A list box of the system shows an item's bytes in the ANSI code page, which is the
    // program's text on this system.
    std::string ListItemText(const std::string& bytes) const override { return bytes; }

    std::optional<std::string> ReadResource(const std::string& path, std::size_t maxBytes) const override
    {
        return ReadProgramResource(path, maxBytes);
    }
};

}

NativeBackEnd& NativeBackEnd::Get()
{
    static Win32BackEnd backEnd;
    return backEnd;
}
