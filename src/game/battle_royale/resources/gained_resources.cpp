/*
 * Drives one popup with two uses, a list of gains and the cost of a build element, plus a warning
 * line. `state` decides which use may replace which. A new list goes through `Clear`, which stops
 * the running routine and empties the grid, then `AddEntry`, then a routine that begins with
 * `ShowAndLayOut` and ends by emptying the grid and returning to `NONE`. The height message
 * bypasses that path and touches only the label and the state.
 */
#include "game/battle_royale/resources/gained_resources.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/builder/in_match/build_in_game_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/hud/inventory.h"
#include "game/core/global_variables.h"
#include "game/core/util/extenders.h"
#include "game/match/battle_controller.h"
#include "platform/base/numbers.h"
#include "platform/render/content/picture.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace BattleRoyale {

namespace {

constexpr char red[] = "[ff0000]";
constexpr float showSeconds = 2, fadePerSecond = 0.5f;

// The condition that keeps a cost on screen: build mode chosen, battle running, local player
// present and alive.
bool StillBuilding()
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    return Inventory::Instance && Inventory::Instance->currentMode == Inventory::Type::Build
        && BattleController::IsBattleActive() && player && !player->dead;
}

} // namespace

void GainedResources::Describe(Fields& fields)
{
    fields.Add("infoLabel", infoLabel);
    fields.Add("mainWidget", mainWidget);
    fields.Add("resBlock", resBlock);
    fields.Add("grid", grid);
}

void GainedResources::OnCreate() { instance = this; }

void GainedResources::OnDestroy()
{
    // Another popup may have registered itself in the meantime; its registration must survive the
    // end of this one.
    if (instance.Pointer() == this)
        instance = nullptr;
}

Ref<SceneObject> GainedResources::Entries() const { return grid ? Ref<SceneObject>(&grid->Object()) : nullptr; }

void GainedResources::Clear()
{
    // An older routine left running would go on fading the widget or destroy the new entries when
    // it finishes. Stopping it also skips its last line, so `state` keeps its old value and the
    // caller has to set the new one.
    StopAllRoutines();
    if (grid)
        TransformExtender::DestroyAllChildren(&grid->Object());
}

Ref<SceneObject> GainedResources::AddEntry(int kind, std::string text)
{
    const Ref<SceneObject> entry = Instantiate(resBlock, Entries());
    entry->SetLocalPosition({});
    if (const Ref<TextureWidget> icon = entry->Get<TextureWidget>())
        icon->SetTexture(FindPicture(BattleRoyaleResources::IconName(kind)));
    if (const Ref<SceneObject> first = entry->Child(0))
        if (const Ref<Label> label = first->Get<Label>())
            label->SetText(std::move(text));
    // Activated after icon and text are set, so the copy shows even when the template itself is
    // kept inactive.
    entry->SetActive(true);
    return entry;
}

void GainedResources::GainResources(const CostTable& resDict)
{
    state = State::COMMON;
    Clear();
    for (const auto& [kind, amount] : resDict) {
        if (amount == 0)
            continue;
        AddEntry(kind, "+" + ToText(amount));
        if (infoLabel)
            infoLabel->Object().SetActive(false);
    }
    Run(Fade(), "Fade");
    // A lambda, so the item list is searched only after the two cheaper tests below have passed.
    const auto readyFirstRank = [] {
        const auto& items = BlueprintController::Instance().MyItemsData();
        return std::ranges::any_of(
            items, [](const ItemPtr& item) { return item->rank == 0 && item->ReadyForCreate(); });
    };
    if (BattleRoyaleController::CraftTutorialActive() && BattleRoyalePanel::instance && readyFirstRank())
        BattleRoyalePanel::instance->BlinkCraftButton();
    if (BattleRoyaleController::BuildTutorialActive() && BuildInGameController::WeCanBuildSomething())
        Inventory::BuildButtonBlink();
}

Routine GainedResources::ShowAndLayOut()
{
    // A `Fade` cut short by `Clear` can leave the alpha anywhere between 0 and 1.
    if (mainWidget)
        mainWidget->SetAlpha(1);
    co_await NextFrame();
    if (grid) {
        grid->Object().SetLocalPosition({});
        grid->Reposition();
    }
}

Routine GainedResources::Fade()
{
    co_await ShowAndLayOut();
    co_await Seconds(showSeconds);
    // From 1 at 0.5 per second the alpha reaches 0 after 2 seconds, on top of the 2 seconds at
    // full strength. With no widget the loop is skipped and the entries go right after the wait.
    while (mainWidget && mainWidget->Alpha() > 0) {
        mainWidget->SetAlpha(mainWidget->Alpha() - fadePerSecond * Time::Delta());
        co_await NextFrame();
    }
    if (grid)
        TransformExtender::DestroyAllChildren(&grid->Object());
    state = State::NONE;
}

void GainedResources::CostBuilding(const CostTable& resDict, bool isRed)
{
    // The height message outranks a cost, but a list of gains does not: in `COMMON` the test below
    // fails and the cost replaces the list.
    if (state == State::MESSAGE)
        return;
    const int wood = BattleRoyaleController::Resource().GetResByResType(BattleRoyaleResources::ResType::WOOD);
    // Keeps the per-frame call from rebuilding the entry, which would restart its routine each
    // time. The table is compared by address, so the caller must pass the same object while the
    // cost is unchanged.
    if (state == (isRed ? State::RED : State::WHITE) && numRes == wood && &resDict == oldResDict)
        return;
    state = isRed ? State::RED : State::WHITE;
    Clear();
    oldResDict = &resDict;
    for (const auto& [kind, amount] : resDict) {
        // `numRes` ends up as the count for the table's last kind and is compared with the wood
        // count on the next call, which relies on build costs being wood only. A cost of 10 with
        // 25 owned reads "10 (25)".
        numRes = BattleRoyaleController::Resource().GetResByResType(static_cast<BattleRoyaleResources::ResType>(kind));
        AddEntry(static_cast<int>(BattleRoyaleResources::ResType::WOOD),
            std::string(isRed ? red : "") + ToText(amount) + " (" + ToText(numRes) + ")");
        if (infoLabel) {
            if (isRed)
                infoLabel->SetText(red + Texts::Get("1052"));
            infoLabel->Object().SetActive(isRed);
        }
    }
    Run(HideAfterBuilding(), "HideAfterBuilding");
}

Routine GainedResources::HideAfterBuilding()
{
    co_await ShowAndLayOut();
    // Resumes once build mode is left, the battle stops or the player dies.
    co_await While(StillBuilding);
    if (infoLabel)
        infoLabel->Object().SetActive(false);
    if (grid)
        TransformExtender::DestroyAllChildren(&grid->Object());
    state = State::NONE;
}

void GainedResources::ShowMessageHigh()
{
    // A red cost or a list of gains keeps its place. From `WHITE` the entry and its
    // `HideAfterBuilding` stay, so leaving build mode ends the message too.
    if (state != State::NONE && state != State::WHITE)
        return;
    state = State::MESSAGE;
    if (infoLabel) {
        infoLabel->SetText(red + Texts::Get("1053"));
        infoLabel->Object().SetActive(true);
    }
}

void GainedResources::HideMessageHigh()
{
    if (state != State::MESSAGE)
        return;
    // `NONE` matches neither cost colour, so the next `CostBuilding` call rebuilds its entry from
    // scratch.
    state = State::NONE;
    if (infoLabel)
        infoLabel->Object().SetActive(false);
}

} // namespace BattleRoyale
