#include "platform/vcl/qt/QtBackEnd.h"

#include "platform/vcl/qt/ListBoxModel.h"
#include "platform/vcl/qt/QtApplication.h"
#include "platform/vcl/qt/QtBevel.h"
#include "platform/vcl/qt/QtButton.h"
#include "platform/vcl/qt/QtCheckBox.h"
#include "platform/vcl/qt/QtGroupBox.h"
#include "platform/vcl/qt/QtLabel.h"
#include "platform/vcl/qt/QtListBox.h"
#include "platform/vcl/qt/QtMenuItem.h"
#include "platform/vcl/qt/QtMessageBox.h"
#include "platform/vcl/qt/QtWindow.h"

#include <QFile>

#include <algorithm>

NativeBackEnd& NativeBackEnd::Get()
{
    static QtBackEnd backEnd;
    return backEnd;
}

std::unique_ptr<NativeApplication> QtBackEnd::MakeApplication(int& argc, char** argv)
{
    return std::make_unique<QtApplication>(argc, argv);
}

std::unique_ptr<NativeWindow> QtBackEnd::MakeWindow()
{
    return std::make_unique<QtWindow>();
}

std::unique_ptr<NativeListBox> QtBackEnd::MakeListBox()
{
    return std::make_unique<QtListBox>();
}

std::unique_ptr<NativeCheckBox> QtBackEnd::MakeCheckBox()
{
    return std::make_unique<QtCheckBox>();
}

std::unique_ptr<NativeButton> QtBackEnd::MakeButton()
{
    return std::make_unique<QtButton>();
}

std::unique_ptr<NativeLabel> QtBackEnd::MakeLabel()
{
    return std::make_unique<QtLabel>();
}

std::unique_ptr<NativeGroupBox> QtBackEnd::MakeGroupBox()
{
    return std::make_unique<QtGroupBox>();
}

std::unique_ptr<NativeBevel> QtBackEnd::MakeBevel()
{
    return std::make_unique<QtBevel>();
}

std::unique_ptr<NativeMenuItem> QtBackEnd::MakeMenuItem()
{
    return std::make_unique<QtMenuItem>();
}

std::unique_ptr<NativeMenuItem> QtBackEnd::MakeMainMenu()
{
    return std::make_unique<QtMenuItem>();
}

std::unique_ptr<NativePopupMenu> QtBackEnd::MakePopupMenu()
{
    return std::make_unique<QtMenuItem>();
}

std::unique_ptr<NativeMessageBox> QtBackEnd::MakeMessageBox()
{
    return std::make_unique<QtMessageBox>();
}

std::string QtBackEnd::ListItemText(const std::string& bytes) const
{
    return ListBoxModel::DisplayText(bytes).toUtf8().toStdString();
}

std::optional<std::string> QtBackEnd::ReadResource(const std::string& path, std::size_t maxBytes) const
{
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read in blocks rather than at once: a read of maxBytes takes that much memory whatever
    // the file holds, and once such a block is freed the C library keeps later large blocks
    // (the list's buffers) in its heap rather than returning them, which raised the peak
    // memory of a window with 100,000 names by a tenth.
    constexpr std::size_t block = 64 * 1024;
    std::string bytes;
    while (bytes.size() < maxBytes) {
        QByteArray read = file.read(static_cast<qint64>(std::min(block, maxBytes - bytes.size())));
        if (read.isEmpty())
            break;
        bytes.append(read.constData(), static_cast<std::size_t>(read.size()));
    }
    return bytes;
}
