#include "game/services/analytics/analytics_manager.h"
#include "game/services/prompts/prompts.h"
#include "game/ui/interface_test.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace {

using PrivacyNotice = InterfaceTest;

struct Recorder final : BaseAnalyticsAdapter {
    void Event(std::string_view newEvent, const std::vector<Json::Member>&) override
    {
        steps += std::string(newEvent) + " ";
    }

    std::string steps;
};

TEST_F(PrivacyNotice, TheAgreeButtonIsGreyUntilTheTickThenLoadsTheFirstStartInTheBackground)
{
    const auto recorder = std::make_shared<Recorder>();
    AnalyticsManager::AddAdapter(recorder);
    const Tracked owner;
    Scenes::OnQueued().Subscribe(&owner, [&](const std::shared_ptr<SceneLoad>& load) {
        recorder->steps += load->name + (load->progress > 0 ? " at once" : " in the background");
    });
    Put(R"(<Object name="Privacy"><PrivacyPolicy toggle="#Consent" buttonAgree="#Agree"/>
        <Use template="Skin/CheckBox" name="Consent" position="-300 0 0" onChange="PrivacyPolicy.ButtonOnOff"/>
        <Use template="Skin/Button" name="Agree" position="200 0 0" icon="check" key="Privacy_Agree"
            onClick="PrivacyPolicy.LoadFirstStartScene"/></Object>)");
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

    Click("Consent");
    Click("Agree");
    EXPECT_EQ(recorder->steps, "PrivacyOpen PrivacyAccept FirstStart in the background");
}

} // namespace
