/*
 * Runs the garage tutorial as routines that lift a button, wait for its click and go on to the
 * next step. OnStart applies the config flags that skip parts, then spawns the panel and starts
 * either the battle walk or the shop walk, depending on the stored state. The craft walk is
 * started separately through the static StartCraftTraining. All three walks use the same panel
 * member and its resting shade colour, so SpawnTrainingPanel has to run before them. Progress is
 * kept through Training::SetBasicsState, which decides where the next visit begins.
 */
#include "game/story/garage/training_in_garage.h"

#include "game/core/config/config_readers.h"
#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "game/player_data/items/user_consumables.h"
#include "game/rewards/prize.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/add_to_player.h"
#include "game/shop/shop_character.h"
#include "game/story/presentation/scenery.h"
#include "game/story/training.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/widgets/blinking.h"
#include "platform/widgets/root.h"

namespace {

using enum ButtonForTraining::Type;

// The shade stays active at this colour, so it still takes the clicks while the player can see
// what lies under it.
constexpr Color faintShade = Colors::black.WithAlpha(0.1f);

/// Waits for the button to be there, and lifts it.
Routine Lift(ButtonForTraining::Type type)
{
    // The test does the lifting itself, through GetButton. A button clicked earlier also ends the
    // wait, but is not lifted.
    co_await Until([type] { return static_cast<bool>(ButtonForTraining::GetButton(type)); });
}

/// A button may go with its menu in the very frame of the click.
Routine LiftUntilClicked(ButtonForTraining::Type type)
{
    co_await Lift(type);
    const Ref<ButtonForTraining> button = ButtonForTraining::Find(type);
    // A destroyed button counts as clicked. One that an earlier Lift has already raised passes the
    // first wait at once, so only the click is awaited.
    co_await Until([button] { return !button || button->clicked(); });
}

// Callers clear nextStep beforehand, since a click only ever sets it. A click made after that
// reset but before this call ends the wait at once.
Routine UntilBackgroundClick(Ref<PanelGarageTraining> panel)
{
    panel->continueHint->SetActive(true);
    co_await Until([panel] { return panel->nextStep; });
    panel->continueHint->SetActive(false);
}

std::vector<Ref<SceneObject>> HideShopCharacters()
{
    std::vector<Ref<SceneObject>> hidden;
    for (const Ref<ShopCharacter>& character : SceneObject::FindComponents<ShopCharacter>())
        hidden.emplace_back(&character->Object());
    SetAllActive(hidden, false);
    return hidden;
}

} // namespace

void TrainingInGarage::OnStart()
{
    _instance = this;
    if (Training::BasicTrainingInProgress())
        AnalyticsManager::Event("FirstTimeStart");
    // The comparisons rely on TrainingState being declared in order of progress, and they keep a
    // flag from moving the state back. With both flags set, the state ends at BASICS_DONE and no
    // walk starts.
    if (PropManager::GetConfigBool("SkipTutorialBattle_") && Training::BasicsState() < TrainingState::GO_UPGRADE_N_BANK)
        Training::SetBasicsState(TrainingState::GO_UPGRADE_N_BANK);
    if (PropManager::GetConfigBool("SkipTutorialGarage_") && Training::BasicsState() < TrainingState::BASICS_DONE)
        TrainingDone();

    const TrainingState state = Training::BasicsState();
    if (state >= TrainingState::BASICS_DONE)
        return;
    SpawnTrainingPanel();
    // Any other unfinished state starts the battle walk, so a player who left during GO_BATTLE is
    // led through it again.
    Run(state == TrainingState::GO_UPGRADE_N_BANK ? TrainingShop() : TrainingBattle());
}

void TrainingInGarage::TrainingDone()
{
    UserConsumableData::ConsumableInTrainingFinish();
    Training::SetBasicsState(TrainingState::BASICS_DONE);
    ModeController::isTraining = false;
    AnalyticsManager::Event("TRAINING_COMPLETE");
}

void TrainingInGarage::SpawnTrainingPanel()
{
    Ref<SceneObject> root = SceneObject::Find("UI Root (2D)");
    if (!root)
        root = &InterfaceRoot::Current()->Object();
    panel = PropManager::InstantiateGO("Panel_GarageTraining", root)->Get<PanelGarageTraining>();
    panel->shade->Object().SetActive(true);
    // The walks make the shade faint for a while and need this colour to restore it.
    shadeColor = panel->shade->GetColor();
}

void TrainingInGarage::StartCraftTraining()
{
    // The exchange returns the old value and leaves true behind, so just the first call passes.
    // The flag belongs to the instance, and a new one starts with it unset.
    if (!_instance || std::exchange(_instance->craftStarted, true))
        return;
    _instance->SpawnTrainingPanel();
    _instance->Run(_instance->TrainingForCraft());
}

