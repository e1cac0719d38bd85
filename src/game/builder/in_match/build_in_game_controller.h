#pragma once

#include "game/builder/modules/blocks_params.h"
#include "platform/scene/component.h"

#include <array>
#include <map>

class BuildInGameElement;

/// One build slot: its element and what building it costs.
struct BuildInGameElementData {
    int id = 0;
    /// By `BattleRoyaleResources::ResType`; only wood (5) so far.
    std::map<int, int> needResources;
};

/// The five build slots and the element that the local player is placing.
/// One in each scene where players build during a match.
class BuildInGameController final : public Component {
public:
    /// Resource type of wood, the only cost.
    static constexpr int WOOD = 5;

    static Ref<BuildInGameController> instance;

    /// The element and cost of each slot, 0 to 4.
    static std::array<BuildInGameElementData, MapCraft::Constants::BUILD_IN_GAME_SLOT_COUNT> GetElements();
    /// In battle royale the wooden element of that slot; elsewhere the player's choice for it (0 when none).
    static int GetInGameElement(int slot);
    /// Whether the match resources pay for at least one slot.
    static bool WeCanBuildSomething();

    void OnCreate() override;
    void OnDestroy() override;

    void SelectElement(int slot, bool destroyCurrent);
    void SelectElement(const std::string& name, bool destroyCurrent);
    void DeselectElement();

    Ref<BuildInGameElement> currentElement;
};

/// The HUD's build button: switches the slot bar between weapons and build elements.
class BuildModeButton final : public Component {
public:
    void Describe(Fields& fields) override;
    void Switch();
};
