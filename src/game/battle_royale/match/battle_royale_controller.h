#pragma once

#include "game/match/modes/time_depended_match_controller.h"
#include "platform/base/record.h"
#include "platform/realtime/room_listener.h"
#include "platform/scene/event.h"

#include <vector>

class BattleRoyaleResources;

namespace BattleRoyale {

/// Where the local player is in the start of the match.
enum class StartPlayerState { WARM_UP = 0, IN_UFO = 1, FLY_PARASHUTE = 2, FLY_FREE = 3, INBATTLE = 4 };

/// Where the local player stands against the storm, and whether its match is over.
enum class PlayerState {
    GAME_INSIDE_LITTLE_CIRCLE = 0,
    GAME_BETWEEN_CIRCLES = 1,
    GAME_OUTSIDE_BIG_CIRCLE = 2,
    DEAD = 3,
    MATCH_OVER = 4,
};

/// The last player standing wins. There is no respawn: a player who is out watches until its observer countdown ends
/// its match, and then is paid in royale tags by the share of starters that it outlasted.
class BattleRoyaleController final : public TimeDependedMatchController, public RoomListener {
public:
    /// A reward step: who outlasted at least `percent` of the starters earns `reward` royale tags.
    struct WinnerStage {
        float percent = 0;
        int reward = 0;

        void Describe(RecordFields& fields) { fields.Add("percent", percent).Add("reward", reward); }
    };

    static constexpr const char* PREFS_BR_TUTOR_CRAFT = "BRTrainingCraft"; ///< 0 until the craft tutorial is done.
    static constexpr const char* PREFS_BR_TUTOR_BUILD = "BRTrainingBuild"; ///< 0 until the build tutorial is done.
    static constexpr const char* START_WEAPON = "BR_Weapon_82";
    static constexpr const char* NONE_WEAPON = "None";
    static constexpr const char* jKeyWinners = "BattleRoyaleWinners";

    // The local player's state in the current match, for the whole mode. They outlive the controller.
    static inline Ref<BattleRoyaleController> instance;
    static inline StartPlayerState startPlayerState = StartPlayerState::WARM_UP;
    static inline PlayerState playerState = PlayerState::GAME_INSIDE_LITTLE_CIRCLE;
    static inline bool isObserve = false; ///< Out of the match, looking at the map instead of the results.
    static inline Event<> onWarmUpEnd;
    static inline Event<> onShowStorm;

    /// The match's crafting resources, made on first use and kept for the process.
    static BattleRoyaleResources& Resource();
    static bool CraftTutorialActive();
    static bool BuildTutorialActive();
    static bool IsPlayerFly();
    static bool IsPlayerInUfo();
    /// The storm plan is known: ends the warm-up.
    static void BattleRoyaleStart();

    /// Which stage a share of outlasted starters reaches: the last one in list order whose percent it covers; the
    /// stage of 0 tags when none does.
    static WinnerStage StageForShare(const std::vector<WinnerStage>& stages, float share);
    /// The percent of the starters that place `place` outlasted, to 2 decimals; 0 without starters.
    static float ShareForPlace(int playersOnStart, int place);

    void Describe(Fields& fields) override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;
    /// The service itself tells the match who left, not the hub.
    void OnPlayerLeft(const RoomPlayerPtr& player) override;

    void ResetMode();
    void WarmUpOver();
    /// Ends the match for this client. Only the first call of a match counts.
    void MatchOver(MatchResult result);
    /// Fixes the place now, unless it is already fixed, and ends the match as lost (or won, for place 1).
    void FinishBattle();
    /// The match is over for a spectator.
    void FinishPanelLastActivate();
    const WinnerStage& Reward() const { return _myReward; }
    int PlayersOnStart() const { return _playersOnStart; }
    /// Alive participants without the local player; the local player's place if it leaves now.
    int PlaceOnLeaving() const;

    int myKills = 0, myCreatedProps = 0, myMinedContainers = 0;
    int myPlace = 0; ///< 1 is the winner; 0 until fixed.

protected:
    std::string PanelPath() const override { return "UI/Battle/BattleRoyaleUI"; }
    std::string FinishPanelPath() const override { return "UI/Battle/Finish/PanelFinishBattleRoyale"; }
    MatchResult GetMatchResult() override;
    void GetPanel(Ref<SceneObject> obj) override {}
    void ShowFinishPanel(MatchResult result) override;
    Ref<Label> GetTimerLabel() const override;
    void AddListeners() override;
    void StartMatch() override;
    void OnKill(const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon) override;
    void OnDeath() override;

private:
    Routine CheckPlayers();
    /// The local player is out, or won: the observer countdown starts.
    void Observe(int place);
    void ReadWinnerStages();
    void ChooseReward(MatchResult result);

    std::vector<WinnerStage> _winnerStages;
    MatchResult _matchResult = MatchResult::Leave;
    RoutineHandle _checkinPlayers;
    WinnerStage _myReward;
    int _playersOnStart = 0;
    bool _alreadyShowed = false;
    bool _matchOver = false;
};

} // namespace BattleRoyale
