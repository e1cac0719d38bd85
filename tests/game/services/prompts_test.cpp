#include "game/services/prompts/prompts.h"
#include "game/ui/interface_test.h"
#include "platform/widgets/button.h"

namespace {

using PrivacyNotice = InterfaceTest;

TEST_F(PrivacyNotice, TheAgreeButtonAndItsCaptionAreDimmedUntilTheTick)
{
    Put(R"(<Object name="Privacy"><PrivacyPolicy toggle="#Consent" buttonAgree="#Agree"/>
        <Use template="Skin/CheckBox" name="Consent" position="-300 0 0" onChange="PrivacyPolicy.ButtonOnOff"/>
        <Use template="Skin/Button" name="Agree" position="200 0 0" icon="check" key="Privacy_Agree"/></Object>)");
    const auto caption = [&] { return Named("Agree")->GetInChildren<Label>()->GetColor(); };
    EXPECT_FALSE(Named("Agree")->Get<Button>()->IsInteractable());
    EXPECT_EQ(caption().r, 0.5f);
    EXPECT_EQ(caption().a, 1);
    Click("Consent");
    EXPECT_TRUE(Named("Agree")->Get<Button>()->IsInteractable());
    EXPECT_EQ(caption().r, 1);
    Click("Consent");
    EXPECT_EQ(caption().g, 0.5f);
}

} // namespace
