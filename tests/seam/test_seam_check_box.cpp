#include "platform/rtl/Exception.h"
#include "platform/vcl/controls/TCheckBox.h"
#include "platform/vcl/forms/TForm.h"
#include "tests/seam/SeamUser.h"
#include "tests/support/ErrorRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string ButtonName(TMouseButton button)
{
    switch (button) {
    case mbLeft:
        return "left";
    case mbRight:
        return "right";
    case mbMiddle:
        break;
    }
    return "middle";
}

std::string HeldButtons(TShiftState shift)
{
    std::string held;
    if (shift.Contains(ssLeft))
        held += " +left";
    if (shift.Contains(ssRight))
        held += " +right";
    if (shift.Contains(ssMiddle))
        held += " +middle";
    return held;
}

// A shown form with one check box whose events are written to a log.
class SeamCheckBox : public testing::Test {
protected:
    void SetUp() override
    {
        m_form = std::make_unique<TForm>(nullptr);
        m_form->SetBounds(100, 100, 300, 200);
        box = new TCheckBox(m_form.get());
        box->SetParent(m_form.get());
        box->SetBounds(10, 10, 120, 17);
        box->SetCaption("Hidden");
        box->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState shift, int, int) {
            log.push_back("down " + ButtonName(button) + HeldButtons(shift));
            if (failPress)
                throw Exception("the press failed");
        };
        box->OnClick = [this](TObject*) { log.push_back(box->Checked() ? "click checked" : "click clear"); };
        box->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState shift, int, int) {
            log.push_back("up " + ButtonName(button) + HeldButtons(shift));
        };
        User().ShowForm(*m_form);
    }

    void Click(TMouseButton button, bool releaseAway = false)
    {
        User().Press(*box, button, 5, 5);
        User().Release(*box, button, releaseAway ? box->Width() + 50 : 5, 5);
    }

    ErrorRecorder errors;
    TCheckBox* box { nullptr };
    std::vector<std::string> log;
    bool failPress { false };

private:
    std::unique_ptr<TForm> m_form;
};

}

TEST_F(SeamCheckBox, EachButtonRaisesItsEventsInThePlatformsOrder)
{
    struct Case {
        TMouseButton button;
        bool releaseAway;
        std::vector<std::string> log;
        bool checked;
    };
    const Case cases[] = {
        { mbLeft, false, { "down left +left", "click checked", "up left" }, true },
        { mbLeft, true, { "down left +left", "up left" }, false },
        { mbRight, false, { "down right +right", "up right" }, false },
        { mbMiddle, false, { "down middle +middle", "up middle" }, false },
    };
    for (const Case& c : cases) {
        box->SetChecked(false);
        log.clear();
        Click(c.button, c.releaseAway);
        EXPECT_EQ(log, c.log) << ButtonName(c.button) << (c.releaseAway ? " released away" : "");
        EXPECT_EQ(box->Checked(), c.checked) << ButtonName(c.button);
    }
    EXPECT_TRUE(errors.Boxes().empty());
}

TEST_F(SeamCheckBox, ALeftPressTakesTheFocusAndAClickFlipsBothWays)
{
    Click(mbLeft);
    EXPECT_TRUE(box->Focused());
    Click(mbLeft);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(log.back(), "up left");
    EXPECT_EQ(log[log.size() - 2], "click clear");
}

TEST_F(SeamCheckBox, AFailingPressShowsTheErrorAndCancelsTheRestOfTheClick)
{
    for (TMouseButton button : { mbLeft, mbRight }) {
        failPress = true;
        log.clear();
        Click(button);
        EXPECT_EQ(log, std::vector<std::string> { "down " + ButtonName(button) + " +" + ButtonName(button) });
        EXPECT_FALSE(box->Checked());
    }
    ASSERT_EQ(errors.Boxes().size(), 2u);
    EXPECT_EQ(errors.Boxes()[0].text, "the press failed.");

    // The next press is a press like any other.
    failPress = false;
    log.clear();
    Click(mbLeft);
    EXPECT_EQ(log, (std::vector<std::string> { "down left +left", "click checked", "up left" }));
}

TEST_F(SeamCheckBox, SpaceFlipsAndClicksAndCodeRaisesNothing)
{
    Click(mbLeft);
    log.clear();
    User().PressSpace(*box);
    EXPECT_EQ(log, std::vector<std::string> { "click clear" });
    log.clear();
    box->SetChecked(true);
    box->SetChecked(false);
    EXPECT_TRUE(log.empty());
}
