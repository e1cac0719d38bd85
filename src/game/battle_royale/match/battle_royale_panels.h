#pragma once

#include "game/match/finish/finish_panel_base.h"
#include "platform/scene/component.h"

class Label;

namespace BattleRoyale {
class BattleRoyaleController;
}

/// The results of a battle-royale match: place, kills, what was built and mined, and the royale tags earned. From here
/// the player may go on watching the match.
class FinishPanelBattleRoyale final : public FinishPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Goes on watching the map; offline it only hides the button.
    void Observe();
    void HideObserve();

protected:
    void CheckAftermatchAds(int additionalExp, int additionalCoins) override {}
    void ProcessMatchResult() override;
    void CheckSoftTasks() override;

private:
    Ref<Label> _labelPosition, _labelKills, _labelCreated, _labelMined, _labelRoyaleTags;
    Ref<SceneObject> _buttonSpectate;
};

/// Counts down the time that a player who is out may still watch, then ends its match.
class ObserverPanel final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `delay` in seconds; 0 or less ends the match at once.
    void ObserveRespawn(int delay, int myPlace);

private:
    static Routine ObserveTimer(int delay, int place, Ref<BattleRoyale::BattleRoyaleController> match);

    Ref<Label> _labelResult;
    int _place = 0;
};
