/*
 * Plays the garage tutorial by clicking at the places of its buttons on the screen. Enter stores a
 * tutorial state and builds a garage holding just those buttons, and the tutorial then lifts the
 * button of the current step onto its own panel. Clicks go to whatever is topmost, so a button
 * that is not lifted gets none. The stored state carries the progress, and configuration and
 * network must be set before the steps that depend on them.
 */
#include "game/builder/sync_build_modules.h"
#include "game/shop/currency.h"
#include "game/story/garage/training_in_garage.h"
#include "game/story/training.h"
#include "platform/sdk/device.h"
#include "platform/widgets/root.h"
#include "support/online_game_test.h"

namespace {

using enum ButtonForTraining::Type;

/// A garage of nothing but the tutorial's buttons, in a row.
class GarageTutorial : public OnlineGameTest {
protected:
    void Enter(TrainingState state)
    {
        // The state is stored before the scene is built, because the tutorial picks its step from
        // it when it starts.
        Training::SetBasicsState(state);
        LoadEmptyScene("GaragePlayer");
        root = BuildFromXml(R"(<Use template="Skin/Root"><TrainingInGarage/>
            <Use template="Skin/Strip" name="Row" size="1200 72" anchor="bottom">
              <Repeat each="TO_FIGHT, TO_SHOP, UPGRADE_SHOP_ITEM, START_ITEM_UPGRADE, TO_ENERGY_SHOP, CRAFT_MODELS_UI,
                            CRAFT_SECOND_TAB, CRAFT_TO_BANK" as="type">
                <Use template="Skin/Button" name="$type" size="100 60"><ButtonForTraining type="$type"/></Use>
              </Repeat>
            </Use>
            <Object name="Extra"><TutorialHider/></Object></Use>)");
        RunFor(0.5f);
    }

    // Works from the world position, so it finds a button both in its row and while it is lifted.
    Vec2 PlaceOf(ButtonForTraining::Type type) const
    {
        return root->Get<InterfaceRoot>()->WorldToScreen(ButtonForTraining::Find(type)->Object().Position());
    }

    /// Clicks whatever is on top at the button's place.
    void ClickAt(ButtonForTraining::Type type, float thenWait = 0.2f)
    {
        // A hit test is used and not a direct click on the button, so a covered button is not
        // pressed by mistake.
        Pointers::SendClick(Pointers::HitTest(PlaceOf(type)));
        RunFor(thenWait);
    }

    // Goes through the craft steps in their order. After each of the first two buttons it waits,
    // then clicks at the place of TO_FIGHT, where the click lands on whatever covers that button.
    void PlayCraftTutorial()
    {
        TrainingInGarage::StartCraftTraining();
        Step(2);
        for (const auto type : {CRAFT_MODELS_UI, CRAFT_SECOND_TAB}) {
            ClickAt(type, 3.5f);
            ClickAt(TO_FIGHT);
        }
        ClickAt(CRAFT_TO_BANK);
    }

