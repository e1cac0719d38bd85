#pragma once

#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/builder/editor/build_element.h"

#include <string>
#include <vector>

class Collider;

/// An element that the local player places during a match: it floats in front of the character on a grid and a
/// quarter-turn yaw, green where it may stand and red where not, and is built when the player fires. A copy made for
/// another player's building is built at once.
class BuildInGameElement final : public BuildElement {
public:
    static constexpr float REACH = 2.5f; ///< Ahead of the character.
    static constexpr float MAX_HEIGHT = 180; ///< World height above which nothing is built.
    static constexpr float FIRST_DELAY = 0.1f; ///< Seconds before a new element may be built.
    static constexpr int PROBE_LAYER = 14; ///< "BuildProbe", while placing.

    /// Snaps `value` to multiples of `step`: with `offset` half the step, the middle of the cell that holds it; with 0,
    /// the nearest multiple. A half step goes to the even multiple.
    static float roundPrecisionWithOffset(float value, float step, float offset);
    /// The nearest quarter turn; a half goes to the even one (45 gives 0, 135 gives 180).
    static float SnapYaw(float yaw);
    /// The id in a name "BuildInGameElement_" + id; 0 for anything else.
    static int IdOfName(std::string_view name);

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Follows the local player's view. Without a character the element goes, and this is false.
    bool SetPosition();
    void CheckCanSetup();
    bool IsResEnought() const;
    bool IsNotSoHigh() const;
    void SetupElement();

    float heightOffset = 0;
    std::string buildSound = "build_place";
    std::vector<Ref<Collider>> colliders; ///< The first carries the overlap probe.
    bool setuped = false;
    bool isMine = true;
    float _inGameTimer = FIRST_DELAY;

private:
    BattleRoyaleResources::CostTable shownCost; ///< The popup tells tables apart by their address.
};
