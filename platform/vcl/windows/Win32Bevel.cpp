#include "platform/vcl/windows/Win32Bevel.h"

Win32Bevel::Win32Bevel()
{
    Create("STATIC", "", SS_OWNERDRAW, 0);
}

void Win32Bevel::SetRaised(bool raised)
{
    m_raised = raised;
    InvalidateRect(m_handle, nullptr, TRUE);
}

bool Win32Bevel::Reflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (message != WM_DRAWITEM)
        return false;
    const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    RECT box = item.rcItem;
    FillRect(item.hDC, &box, BackgroundBrush());
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    HBRUSH topLeft = m_raised ? highlight : shadow;
    HBRUSH bottomRight = m_raised ? shadow : highlight;
    RECT top { box.left, box.top, box.right, box.top + 1 };
    RECT left { box.left, box.top, box.left + 1, box.bottom };
    RECT bottom { box.left, box.bottom - 1, box.right, box.bottom };
    RECT right { box.right - 1, box.top, box.right, box.bottom };
    FillRect(item.hDC, &bottom, bottomRight);
    FillRect(item.hDC, &right, bottomRight);
    FillRect(item.hDC, &top, topLeft);
    FillRect(item.hDC, &left, topLeft);
    result = TRUE;
    return true;
}
