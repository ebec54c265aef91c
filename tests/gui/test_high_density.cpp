#include "tests/support/MainWindowFixture.h"

#include "about_window/Unit2.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

// The names in the list at a screen density, measured by the pixels drawn: --scale=N sets
// Qt's scale factor (QT_SCALE_FACTOR), --dpi=N gives the one screen that many dots per inch
// (as a screen of 144 or 192 dpi is seen under X11); both are read when the application
// object is made.

namespace {

double scale = 1.0;

class HighDensity : public MainWindowFixture {
protected:
    // The image of a row as the screen shows it, in device pixels.
    QImage RowImage(int row) const
    {
        QAbstractItemView* view = ListView();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        const QPixmap shot = view->viewport()->grab(rect);
        return shot.toImage();
    }
};

// The runs of columns without ink between the first and the last inked column: the gaps
// between a word's letters. A column has ink where a pixel is at least half as dark as
// the text against the background.
std::vector<int> GapsBetweenLetters(const QImage& image)
{
    const int background = qGray(image.pixel(0, 0));
    std::vector<bool> ink(static_cast<size_t>(image.width()), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (background - qGray(image.pixel(x, y)) > background / 2)
                ink[static_cast<size_t>(x)] = true;
        }
    }
    std::vector<int> gaps;
    int run = 0;
    bool started = false;
    for (bool column : ink) {
        if (column) {
            if (started && run > 0)
                gaps.push_back(run);
            started = true;
            run = 0;
        } else if (started) {
            ++run;
        }
    }
    return gaps;
}

std::set<QRgb> Colours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

TEST_F(HighDensity, NoGapInsideANameIsAsWideAsASpace)
{
    const char* names[] = { "rawbyte.txt", "will", "E-mail", "document.doc", "millimetre" };
    for (const char* name : names)
        m_folder.File(name);
    Open();
    // The focus rectangle of the current row is no part of a name.
    m_form->CheckBox7->SetFocus();
    ASSERT_DOUBLE_EQ(Window()->devicePixelRatioF(), scale);
    const double space = QFontMetricsF(ListView()->font()).horizontalAdvance(QChar(u' ')) * scale;
    for (const char* name : names) {
        const QImage row = RowImage(RowOf(name));
        ASSERT_EQ(row.devicePixelRatio(), scale);
        const std::vector<int> gaps = GapsBetweenLetters(row);
        ASSERT_FALSE(gaps.empty()) << name;
        const int widest = *std::max_element(gaps.begin(), gaps.end());
        // At 96 dpi two letters of a word are at most 2 pixels apart and a space is 3
        // pixels wide; at any density the letters keep that spacing, in proportion.
        EXPECT_LT(widest, space) << name << " at scale " << scale;
        EXPECT_LE(widest, std::ceil(2 * scale)) << name << " at scale " << scale;
        if (scale == 1.0) {
            // The crisp face of 96 dpi: whole pixels of the text colour on the list's white.
            EXPECT_EQ(Colours(row), (std::set<QRgb> { qRgb(0, 0, 0), qRgb(255, 255, 255) })) << name;
        }
    }
}

// The OK button's glyph is pixel art: at any density it is drawn with the colours of its
// own pixels alone, each pixel a block of the screen's, never blended with its neighbours.
TEST_F(HighDensity, TheOkGlyphKeepsItsPixelsSharp)
{
    Open();
    auto* ok = static_cast<QPushButton*>(WidgetOf(*Form2->BitBtn1));
    const QImage source(":/resources/bbok.png");
    ASSERT_EQ(source.size(), QSize(18, 18));
    const QImage drawn = ok->icon().pixmap(ok->iconSize(), scale).toImage();
    EXPECT_EQ(drawn.size(), QSize(18, 18) * scale);
    std::set<QRgb> allowed = Colours(source.convertToFormat(QImage::Format_ARGB32));
    for (QRgb colour : Colours(drawn.convertToFormat(QImage::Format_ARGB32)))
        EXPECT_TRUE(allowed.count(colour)) << std::hex << colour << " at scale " << scale;
}

}

int main(int argc, char** argv)
{
    TempFolder screens;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0) {
            scale = std::atof(argv[i] + 8);
            setenv("QT_SCALE_FACTOR", argv[i] + 8, 1);
        } else if (std::strncmp(argv[i], "--dpi=", 6) == 0) {
            const int dpi = std::atoi(argv[i] + 6);
            scale = dpi / 96.0;
            const std::string config = screens.File("screens.json",
                R"({ "screens": [ { "name": "dense", "x": 0, "y": 0, "width": 1920, "height": 1200, "logicalDpi": )"
                    + std::to_string(dpi) + R"(, "logicalBaseDpi": 96, "dpr": 1 } ] })");
            setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
        }
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
