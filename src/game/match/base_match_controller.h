#pragma once

#include "game/match/battle_controller.h"
#include "platform/base/guid.h"

class Label;

/// The rules that all matches share: the participants, the local player's score, respawning and the end.
class BaseMatchController : public Component {
public:
    static constexpr int MAX_HAPPY_EXP_ONLINE = 14, MAX_HAPPY_EXP_OFFLINE = 10;
    static constexpr int WAITING_FOR_NAME = 20; ///< Seconds.

    static VirtualPlayerPtr GetDefaultVirtualPlayer(
        std::string nickName, std::string id, std::string UserId, PlayerType playerType, int team);
    /// The room's warm-up, in which nothing counts.
    static bool warmUp();
    static void SetWarmUp(bool value);

    /// The player has earned the short respawn delay for this match.
    bool AdvertisementViewed() const;
    void SetAdvertisementViewed(bool value) { _advertisementViewed = value; }
    const Guid& BattleUID();

    int GetNumAlivePlayers() const;
    /// Null when no active participant has that id.
    VirtualPlayerPtr FindActivePlayer(std::string_view id) const;
    void FillAllPlayerList();
    /// `botId` is the bot's kind; its participant gets the id "kind#n".
    void AddBot(const std::string& botId, bool spawn, int team, bool canBeVip);

    virtual void Init(
        Ref<SceneObject> noPlayersObject, Ref<SceneObject> panelContainer, Ref<RespawnPanel> respawnPanel);
    virtual void CheckPlayerCount() {}
    /// 0..1.
    virtual float GetPlayerHappines() const;
    /// Ends a running match on this client.
    virtual void ForceCompleteMatch();
    virtual bool IsBonusRewardAvailable() const { return false; }

    void OnEnable() override { AddListeners(); }
    void OnDisable() override { RemoveListeners(); }

    Participants ActivePlayerList;
    Participants AllPlayerList; ///< Filled at the end, and by those who leave late.
    bool IsActive = false;
    Ref<SceneObject> FinishPanelObject, NoPlayersObject, BattlePanelObject;
    Ref<Label> NoPlayersObjectLabel;
    Ref<::RespawnPanel> RespawnPanel; ///< May be absent.
    int ExpPerKill = 0;
    int MyKills = 0, MyDeaths = 0;
    int TotalExp = 0;

protected:
    static Ref<SceneObject> InstantiatePanel(std::string_view path, Ref<SceneObject> container, bool activate);
    /// The local player's record in a match without a room.
    static VirtualPlayerPtr MakeOfflinePlayer(int team);

    /// The templates of the mode's in-battle panel and of its finish panel.
    virtual std::string PanelPath() const = 0;
    virtual std::string FinishPanelPath() const = 0;
    virtual MatchResult GetMatchResult() = 0;
    virtual void GetPanel(Ref<SceneObject> obj) = 0;
    virtual void ShowFinishPanel(MatchResult result) = 0;

    virtual void AddListeners();
    virtual void RemoveListeners();
    virtual void StartMatch();
    virtual void ResetMatch();
    virtual void OnMatchComplete();
    /// Runs once, however often the end is signalled.
    virtual void HandleMatchComplete();
    virtual void OnMatchAbandoned();
    virtual void OnRealPlayerConnected(const RoomPlayerPtr& player);
    virtual void OnRealPlayerDisconnected(const RoomPlayerPtr& player);
    virtual void OnKill(
        const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& KillerWeapon);
    virtual void IncrementDeaths();
    virtual void OnDeath();
    virtual void OnBotDie(const VirtualPlayerPtr& botPlayer);
    virtual void OnMyHealthChanged();
    virtual void OnMyArmorChanged();
    virtual bool HavePlayersForStart() const { return ActivePlayerList.size() > 1; }

    /// Publishes no kills, deaths or experience, unless the player is coming back to the match.
    void ResetPublishedScore() const;

    bool rejoined = false; ///< The scene was loaded again after a dropped connection.

private:
    enum class BattleAction : std::uint8_t { Start = 1, End = 2 };

    void SendBattleRecord(BattleAction action, int value);
    void PublishLocalPlayer() const;
    void OnPlayerUpdate(const RoomPlayerPtr& player);
    Routine WaitForName(RoomPlayerPtr player);
    Routine RespawnBot(VirtualPlayerPtr bot);

    bool _advertisementViewed = false;
    bool completed = false;
    GameMode matchMode = GameMode::None; ///< Leaving resets the mode state before the last record is sent.
    Guid _battleUID;
};
