#pragma once

#include "platform/vcl/native/NativeBackEnd.h"

// The back end over Qt 6 Widgets.
class QtBackEnd : public NativeBackEnd {
public:
    std::unique_ptr<NativeApplication> MakeApplication(int& argc, char** argv) override;
    std::unique_ptr<NativeWindow> MakeWindow() override;
    std::unique_ptr<NativeListBox> MakeListBox() override;
    std::unique_ptr<NativeCheckBox> MakeCheckBox() override;
    std::unique_ptr<NativeButton> MakeButton() override;
    std::unique_ptr<NativeLabel> MakeLabel() override;
    std::unique_ptr<NativeGroupBox> MakeGroupBox() override;
    std::unique_ptr<NativeBevel> MakeBevel() override;
    std::unique_ptr<NativeMenuItem> MakeMenuItem() override;
    std::unique_ptr<NativeMenuItem> MakeMainMenu() override;
    std::unique_ptr<NativePopupMenu> MakePopupMenu() override;
    std::unique_ptr<NativeMessageBox> MakeMessageBox() override;

    std::string ListItemText(const std::string& bytes) const override;
    std::optional<std::string> ReadResource(const std::string& path, std::size_t maxBytes) const override;
};
