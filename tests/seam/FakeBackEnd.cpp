#include "platform/vcl/native/NativeBackEnd.h"

#include "tests/seam/FakeApplication.h"
#include "tests/seam/FakeBevel.h"
#include "tests/seam/FakeButton.h"
#include "tests/seam/FakeCheckBox.h"
#include "tests/seam/FakeGroupBox.h"
#include "tests/seam/FakeLabel.h"
#include "tests/seam/FakeListBox.h"
#include "tests/seam/FakeMenuItem.h"
#include "tests/seam/FakeMessageBox.h"
#include "tests/seam/FakeWindow.h"

#include <fstream>
#include <iterator>

namespace {

// The back end made for the tests of the components: every kind kept in memory, resources
// read from the files beneath the test's source folder.
class FakeBackEnd : public NativeBackEnd {
public:
    std::unique_ptr<NativeApplication> MakeApplication(int&, char**) override { return std::make_unique<FakeApplication>(); }
    std::unique_ptr<NativeWindow> MakeWindow() override { return std::make_unique<FakeWindow>(); }
    std::unique_ptr<NativeListBox> MakeListBox() override { return std::make_unique<FakeListBox>(); }
    std::unique_ptr<NativeCheckBox> MakeCheckBox() override { return std::make_unique<FakeCheckBox>(); }
    std::unique_ptr<NativeButton> MakeButton() override { return std::make_unique<FakeButton>(); }
    std::unique_ptr<NativeLabel> MakeLabel() override { return std::make_unique<FakeLabel>(); }
    std::unique_ptr<NativeGroupBox> MakeGroupBox() override { return std::make_unique<FakeGroupBox>(); }
    std::unique_ptr<NativeBevel> MakeBevel() override { return std::make_unique<FakeBevel>(); }
    std::unique_ptr<NativeMenuItem> MakeMenuItem() override { return std::make_unique<FakeMenuItem>(); }
    std::unique_ptr<NativeMenuItem> MakeMainMenu() override { return std::make_unique<FakeMenuItem>(); }
    std::unique_ptr<NativePopupMenu> MakePopupMenu() override { return std::make_unique<FakeMenuItem>(); }
    std::unique_ptr<NativeMessageBox> MakeMessageBox() override { return std::make_unique<FakeMessageBox>(); }

    // The bytes as they are.
    std::string ListItemText(const std::string& bytes) const override { return bytes; }

    std::optional<std::string> ReadResource(const std::string& path, std::size_t maxBytes) const override
    {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return std::nullopt;
        std::string bytes(maxBytes, '\0');
        file.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
        bytes.resize(static_cast<std::size_t>(file.gcount()));
        return bytes;
    }
};

}

NativeBackEnd& NativeBackEnd::Get()
{
    static FakeBackEnd backEnd;
    return backEnd;
}
