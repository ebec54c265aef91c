#include "platform/vcl/values/TFont.h"

#include "platform/vcl/values/PropertyList.h"

namespace {

// value * numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator)
{
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

constexpr int PixelsPerInch = 96;

}

void TFont::SetName(const std::string& name)
{
    m_name = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    m_height = height;
    Changed();
}

int TFont::Size() const
{
    return -MulDiv(m_height, 72, PixelsPerInch);
}

void TFont::SetSize(int size)
{
    SetHeight(-MulDiv(size, PixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles style)
{
    m_style = style;
    Changed();
}

void TFont::SetColor(TColor color)
{
    m_color = color;
    Changed();
}

void TFont::SetCharset(TFontCharset charset)
{
    m_charset = charset;
    Changed();
}

void TFont::Assign(const TFont& other)
{
    m_name = other.m_name;
    m_height = other.m_height;
    m_style = other.m_style;
    m_color = other.m_color;
    m_charset = other.m_charset;
    Changed();
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

const PropertyList& TFont::StoredProperties()
{
    static const PropertyList properties = PropertyList()
                                               .String("Name", &TFont::SetName)
                                               .Integer("Height", &TFont::SetHeight)
                                               .Integer("Size", &TFont::SetSize)
                                               .Integer("Color", &TFont::SetColor, ColorNames(), std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::uint32_t>::max())
                                               .Integer("Charset", &TFont::SetCharset,
                                                   { { "ANSI_CHARSET", 0 }, { "DEFAULT_CHARSET", 1 }, { "SYMBOL_CHARSET", 2 }, { "MAC_CHARSET", 77 },
                                                       { "SHIFTJIS_CHARSET", 128 }, { "HANGEUL_CHARSET", 129 }, { "JOHAB_CHARSET", 130 },
                                                       { "GB2312_CHARSET", 134 }, { "CHINESEBIG5_CHARSET", 136 }, { "GREEK_CHARSET", 161 },
                                                       { "TURKISH_CHARSET", 162 }, { "VIETNAMESE_CHARSET", 163 }, { "HEBREW_CHARSET", 177 },
                                                       { "ARABIC_CHARSET", 178 }, { "BALTIC_CHARSET", 186 }, { "RUSSIAN_CHARSET", 204 },
                                                       { "THAI_CHARSET", 222 }, { "EASTEUROPE_CHARSET", 238 }, { "OEM_CHARSET", 255 } },
                                                   0, 255)
                                               .Set("Style", &TFont::SetStyle,
                                                   { { "fsBold", fsBold }, { "fsItalic", fsItalic }, { "fsUnderline", fsUnderline }, { "fsStrikeOut", fsStrikeOut } });
    return properties;
}
