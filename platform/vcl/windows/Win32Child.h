#pragma once

#include "platform/vcl/native/NativeControl.h"
#include "platform/vcl/values/TColor.h"
#include "platform/vcl/values/TCursor.h"
#include "platform/vcl/windows/Win32Object.h"

#include <string>

class TFont;

// A control's child window: its place in a parent, its font, colours and cursor, its focus
// and tab order, and the subclass procedure through which its kind sees the messages the
// system's control gets. Until it is placed in a parent it lives in the hidden parking
// window. Its place is kept in the component side's pixels and given to the system in the
// screen's.
class Win32Child : public Win32Object {
public:
    ~Win32Child() override;

    void PlaceIn(NativeControl* parent);
    int LeftOf() const { return m_left; }
    int TopOf() const { return m_top; }
    int WidthOf() const { return m_width; }
    int HeightOf() const { return m_height; }
    void PlaceAt(int left, int top, int width, int height);
    void Show(bool visible);
    void Enable(bool enabled);
    void UseFont(const TFont& font);
    void UseColor(TColor color, bool fill);
    void UseCursor(TCursor cursor) { m_cursor = cursor; }
    void WantContextMenu(bool wanted) { m_contextMenu = wanted; }
    bool TakesTab() const;
    bool CanTakeFocus() const;
    bool HasFocus() const;
    void GiveFocus();
    void TabAfter(NativeControl& previous);
    // A screen reader takes a control's name from its window text: a control that shows
    // no text of its own gets the name as its text; the others keep their caption.
    virtual void UseAccessibleName(const std::string&) { }

    HBRUSH BackgroundBrush() const override;

protected:
    Win32Child() = default;

    void Create(const char* className, const std::string& text, DWORD style, DWORD exStyle);
    // Replaces the system's control by a new one of the styles, with the same text, font,
    // place in the parent and in the tab order, and the focus if it had it; the caller moves
    // the content over from the old control, which goes once the message being handled is
    // done. Returns the old control.
    HWND Recreate(DWORD style, DWORD exStyle);

    // A message the system's control is about to get; true, with its result, when the kind
    // handled it instead.
    virtual bool Subclassed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The system control's own handling of a message.
    LRESULT Base(UINT message, WPARAM wParam, LPARAM lParam);
    // Answers a colour request (WM_CTLCOLOR...) from the control with its colours.
    LRESULT ColorRequest(HDC dc) const;

    virtual void ContextMenuRequested(int x, int y) = 0;
    // A list asks for every context menu.
    bool m_alwaysContextMenu { false };
    HFONT m_font { nullptr };
    COLORREF m_textColor { 0 };
    TColor m_color { clBtnFace };

private:
    static LRESULT CALLBACK SubclassProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
    void Subclass();
    void PlaceWindow() const;

    std::string m_className;
    HBRUSH m_brush { nullptr };
    TCursor m_cursor { crDefault };
    int m_left { 0 };
    int m_top { 0 };
    int m_width { 0 };
    int m_height { 0 };
    bool m_fill { true };
    bool m_contextMenu { false };
};