    Ref<SceneObject> root;
};

TEST_F(GarageTutorial, TheStoredStateAndTheConfigurationChooseTheStep)
{
    using enum TrainingState;
    // An empty name in the last column means that no tutorial runs. GO_BATTLE with the battle
    // skipped moves on to GO_UPGRADE_N_BANK and lifts TO_SHOP; with both parts skipped it ends at
    // BASICS_DONE.
    const struct {
        TrainingState stored;
        const char *skipBattle, *skipGarage;
        TrainingState after;
        std::string lifted;
    } cases[] = {
        {STARTED, "0", "0", GO_BATTLE, "TO_FIGHT"},
        {GO_UPGRADE_N_BANK, "0", "0", GO_UPGRADE_N_BANK, "TO_SHOP"},
        {GO_BATTLE, "1", "0", GO_UPGRADE_N_BANK, "TO_SHOP"},
        {GO_BATTLE, "1", "1", BASICS_DONE, ""},
        {CRAFT_DONE, "1", "1", CRAFT_DONE, ""},
    };
    for (const auto& [stored, skipBattle, skipGarage, after, lifted] : cases) {
        SetConfig("SkipTutorialBattle_", skipBattle);
        SetConfig("SkipTutorialGarage_", skipGarage);
        Enter(stored);
        EXPECT_EQ(Training::BasicsState(), after);
        ASSERT_EQ(Training::BasicTrainingInProgress(), !lifted.empty());
        if (!lifted.empty()) {
            EXPECT_TRUE(PanelGarageTraining::instance->Object().FindChild(lifted));
        }
        // The extra object follows the state stored on entry, not the one after skipping. In the
        // fourth row the basics end at once, yet it stays hidden for this visit.
        EXPECT_EQ(root->FindChild("Extra")->IsActive(), stored >= BASICS_DONE);
    }
}

TEST_F(GarageTutorial, OnlyTheLiftedButtonCanBePressedAndItKeepsItsPlace)
{
    Enter(TrainingState::GO_UPGRADE_N_BANK);
    // Both places are noted before the first click, to show that lifting a button and putting it
    // back shifts neither it nor its neighbours in the row.
    const Vec2 shop = PlaceOf(TO_SHOP), upgrade = PlaceOf(UPGRADE_SHOP_ITEM);
    ClickAt(START_ITEM_UPGRADE);
    EXPECT_FALSE(ButtonForTraining::Find(START_ITEM_UPGRADE)->clicked());

    ClickAt(TO_SHOP);
    EXPECT_EQ(PlaceOf(TO_SHOP), shop);
    EXPECT_EQ(PlaceOf(UPGRADE_SHOP_ITEM), upgrade);
    EXPECT_EQ(ButtonForTraining::GetButton(TO_SHOP)->Object().Parent()->Name(), "Row") << "it is lifted only once";
    ClickAt(UPGRADE_SHOP_ITEM);
    ClickAt(START_ITEM_UPGRADE, 3.5f);
    EXPECT_EQ(Training::BasicsState(), TrainingState::BASICS_DONE);
    EXPECT_TRUE(Training::BasicTrainingInProgress()) << "the bank is still to come";
    ClickAt(TO_ENERGY_SHOP, 0.5f);
    EXPECT_FALSE(Training::BasicTrainingInProgress());
    // Eight is the number of types in the row's Repeat, so every lifted button has come back and
    // nothing was left in its place.
    EXPECT_EQ(root->FindChild("Row")->ChildCount(), 8);
}

TEST_F(GarageTutorial, TheCraftTutorialPaysItsModulesOrIsOfferedAgain)
{
    SetConfig("StartBuildModules_", "25");
    // The modules are loaded before the balance is read, so the later difference is the tutorial's
    // reward alone.
    Finish(MapCraft::SyncBuildModules::LoadData());
    const int before = Currency::Modules.GetUserBalance();
    Enter(TrainingState::BASICS_DONE);
    // Without a network the steps can still be played, but the state stays at BASICS_DONE, and so
    // the tutorial can be played again.
    Device::SetNetworkReachable(false);
    PlayCraftTutorial();
    EXPECT_FALSE(PanelGarageTraining::instance);
    EXPECT_EQ(Training::BasicsState(), TrainingState::BASICS_DONE);

    Device::SetNetworkReachable(true);
    Enter(TrainingState::BASICS_DONE);
    PlayCraftTutorial();
    // The balance is compared with the one from before both runs, so this also shows that the
    // offline run paid nothing.
    EXPECT_EQ(Currency::Modules.GetUserBalance(), before + 25);
    EXPECT_EQ(Training::BasicsState(), TrainingState::CRAFT_DONE);
    ClickAt(TO_FIGHT);
    EXPECT_FALSE(PanelGarageTraining::instance);
}

} // namespace
