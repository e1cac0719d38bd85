/*
 * Drives the portal's sign-in panel through its button handlers and reads the outcome from the
 * login step's state, the panel's windows and the error windows in the scene. The fixture runs the
 * login step and lets a frame pass before it looks for the panel. The last test needs no sign-in
 * and only places a garage's chest button.
 */
#include "game/core/start/login_steps.h"
#include "game/services/portal/zelm_auth_panel.h"
#include "platform/widgets/label.h"
#include "platform/widgets/ui_input1.h"
#include "support/game_test.h"

namespace {

using GameStartStep::ZelmInitStep;

/// The portal's panel on a start screen, with no server to answer.
class PortalSignIn : public GameTest {
protected:
    // A constructor cannot hold a fatal assertion, so the tests that use the panel begin with
    // ASSERT_TRUE on it.
    PortalSignIn()
    {
        step->ProcessStep();
        Step();
        panel = SceneObject::FindComponent<ZelmAuthPanel>();
    }

    // Collects the texts of the error windows present now. The tests do not close them, so the
    // list grows from check to check and back() is read as the newest.
    static std::vector<std::string> Errors()
    {
        std::vector<std::string> texts;
        for (const Ref<ZelmErrorWindowController>& window : SceneObject::FindComponents<ZelmErrorWindowController>())
            texts.push_back(window->ErrorText->Text());
        return texts;
    }

    static void Fill(const Ref<UIInput1>& input, const std::string& text) { input->SetValue(text); }

    Ref<SceneObject> uiRoot = SceneObject::Create("UI Root");
    std::unique_ptr<ZelmInitStep> step = std::make_unique<ZelmInitStep>();
    Ref<ZelmAuthPanel> panel;
};

TEST_F(PortalSignIn, AGuestGoesOnAtOnce)
{
    ASSERT_TRUE(panel);
    EXPECT_EQ(step->State, ZelmInitStep::IN_PROGRESS);
    panel->OnGuestClick();
    EXPECT_EQ(step->State, ZelmInitStep::SUCCESS);
    EXPECT_FALSE(panel->Object().IsActive());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PortalSignIn, FormsAreCheckedBeforeSendingAndAnUnansweredCallIsAnError)
{
    ASSERT_TRUE(panel);
    panel->OnCreateClick();
    EXPECT_TRUE(panel->_windowCreate->IsActive());
    EXPECT_FALSE(panel->_windowStart->IsActive());
    // The name is long enough here, which leaves the differing passwords as the one reason to
    // refuse.
    Fill(panel->_inputCreateName, "bobby");
    Fill(panel->_inputCreatePass, "secret1");
    Fill(panel->_inputCreateConfirmPass, "secret2");
    panel->OnCreateOkClick();
    Step(2);
    EXPECT_EQ(Errors(), std::vector<std::string>{"The two passwords differ."});

    Fill(panel->_inputCreateName, "bo");
    // The password field still holds "secret1" from the first attempt, so the two now match and
    // only the two-letter name is left to refuse.
    Fill(panel->_inputCreateConfirmPass, "secret1");
    panel->OnCreateOkClick();
    Step(2);
    EXPECT_EQ(Errors().back(), "The name is too short.");

    // No server is known here, so the call cannot be sent.
    panel->OnLoginClick();
    Fill(panel->_inputAuthName, "bobby");
    Fill(panel->_inputAuthPass, "secret1");
    panel->OnLoginOkClick();
    Step(2);
    EXPECT_EQ(Errors().back(), "Something went wrong. Please try again.");
    EXPECT_EQ(Errors().size(), 3u) << "each error has its window";
    // A failed call ends neither the step nor the form: the login window stays open and the player
    // can try again.
    EXPECT_EQ(step->State, ZelmInitStep::IN_PROGRESS);
    EXPECT_TRUE(panel->_windowLogin->IsActive());
    EXPECT_EQ(panel->_inputAuthName->Value(), "bobby") << "the form keeps what was typed";
}

TEST_F(PortalSignIn, ThePortalsGarageMovesTheChestButtons)
{
    const Ref<ZelmGarage> garage = SceneObject::Create("Garage")->Add<ZelmGarage>();
    garage->anchorBottomLeft = SceneObject::Create("BottomLeft");
    // The chest starts as the garage's child. SetPositions has to move it under the anchor first,
    // because BattleChestPlace is a local position and counts from whatever the parent is.
    garage->battleChest = SceneObject::Create("Battle", &garage->Object());
    garage->BattleChestPlace = {90, 60, 0};
    garage->SetPositions();
    EXPECT_TRUE(garage->battleChest->Parent() == garage->anchorBottomLeft);
    EXPECT_EQ(garage->battleChest->LocalPosition(), Vec3(90, 60, 0));
}

} // namespace
