#include "platform/vcl/controls/TFont.h"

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
