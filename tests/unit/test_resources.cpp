// The pictures compiled into the program, read back the way the windows read them.
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// QIcon and QPixmap need a GUI application; CTest runs this under the offscreen platform.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = new QGuiApplication(argc_, argv_); }
    void TearDown() override { delete app_; }

private:
    int argc_ = 1;
    char name_[16] = "test_resources";
    char* argv_[2] = { name_, nullptr };
    QGuiApplication* app_ = nullptr;
};

const auto* const gui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

bool isGrey(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

TEST(Resources, MainIconIsOneImageOf32By32WithATransparentBackground)
{
    QImageReader reader(":/resources/mainicon.ico");
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.imageCount(), 1);
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);

    const QIcon icon(":/resources/mainicon.ico");
    EXPECT_EQ(icon.availableSizes(), QList<QSize> { QSize(32, 32) });
}

TEST(Resources, OkGlyphHasAGreyedTwinCoveringTheSameMark)
{
    const QImage normal(":/resources/bbok.png");
    const QImage disabled(":/resources/bbok_disabled.png");
    ASSERT_EQ(normal.size(), QSize(18, 18));
    ASSERT_EQ(disabled.size(), QSize(18, 18));

    bool coloured = false;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            const QRgb mark = normal.pixel(x, y);
            const QRgb greyed = disabled.pixel(x, y);
            coloured = coloured || (qAlpha(mark) != 0 && !isGrey(mark));
            if (qAlpha(mark) != 0) {
                EXPECT_NE(qAlpha(greyed), 0) << "at " << x << "," << y;
            }
            if (qAlpha(greyed) != 0) {
                EXPECT_TRUE(isGrey(greyed)) << "at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(coloured);

    QIcon icon;
    icon.addFile(":/resources/bbok.png", QSize(), QIcon::Normal);
    icon.addFile(":/resources/bbok_disabled.png", QSize(), QIcon::Disabled);
    EXPECT_EQ(icon.pixmap(QSize(18, 18), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32),
        disabled.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
