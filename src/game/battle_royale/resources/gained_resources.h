#pragma once

#include "game/battle_royale/resources/battle_royale_resources.h"
#include "platform/scene/component.h"

class Label;
class Widget;
class Grid;

namespace BattleRoyale {

/// The HUD's small popup that lists the resources just gained, or the cost of the build element in hand, and then
/// fades out.
class GainedResources final : public Component {
public:
    enum class State { NONE = 0, RED = 1, WHITE = 2, COMMON = 3, MESSAGE = 4 };
    using CostTable = BattleRoyaleResources::CostTable;

    static inline Ref<GainedResources> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

    /// Lists the amounts that are not 0, then fades out in about four seconds.
    void GainResources(const CostTable& resDict);
    /// Called every frame while a build element is held: a new cost, count or colour rebuilds the entry.
    void CostBuilding(const CostTable& resDict, bool isRed);
    void ShowMessageHigh();
    void HideMessageHigh();

    State CurrentState() const { return state; }
    Ref<SceneObject> Entries() const;

    Ref<Label> infoLabel; ///< The warning line.
    Ref<Widget> mainWidget; ///< Faded as a whole.
    Ref<SceneObject> resBlock; ///< An icon whose first child carries the amount.
    Ref<Grid> grid;

private:
    void Clear();
    Ref<SceneObject> AddEntry(int kind, std::string text);
    Routine ShowAndLayOut();
    Routine Fade();
    Routine HideAfterBuilding();

    State state = State::NONE;
    int numRes = 0;
    const CostTable* oldResDict = nullptr; ///< Compared by identity only: the table shown last.
};

} // namespace BattleRoyale
