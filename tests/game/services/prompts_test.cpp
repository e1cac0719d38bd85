/*
 * Clicks through the privacy notice with the mouse, as a player does, and checks that the agree
 * button follows the consent tick. Analytics events and queued scene loads are written to one
 * string, so the last comparison fixes their order too: the acceptance is reported before the next
 * scene is queued.
 */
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
    // Keeps the name and drops the parameters; the space after it separates one event from the
    // next.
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
    LoadScene("PrivacyPolicy");
    RunFor(1); // the notice has popped in
    const Tracked owner;
    Scenes::OnQueued().Subscribe(&owner, [&](const std::shared_ptr<SceneLoad>& load) {
        // A load that already has progress when it is queued counts as "at once", and one still at
        // zero as "in the background".
        recorder->steps += load->name + (load->progress > 0 ? " at once" : " in the background");
    });
    const auto find = [](std::string_view name) { return SceneObject::Find("Privacy")->FindDescendant(name); };
    const Ref<SceneObject> agree = find("Agree");
    // Being interactable says nothing of the colours, so the button's picture and its text are
    // compared as a pair after each change.
    const auto looks = [&] {
        return std::pair{agree->Get<Sprite>()->GetColor(), agree->GetInChildren<Label>()->GetColor()};
    };
    const Color grey = Colors::gray, white = Colors::white;
    EXPECT_FALSE(agree->Get<Button>()->IsInteractable());
    EXPECT_EQ(looks(), std::pair(grey, grey));
    mouse.Click(find("Consent"));
    EXPECT_TRUE(agree->Get<Button>()->IsInteractable());
    EXPECT_EQ(looks(), std::pair(white, white));
    // The second click takes the tick away again, and the button must go back with it.
    mouse.Click(find("Consent"));
    EXPECT_FALSE(agree->Get<Button>()->IsInteractable());
    EXPECT_EQ(looks(), std::pair(grey, grey));
    mouse.Click(agree);
    EXPECT_EQ(recorder->steps, "PrivacyOpen ") << "an agree button that is not ticked cannot be pressed";

    mouse.Click(find("Consent"));
    mouse.Click(agree);
    EXPECT_EQ(recorder->steps, "PrivacyOpen PrivacyAccept FirstStart in the background");
}

} // namespace
