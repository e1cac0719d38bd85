#include "game/services/prompts/prompts.h"
#include "game/ui/interface_test.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace {

using PrivacyNotice = InterfaceTest;

TEST_F(PrivacyNotice, TheAgreeButtonsSpriteAndCaptionAreGreyUntilTheTick)
{
    Put(R"(<Object name="Privacy"><PrivacyPolicy toggle="#Consent" buttonAgree="#Agree"/>
        <Use template="Skin/CheckBox" name="Consent" position="-300 0 0" onChange="PrivacyPolicy.ButtonOnOff"/>
        <Use template="Skin/Button" name="Agree" position="200 0 0" icon="check" key="Privacy_Agree"/></Object>)");
    const Ref<SceneObject> agree = Named("Agree");
    const auto looks = [&] {
        return std::pair{agree->Get<Sprite>()->GetColor(), agree->GetInChildren<Label>()->GetColor()};
    };
    const Color grey = Colors::gray, white = Colors::white;
    EXPECT_FALSE(agree->Get<Button>()->IsInteractable());
    EXPECT_EQ(looks(), std::pair(grey, grey));
    Click("Consent");
    EXPECT_TRUE(agree->Get<Button>()->IsInteractable());
    EXPECT_EQ(looks(), std::pair(white, white));
    Click("Consent");
    EXPECT_FALSE(agree->Get<Button>()->IsInteractable());
    EXPECT_EQ(looks(), std::pair(grey, grey));
}

} // namespace