Routine TrainingInGarage::TrainingBattle()
{
    Training::SetBasicsState(TrainingState::GO_BATTLE);
    AnalyticsManager::Event("TRAINING_GARAGE_LOADED");
    co_await Seconds(0.2);
    co_await LiftUntilClicked(TO_FIGHT);
    AnalyticsManager::Event("TRAINING_FIGHT_BUTTON");
    // This button is lifted but its click is not awaited, so the event below reports that it was
    // shown, not pressed.
    co_await Lift(START_DEATHMATCH);
    co_await Seconds(0.2);
    AnalyticsManager::Event("TRAINING_CHALLENGE_BUTTON");
}

Routine TrainingInGarage::TrainingShop()
{
    co_await Seconds(0.2);
    panel->HideMessage();
    co_await LiftUntilClicked(TO_SHOP);
    AnalyticsManager::Event("TRAINING_SHOP_BUTTON");

    // Lifted on its own first, so that the message appears together with the button and not while
    // its menu is still missing.
    co_await Lift(UPGRADE_SHOP_ITEM);
    panel->ShowMessage("0718", true);
    co_await LiftUntilClicked(UPGRADE_SHOP_ITEM);
    AnalyticsManager::Event("TRAINING_MODIFICATION_BUTTON");

    const std::vector<Ref<SceneObject>> characters = HideShopCharacters();
    co_await LiftUntilClicked(START_ITEM_UPGRADE);
    // Stored as soon as the upgrade is started, so a player who leaves before the bank step is not
    // led through the shop again.
    TrainingDone();
    AnalyticsManager::Event("TRAINING_MODIFIED_GUN");
    panel->HideMessage();
    panel->shade->SetColor(faintShade);
    co_await Seconds(3);

    // The upgrade has been seen; its window would lie under the way to the bank.
    MenuEvents::CloseMenuEvent(MenuType::Modification);
    panel->shade->SetColor(shadeColor);
    panel->ShowMessage("0721", false);
    co_await LiftUntilClicked(TO_ENERGY_SHOP);
    AnalyticsManager::Event("TRAINING_BANK_OPENED");
    if (const Ref<ButtonForTraining> energy = ButtonForTraining::Find(TO_ENERGY_SHOP))
        energy->ReturnToStartPosition();
    MenuEvents::CloseMenuEvent(MenuType::Shop);
    MenuEvents::CloseMenuEvent(MenuType::Modification);
    co_await Seconds(0.1);

    SetAllActive(characters, true);
    // A lifted button hangs under the panel, so it has to be back in its menu before the panel
    // goes.
    panel->Object().Destroy();
}

Routine TrainingInGarage::TrainingForCraft()
{
    co_await LiftUntilClicked(CRAFT_MODELS_UI);
    co_await BlinkAllBuildElements("1317");
    co_await LiftUntilClicked(CRAFT_SECOND_TAB);
    co_await BlinkAllBuildElements("1318");
    co_await LiftUntilClicked(CRAFT_TO_BANK);

    // When the grant is refused the state stays, so the next visit to the garage offers the tutorial again.
    const int modules = PropManager::GetConfigInt(CONFIG_START_BUILD_MODULES);
    // With no modules configured the grant is not attempted and the tutorial counts as done.
    if (modules <= 0 || AddToPlayer::AddBuildModules(modules)) {
        Training::SetBasicsState(TrainingState::CRAFT_DONE);
        MenuEvents::OpenMenuEvent(MenuType::GetPrize, MenuParams::Of(PrizeType::BUILD_MODULE, modules));
        // The background click that ended the last blinking step left this true, and the wait
        // below would end at once.
        panel->nextStep = false;
        panel->shade->SetColor(faintShade);
        panel->ShowMessage("1319", false);
        co_await UntilBackgroundClick(panel);
    }
    panel->Object().Destroy();
}

Routine TrainingInGarage::BlinkAllBuildElements(std::string locKey)
{
    panel->ShowMessage(std::move(locKey), false);
    panel->shade->SetColor(faintShade);
    co_await Seconds(1);

    std::vector<Ref<SceneObject>> elements;
    // This button only marks the list whose children blink and is never lifted, hence Find and not
    // GetButton. Without it nothing blinks, but the message and the waits still run.
    if (const Ref<ButtonForTraining> list = ButtonForTraining::Find(CRAFT_START_ELEMENTS))
        elements = list->Object().Children();
    // Clicks during the second before this are dropped. One made during the two seconds of
    // blinking is kept and ends the wait for the background click at once.
    panel->nextStep = false;
    BlinkWhileAction::Blink(elements, [shown = panel] { return !shown || shown->nextStep; }, 0.4f);
    co_await Seconds(2);

    BlinkWhileAction::Stop(elements);
    co_await UntilBackgroundClick(panel);
    panel->shade->SetColor(shadeColor);
    panel->HideMessage();
}
