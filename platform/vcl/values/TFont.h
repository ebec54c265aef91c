#pragma once

#include "platform/rtl/TObject.h"
#include "platform/vcl/values/TColor.h"
#include "platform/vcl/values/TSet.h"

#include <cstdint>
#include <functional>
#include <string>

class PropertyList;

enum TFontStyle {
    fsBold,
    fsItalic,
    fsUnderline,
    fsStrikeOut,
};

using TFontStyles = TSet<TFontStyle>;

// The character set a font asks for; kept for the stored forms, the text itself is Unicode.
using TFontCharset = std::uint8_t;

constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset OEM_CHARSET = 255;

// A control's font. Height is in pixels at 96 dpi: a negative height is the size of the
// characters themselves (-11 is 11 pixels, 8 points), a positive one the height of the
// character cell. Size is the same in points.
class TFont : public TObject {
public:
    TFont() = default;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name);
    int Height() const { return m_height; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int size);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return m_charset; }
    void SetCharset(TFontCharset charset);

    // Takes every setting of the other font, with one change notification.
    void Assign(const TFont& other);

    // What a stored form may set on a font, under its control's "Font." prefix.
    static const PropertyList& StoredProperties();

    std::function<void()> OnChange;

private:
    void Changed();

    std::string m_name { "MS Sans Serif" };
    int m_height { -11 };
    TFontStyles m_style;
    TColor m_color { clWindowText };
    TFontCharset m_charset { DEFAULT_CHARSET };
};
