/*
 * Works out which element each build slot holds and what it costs, and creates the one that the
 * local player is placing. Selecting goes from the slot to an id, from the id to a template name,
 * and ends in currentElement. The slot and cost queries are static and need no controller in the
 * scene. The HUD button passes its press on to the inventory.
 */
#include "game/builder/in_match/build_in_game_controller.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/builder/in_match/build_in_game_element.h"
#include "game/combat/hud/inventory.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/mode_controller.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/storage/preferences.h"

#include <algorithm>

using namespace MapCraft;

Ref<BuildInGameController> BuildInGameController::instance;

int BuildInGameController::GetInGameElement(int slot)
{
    if (!ModeController::isBattleRoyale)
        return Preferences::GetInt(Constants::PREFIX_PREFS_SELECTED + ToText(slot));
    for (const BlocksParamsItem& item : BlocksParamsData::Items()) {
        // The first wooden item of the slot with an infinite count wins; without one the result is
        // 0.
        if (item.slot == slot && item.set == BuildElementSet::WOOD && item.IsInfiniteCount())
            return item.id;
    }
    return 0;
}

std::array<BuildInGameElementData, Constants::BUILD_IN_GAME_SLOT_COUNT> BuildInGameController::GetElements()
{
    std::array<BuildInGameElementData, Constants::BUILD_IN_GAME_SLOT_COUNT> slots;
    for (int slot = 0; slot < Constants::BUILD_IN_GAME_SLOT_COUNT; ++slot) {
        BuildInGameElementData& data = slots[slot];
        data.id = GetInGameElement(slot);
        // The cost is stored under the catalogue name, whereas the object to place is loaded under
        // the in-game prefix in SelectElement.
        data.needResources[WOOD] = PropManager::GDEGetInt(Constants::PREFIX_NAME + ToText(data.id), "WOOD");
    }
    return slots;
}

bool BuildInGameController::WeCanBuildSomething()
{
    const BattleRoyaleResources& resources = BattleRoyale::BattleRoyaleController::Resource();
    return std::ranges::any_of(
        GetElements(), [&](const BuildInGameElementData& slot) { return resources.EnoughRes(slot.needResources); });
}

void BuildInGameController::OnCreate() { instance = this; }

void BuildInGameController::OnDestroy()
{
    // Clears the reference only if it still points here, so a controller created in the meantime
    // stays registered.
    if (instance.Pointer() == this)
        instance = {};
}

void BuildInGameController::SelectElement(int slot, bool destroyCurrent)
{
    if (slot < 0 || slot >= Constants::BUILD_IN_GAME_SLOT_COUNT)
        return;
    SelectElement(Constants::PREFIX_INGAME_NAME + ToText(GetInGameElement(slot)), destroyCurrent);
}

void BuildInGameController::SelectElement(const std::string& name, bool destroyCurrent)
{
    // Without destroyCurrent the previous object stays in the scene and this controller merely
    // lets go of it.
    if (destroyCurrent)
        DeselectElement();
    const Ref<SceneObject> original = LoadTemplate(Constants::PATH_INGAME + name);
    if (!original) {
        Log::Warning("There is no build element {}", name);
        // A missing template leaves nothing selected, even if the previous element was not to be
        // destroyed.
        currentElement = {};
        return;
    }
    const Ref<SceneObject> element = Instantiate(original);
    element->SetName(name);
    currentElement = element->Get<BuildInGameElement>();
}

void BuildInGameController::DeselectElement()
{
    if (currentElement)
        currentElement->Object().Destroy();
    currentElement = {};
}

void BuildModeButton::Describe(Fields& fields) { fields.Action("Switch", &BuildModeButton::Switch); }

void BuildModeButton::Switch()
{
    if (const Ref<Inventory> inventory = Inventory::Instance)
        inventory->SwichBuildMode();
}
