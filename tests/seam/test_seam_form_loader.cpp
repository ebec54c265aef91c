#include "platform/vcl/controls/TCheckBox.h"
#include "platform/vcl/controls/TLabel.h"
#include "platform/vcl/forms/FormLoader.h"
#include "platform/vcl/forms/TForm.h"
#include "platform/vcl/reader/EFormError.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TSeamForm : public TForm {
public:
    TSeamForm(TComponent* owner, const std::string& body)
        : TForm(owner)
    {
        DeclareField("Label1", Label1);
        DeclareField("Box1", Box1);
        DeclareHandler("Click", TNotifyEvent([](TObject*) {}));
        FormLoader::LoadFormText(*this, "object Seam: TSeamForm\n" + body + "end\n", "Seam.dfm");
    }

    TLabel* Label1 { nullptr };
    TCheckBox* Box1 { nullptr };
};

const std::string Box = "  object Box1: TCheckBox\n  end\n";

std::string LoadError(const std::string& body)
{
    try {
        TSeamForm form(nullptr, body);
    } catch (const EFormError& error) {
        return error.Message();
    }
    return "loaded";
}

class SeamFormLoader : public testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

}

TEST_F(SeamFormLoader, TakesTheColourAndCursorNamesOfTheProgramsForms)
{
    TSeamForm form(nullptr,
        "  Color = clBtnFace\n  Font.Color = clWindowText\n"
        "  object Label1: TLabel\n    Cursor = crHandPoint\n    Color = clWindow\n    Font.Color = clHotLight\n  end\n"
            + Box);
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(form.Font()->Color(), clWindowText);
    EXPECT_EQ(form.Label1->Cursor(), crHandPoint);
    EXPECT_EQ(form.Label1->Color(), clWindow);
    EXPECT_EQ(form.Label1->Font()->Color(), clHotLight);
    for (const char* name : { "clMaroon", "clNavy", "clRed", "clBlue" })
        EXPECT_EQ(LoadError(std::string("  Font.Color = ") + name + "\n  object Label1: TLabel\n  end\n" + Box), "loaded") << name;
}

TEST_F(SeamFormLoader, RefusesWhatNoStoredFormOfTheProgramNamesWithItsLine)
{
    struct Case {
        std::string body;
        std::string message;
    };
    const std::string label = "  object Label1: TLabel\n";
    const Case cases[] = {
        { label + "    Color = clFuchsia\n  end\n" + Box, "Seam.dfm:3: clFuchsia is no value of Color" },
        { label + "    Font.Color = clInfoText\n  end\n" + Box, "Seam.dfm:3: clInfoText is no value of Font.Color" },
        { label + "    Cursor = crHourGlass\n  end\n" + Box, "Seam.dfm:3: crHourGlass is no value of Cursor" },
        { label + "  end\n  object Box1: TCheckBox\n    Checked = Maybe\n  end\n", "Seam.dfm:5: Maybe is no value of Checked" },
        { label + "  end\n  object Box1: TCheckBox\n    OnClick = Press\n  end\n", "Seam.dfm:5: the form has no handler Press" },
        { label + "  end\n  object Box1: TRadioButton\n  end\n", "Seam.dfm:4: unknown class TRadioButton" },
        { label + "    Alignment = taCenter\n  end\n" + Box, "Seam.dfm:3: unknown property Alignment of TLabel" },
        { label + "  end\n", "Seam.dfm:1: no component of the form text fills the field Box1" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadError(c.body), c.message) << c.body;
}

TEST_F(SeamFormLoader, RefusesAFormTextThatCannotBeRead)
{
    TForm form(nullptr);
    try {
        FormLoader::LoadForm(form, "/nonexistent/Missing.dfm");
        ADD_FAILURE() << "loaded";
    } catch (const EFormError& error) {
        EXPECT_EQ(error.Message(), "Missing.dfm: cannot read the form text at /nonexistent/Missing.dfm");
    }
}
