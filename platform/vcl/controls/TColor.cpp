#include "platform/vcl/controls/TColor.h"

const std::vector<std::pair<std::string, std::int64_t>>& ColorNames()
{
    static const std::vector<std::pair<std::string, std::int64_t>> names {
        { "clScrollBar", clScrollBar }, { "clBackground", clBackground }, { "clActiveCaption", clActiveCaption },
        { "clInactiveCaption", clInactiveCaption }, { "clMenu", clMenu }, { "clWindow", clWindow },
        { "clWindowFrame", clWindowFrame }, { "clMenuText", clMenuText }, { "clWindowText", clWindowText },
        { "clCaptionText", clCaptionText }, { "clActiveBorder", clActiveBorder },
        { "clInactiveBorder", clInactiveBorder }, { "clAppWorkSpace", clAppWorkSpace },
        { "clHighlight", clHighlight }, { "clHighlightText", clHighlightText }, { "clBtnFace", clBtnFace },
        { "clBtnShadow", clBtnShadow }, { "clGrayText", clGrayText }, { "clBtnText", clBtnText },
        { "clInactiveCaptionText", clInactiveCaptionText }, { "clBtnHighlight", clBtnHighlight },
        { "cl3DDkShadow", cl3DDkShadow }, { "cl3DLight", cl3DLight }, { "clInfoText", clInfoText },
        { "clInfoBk", clInfoBk }, { "clHotLight", clHotLight },
        { "clGradientActiveCaption", clGradientActiveCaption },
        { "clGradientInactiveCaption", clGradientInactiveCaption }, { "clMenuHighlight", clMenuHighlight },
        { "clMenuBar", clMenuBar }, { "clBlack", clBlack }, { "clMaroon", clMaroon }, { "clGreen", clGreen },
        { "clOlive", clOlive }, { "clNavy", clNavy }, { "clPurple", clPurple }, { "clTeal", clTeal },
        { "clGray", clGray }, { "clSilver", clSilver }, { "clRed", clRed }, { "clLime", clLime },
        { "clYellow", clYellow }, { "clBlue", clBlue }, { "clFuchsia", clFuchsia }, { "clAqua", clAqua },
        { "clWhite", clWhite }, { "clNone", clNone }, { "clDefault", clDefault },
    };
    return names;
}
