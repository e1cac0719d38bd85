#pragma once

#include "game/battle_royale/storm/storm_controller.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Label;
class ObserverPanel;
class Widget;

namespace BattleRoyale {
class FastUpgradeButton;
}

namespace BattleRoyale {

/// The mode's part of the battle HUD: match timer, storm state and its minimap marks, kills and players alive; the
/// jump button that takes the player off the transport and toggles free fall and flier; the craft button and the
/// quick upgrades; the observer view after death and the way back to the results. It also sets the view distances of
/// the mode's phases.
class BattleRoyalePanel final : public Component {
public:
    static inline Ref<BattleRoyalePanel> instance;

    /// "02:05" for 3725 seconds: hours are dropped.
    static std::string TimeText(std::int64_t seconds);
    /// The storm line for a state and the seconds that it has left; empty for an unknown state.
    static std::string StateText(StormState state, std::int64_t timeLeft);
    /// `CheckFastUpgrades` on the live panel, if any.
    static void RefreshFastUpgrades();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SetKills(int kills);
    void UpdatePlayers(int lastPlayers);
    /// The local player's match is over: the observer countdown.
    void Observe(int myPlace);
    /// The storm-state display; `timeLeft` in seconds.
    void UpdateState(std::int64_t timeLeft);
    /// Moves a counting storm line on to `timeLeft` seconds. The match clock calls it with its own seconds, so that
    /// the two never read differently.
    void CountDown(std::int64_t timeLeft);
    /// Jumps off the transport, or toggles free fall and flier.
    void OnJumpOutClick();
    void OnPlayerLanded();
    void CheckFastUpgrades();
    /// Blinks until the craft panel is open.
    void BlinkCraftButton();
    void StopBlinkCraftButton();
    /// The player chose to watch from the results: remembers them, and shows the way back.
    void NonObserveButtonActiv(Ref<SceneObject> panel, Ref<SceneObject> button);
    void OnCraftClick();
    void BackToFinish();

    bool IsFlyButtonActiv() const;
    /// The jump is on its way: the camera still glides from the transport to the character.
    bool IsGliding() const { return gliding; }
    const std::vector<Ref<FastUpgradeButton>>& FastUpgrades() const { return _fastUpgrades; }

    Ref<Label> _labelTimer, _myKills, _lastPlayers;
    Ref<SceneObject> _buttonOut; ///< Child 0 shows in free fall, child 1 under the flier.
    Ref<SceneObject> _buttonBack, _buttonCraft;
    Ref<SceneObject> _fastUpgradesParent;
    Ref<ObserverPanel> _observerPanel;
    Ref<Widget> _minimapIndicator;
    Ref<SceneObject> _stormReduceMinimapIndicator, _waitMinimapIndicator;
    Ref<Label> _stateLabel;
    Ref<SceneObject> _stateWaitIcon, _stateReduceIcon, _changeState;
    SoundClip _clipWait, _clipReduce;
    Ref<SceneObject> FinishPanel, FinishButton;

private:
    void ShowFastUpgrades(bool shown);
    void EndOfGame();
    void OnWarmUpEnd();
    void OnMatchCompleted();
    void OnEmotionStarted();
    void OnEmotionEnded();
    void ShowOnlyJumpChild(int child);
    void ShowStateText(StormState state, std::int64_t timeLeft);
    /// The storm's line again, in the language of the moment.
    void ShowStateTextAgain();
    void LayMinimapFrame();
    Routine CountAlive();
    Routine JumpButton();
    Routine CameraGlide();

    std::vector<Ref<FastUpgradeButton>> _fastUpgrades;
    bool gliding = false;
    std::optional<std::pair<StormState, std::int64_t>> shownState; ///< What the storm's line tells, once it tells.
};

} // namespace BattleRoyale
