#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class NativeApplication;
class NativeBevel;
class NativeButton;
class NativeCheckBox;
class NativeGroupBox;
class NativeLabel;
class NativeListBox;
class NativeMenuItem;
class NativeMessageBox;
class NativePopupMenu;
class NativeWindow;

// What a back end provides: the maker of each kind of native object. A build links exactly
// one back end (the CMake choice ATTRIBOX_VCL_BACKEND), which defines NativeBackEnd::Get.
// MakeApplication comes first; every other object is made after it and destroyed before
// it goes.
class NativeBackEnd {
public:
    virtual ~NativeBackEnd() = default;

    // The back end this build links.
    static NativeBackEnd& Get();

    // argc and argv must live as long as the application, as main's do.
    virtual std::unique_ptr<NativeApplication> MakeApplication(int& argc, char** argv) = 0;
    virtual std::unique_ptr<NativeWindow> MakeWindow() = 0;
    virtual std::unique_ptr<NativeListBox> MakeListBox() = 0;
    virtual std::unique_ptr<NativeCheckBox> MakeCheckBox() = 0;
    virtual std::unique_ptr<NativeButton> MakeButton() = 0;
    virtual std::unique_ptr<NativeLabel> MakeLabel() = 0;
    virtual std::unique_ptr<NativeGroupBox> MakeGroupBox() = 0;
    virtual std::unique_ptr<NativeBevel> MakeBevel() = 0;
    virtual std::unique_ptr<NativeMenuItem> MakeMenuItem() = 0;
    // The root items of a form's menu bar and of a context menu.
    virtual std::unique_ptr<NativeMenuItem> MakeMainMenu() = 0;
    virtual std::unique_ptr<NativePopupMenu> MakePopupMenu() = 0;
    virtual std::unique_ptr<NativeMessageBox> MakeMessageBox() = 0;

    // The text a list box shows for an item's bytes, as UTF-8.
    virtual std::string ListItemText(const std::string& bytes) const = 0;
    // The bytes of a resource path (":/forms/Unit1.dfm", built into the program) or of a
    // file, at most maxBytes of them; nothing when it cannot be read.
    virtual std::optional<std::string> ReadResource(const std::string& path, std::size_t maxBytes) const = 0;
};
