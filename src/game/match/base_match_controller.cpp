/*
 * Runs one battle on this client, from the first participant list through the score to the finish.
 * Init prepares the state, events then drive the handlers, and StartMatch opens the match by
 * setting IsActive. Scores live in three places: the controller's own totals, the VirtualPlayer
 * records in ActivePlayerList and the local player's room properties. Completion and abandonment
 * both set the completed flag, which keeps a later completion from running.
 */
#include "game/match/base_match_controller.h"

#include "game/character/bots/bot_panel.h"
#include "game/character/player/player_name_generator.h"
#include "game/combat/hud/killing_info.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/scene_helpers.h"
#include "game/data_layer/api/match_api.h"
#include "game/match/panels/respawn_panel.h"
#include "game/match/photon_controller.h"
#include "game/match/photon_keys.h"
#include "game/match/rating_controller.h"
#include "game/match/rooms/disconnect_handlers.h"
#include "game/player_data/user.h"
#include "game/progression/tournament/storage_controller.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/adverts/advertisement_buff.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/ui/hud/interface_controller.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/label.h"

#include <algorithm>

using namespace PhotonKeys;
using VipSystem::VipController;

namespace {

constexpr float botRespawnSeconds = 7;
constexpr float botVipChance = 0.3f;

void PublishMine(const char* key, int value) { PropManager::SetPlayerInt(RoomClient::LocalPlayer(), key, value); }

} // namespace

bool BaseMatchController::warmUp() { return PropManager::GetRoomBool(ROOM_WARM_UP); }
void BaseMatchController::SetWarmUp(bool value) { PropManager::SetRoomBool(ROOM_WARM_UP, value); }
bool BaseMatchController::AdvertisementViewed() const
{
    return _advertisementViewed || AdvertisementBuff::BonusActive();
}

const Guid& BaseMatchController::BattleUID()
{
    // The id is fixed at first use, so the start and end records carry the same one. If the room's
    // text does not parse, a new Guid is kept instead, and a room id that arrives later is not
    // picked up.
    if (_battleUID.IsEmpty())
        _battleUID = Guid::TryParse(PropManager::GetRoomString(ROOM_BATTLE_UID)).value_or(Guid::New());
    return _battleUID;
}

// The subscriptions are keyed by this and call into it. An event added here has to be added to
// RemoveListeners too, or it could reach a controller that is gone.
void BaseMatchController::AddListeners()
{
    Events::onPlayerConnected.Subscribe(this, &BaseMatchController::OnRealPlayerConnected);
    Events::onPlayerDisonnected.Subscribe(this, &BaseMatchController::OnRealPlayerDisconnected);
    Events::onPlayerPropertiesChange.Subscribe(
        this, [this](const RoomPlayerPtr& player, const NetProperties&) { OnPlayerUpdate(player); });
    Events::OnPlayerKill.Subscribe(this, &BaseMatchController::OnKill);
    Events::onMyPlayerDeathDelayed.Subscribe(this, &BaseMatchController::OnDeath);
    Events::OnBotDie.Subscribe(this, &BaseMatchController::OnBotDie);
    Events::OnMatchStarted.Subscribe(this, &BaseMatchController::StartMatch);
    Events::OnMatchCompleted.Subscribe(this, &BaseMatchController::OnMatchComplete);
    Events::OnMatchAbandoned.Subscribe(this, &BaseMatchController::OnMatchAbandoned);
    Events::onMyPlayerDeath.Subscribe(this, &BaseMatchController::IncrementDeaths);
    Events::onHealthChanged.Subscribe(this, &BaseMatchController::OnMyHealthChanged);
    Events::onArmorChanged.Subscribe(this, &BaseMatchController::OnMyArmorChanged);
}

void BaseMatchController::RemoveListeners()
{
    // The common base lets events with different arguments share one list, which names the same
    // twelve events as AddListeners.
    for (EventBase* event : std::initializer_list<EventBase*>{&Events::onPlayerConnected, &Events::onPlayerDisonnected,
             &Events::onPlayerPropertiesChange, &Events::OnPlayerKill, &Events::onMyPlayerDeathDelayed,
             &Events::OnBotDie, &Events::OnMatchStarted, &Events::OnMatchCompleted, &Events::OnMatchAbandoned,
             &Events::onMyPlayerDeath, &Events::onHealthChanged, &Events::onArmorChanged})
        event->Unsubscribe(this);
}

// The start.

Ref<SceneObject> BaseMatchController::InstantiatePanel(std::string_view path, Ref<SceneObject> container, bool activate)
{
    const Ref<SceneObject> panel = PropManager::InstantiateGO(path, container);
    panel->SetActive(activate);
    return panel;
}

// The leading :: in the last parameter's type is needed because the member RespawnPanel hides the
// class of that name.
void BaseMatchController::Init(
    Ref<SceneObject> noPlayersObject, Ref<SceneObject> panelContainer, Ref<::RespawnPanel> respawnPanel)
{
    matchMode = ModeController::Mode();
    // Has to be known before the match starts: StartMatch, ResetMatch and ResetPublishedScore all
    // branch on it.
    rejoined = DisconnectAFKCommon::TakeRejoined();
    BattlePanelObject = InstantiatePanel(PanelPath(), panelContainer, true);
    FinishPanelObject = InstantiatePanel(FinishPanelPath(), panelContainer, false);
    GetPanel(BattlePanelObject);
    NoPlayersObject = noPlayersObject;
    NoPlayersObjectLabel = noPlayersObject->GetInChildren<Label>(Inactive::Include);
    RespawnPanel = respawnPanel;
    SendBattleRecord(BattleAction::Start, 0);

    for (const RoomPlayerPtr& player : RoomClient::Players()) {
        ActivePlayerList.push_back(BattleController::ConvertToVPlayer(player));
        Log::Info("Inited with player {}, id = {}, rating in photon prop = {}", player->nickname, player->number,
            ActivePlayerList.back()->Rating);
    }
    if (RoomClient::IsConnected())
        PublishLocalPlayer();
}

void BaseMatchController::PublishLocalPlayer() const
{
    const int rating = RatingController::Instance().MatchmakingRating();
    Log::Info("RATING (BaseMatchController.Init()): Selected My Rating by group: {}", rating);
    RoomClient::SetPlayerProperties(RoomClient::LocalPlayer(),
        {{PLAYER_IS_IN_BATTLE, true}, {PLAYER_VIP, VipController::Instance().myData.level},
            {PLAYER_GAME, static_cast<int>(GlobalVariables::GAME)}, {PLAYER_RATING, rating}});
}

void BaseMatchController::SendBattleRecord(BattleAction action, int value)
{
    // Looked up by the active scene's name, so the record has to be sent while the battle's scene
    // is still active.
    const auto map = static_cast<std::int16_t>(PropManager::GDEGetInt(Scenes::ActiveName(), "ID"));
    // The casts narrow without a check: value has to fit 0 to 255, as 256 would go out as 0. The
    // answer handler captures nothing, so it does not depend on this controller, and an error is
    // only logged.
    DAL::Gorvash::LoggerAPI::SendBattleAction(BattleUID(), map, static_cast<std::int16_t>(matchMode),
        static_cast<std::uint8_t>(action), static_cast<std::uint8_t>(value))
        .Subscribe({Tracked::Process(), [](const Tessarin::Common::Response& answer) {
                        if (!answer.NoError())
                            Log::Error("LoggerAPI is {}", ErrorCodeName(answer.error));
                    }});
}

void BaseMatchController::StartMatch()
{
    AnalyticsManager::EventMatchStarted(ModeController::Mode(), Scenes::ActiveName());
    ResetMatch();
    IsActive = true;
    // A rejoined battle is counted again for the tournament, whose mark the rejoin settled as a draw; its rating battle
    // goes on, as starting one anew would book the one before as lost.
    if (ModeController::isOnline && !ModeController::isBattleRoyale) {
        StorageController::StartTournament();
        if (!rejoined)
            RatingController::Instance().StartRatingBattle();
    }
    FinishPanelObject->SetActive(false);
}

void BaseMatchController::ResetMatch()
{
    // A rejoin takes the totals from the local player's room record: if that gives 5 kills,
    // MyKills starts at 5. Otherwise null is passed, and ConvertToVPlayer still has to return a
    // record, because kept is read without a check.
    const VirtualPlayerPtr kept = BattleController::ConvertToVPlayer(rejoined ? RoomClient::LocalPlayer() : nullptr);
    _advertisementViewed = false;
    MyKills = kept->Kills;
    MyDeaths = kept->Deaths;
    TotalExp = kept->Exp;
    KillingInfo::ResetKillingRange();
    RatingController::UpdateRoomRating();
}

void BaseMatchController::ResetPublishedScore() const
{
    // After a rejoin the published score must stay, so that the room does not show zeros for a
    // battle that goes on.
    if (!rejoined)
        RoomClient::SetPlayerProperties(
            RoomClient::LocalPlayer(), {{PLAYER_KILLS, 0}, {PLAYER_DEATHS, 0}, {PLAYER_EXP, 0}});
}

// Participants.

VirtualPlayerPtr BaseMatchController::GetDefaultVirtualPlayer(
    std::string nickName, std::string id, std::string UserId, PlayerType playerType, int team)
{
    // Designated initialisers must follow the order in which VirtualPlayer declares its members;
    // those not named keep their defaults.
    return std::make_shared<VirtualPlayer>(VirtualPlayer{.Id = std::move(id),
        .Nickname = std::move(nickName),
        .Team = team,
        .userId = std::move(UserId),
        .PlayerType = playerType});
}

VirtualPlayerPtr BaseMatchController::MakeOfflinePlayer(int team)
{
    return GetDefaultVirtualPlayer(GlobalVariables::myNameOrNew(), ToText(RoomClient::LocalPlayer()->number),
        ToText(DataTransfer::User::GetCurrentUserId()), PlayerType::Player, team);
}

VirtualPlayerPtr BaseMatchController::FindActivePlayer(std::string_view id) const
{
    // Gives null when nobody matches, so callers have to test the result.
    const auto found = std::ranges::find(ActivePlayerList, id, &VirtualPlayer::Id);
    return found == ActivePlayerList.end() ? nullptr : *found;
}

int BaseMatchController::GetNumAlivePlayers() const
{
    return static_cast<int>(std::ranges::count(ActivePlayerList, false, &VirtualPlayer::IsDead));
}

void BaseMatchController::FillAllPlayerList()
{
    // Adds without removing, so someone listed earlier stays in AllPlayerList after leaving
    // ActivePlayerList.
    for (const VirtualPlayerPtr& player : ActivePlayerList)
        ListExtender::AddIfNotContains(AllPlayerList, player);
}

void BaseMatchController::OnRealPlayerConnected(const RoomPlayerPtr& player)
{
    if (FindActivePlayer(ToText(player->number)))
        return;
    ActivePlayerList.push_back(BattleController::ConvertToVPlayer(player));
    // One who comes back after a dropped connection has a new number, and must not be listed twice.
    std::erase_if(AllPlayerList, [&](const VirtualPlayerPtr& gone) { return gone->userId == player->userId; });
    if (player->nickname.empty())
        Run(WaitForName(player));
}

// Takes the pointer by value so that the player outlives the suspensions. The name is tested
// before each one-second wait, and after WAITING_FOR_NAME waits the routine gives up.
Routine BaseMatchController::WaitForName(RoomPlayerPtr player)
{
    for (int check = 0; check < WAITING_FOR_NAME && player->nickname.empty(); ++check)
        co_await Seconds(1);
    if (player->nickname.empty())
        co_return;
    // Looked up only now, because OnPlayerUpdate may have replaced the record, or the player may
    // have left, during the wait.
    if (const VirtualPlayerPtr participant = FindActivePlayer(ToText(player->number))) {
        participant->Nickname = player->nickname;
        participant->userId = player->userId;
    }
}

void BaseMatchController::OnRealPlayerDisconnected(const RoomPlayerPtr& player)
{
    // An unknown number gives null, which matches no listed participant, so nobody is removed.
    // AllPlayerList is left alone.
    std::erase(ActivePlayerList, FindActivePlayer(ToText(player->number)));
}

void BaseMatchController::OnPlayerUpdate(const RoomPlayerPtr& player)
{
    const auto found = std::ranges::find(ActivePlayerList, ToText(player->number), &VirtualPlayer::Id);
    // The entry is replaced by another record, not edited. Code that kept the old pointer no
    // longer sees what the list holds, so look the player up again after a wait.
    if (found != ActivePlayerList.end() && ModeController::isOnline)
        *found = BattleController::ConvertToVPlayer(player);
}

void BaseMatchController::AddBot(const std::string& botId, bool spawn, int team, bool canBeVip)
{
    // Counts the listed ids that contain botId. With two such bots present, a botId of Bot gives
    // the id Bot#2 and the user id BotUser2.
    const std::string number = ToText(std::ranges::count_if(
        ActivePlayerList, [&](const VirtualPlayerPtr& other) { return Contains(other->Id, botId); }));
    const VirtualPlayerPtr bot = GetDefaultVirtualPlayer(
        PlayerNameGenerator::RandomName(), botId + "#" + number, botId + "User" + number, PlayerType::Bot, team);
    if (canBeVip && Random::Value() < botVipChance)
        bot->Vip = Random::Range(3, 8);
    ActivePlayerList.push_back(bot);
    if (spawn)
        BotPanel::SpawnBot(bot);
}

void BaseMatchController::OnBotDie(const VirtualPlayerPtr& botPlayer)
{
    // A bot that is no longer listed, or that dies outside an active match, is not brought back.
    if (const VirtualPlayerPtr bot = FindActivePlayer(botPlayer->Id); bot && IsActive)
        Run(RespawnBot(bot));
}

Routine BaseMatchController::RespawnBot(VirtualPlayerPtr bot)
{
    co_await Seconds(botRespawnSeconds);
    BotPanel::SpawnBot(bot);
}

// The local player's score.

void BaseMatchController::OnKill(const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string&)
{
    ++killer->Kills;
    if (ModeController::isOnline)
        PublishMine(PLAYER_KILLS, killer->Kills);
    if (!killer->IsMyPlayer())
        return;
    const int experience = KillingInfo::Instance ? KillingInfo::Instance->OnKill(ExpPerKill) : ExpPerKill;
    TotalExp += experience;
    killer->Exp += experience;
    // The increment sits inside the analytics call, so removing that call would also stop MyKills
    // from counting.
    AnalyticsManager::Event("kills", ++MyKills);
    if (ModeController::isOnline)
        PublishMine(PLAYER_EXP, TotalExp);
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->HitIndicator();
}

void BaseMatchController::IncrementDeaths()
{
    if (!ModeController::isOnline)
        return;
    const Participants players = BattleController::GetPlayerList(true);
    // The record is shared, so raising Deaths from 2 to 3 changes it in place before 3 is
    // published. MyDeaths is counted separately, in OnDeath.
    const auto me = std::ranges::find(players, ToText(RoomClient::LocalPlayer()->number), &VirtualPlayer::Id);
    if (me != players.end())
        PublishMine(PLAYER_DEATHS, ++(*me)->Deaths);
}

void BaseMatchController::OnDeath()
{
    // The end of a warm-up revives the player before the delayed event comes.
    if (!RespawnPanel || !IsActive || !GlobalVariables::isDead)
        return;
    KillingInfo::ResetKillingRange();
    AnalyticsManager::Event("deaths", ++MyDeaths);
    // Either the VIP bonus or a viewed advertisement is enough to get RespawnTimeVip.
    const bool isFast =
        VipController::Instance().HaveBonus(VipSystem::Bonus::Type::FastRespawn) || AdvertisementViewed();
    RespawnPanel->StartRespawn(isFast ? BattleController::RespawnTimeVip() : BattleController::RespawnTimeDefault());
}

void BaseMatchController::OnMyHealthChanged()
{
    // Published as a whole number rounded down: 99.6 goes out as 99 and 0.4 as 0, so a published 0
    // does not by itself mean death.
    if (ModeController::isOnline && ModeController::IsInBattle)
        PublishMine(PLAYER_HP, FloorToInt(GlobalVariables::playerHealth()));
}

void BaseMatchController::OnMyArmorChanged()
{
    if (ModeController::isOnline && ModeController::IsInBattle)
        PublishMine(PLAYER_ARMOR, FloorToInt(GlobalVariables::playerArmor()));
}

float BaseMatchController::GetPlayerHappines() const
{
    // The cast keeps the fraction: half of MAX_HAPPY_EXP_ONLINE gives 0.5, and anything above the
    // maximum gives 1.
    return Clamp01(static_cast<float>(TotalExp) / MAX_HAPPY_EXP_ONLINE);
}

// The end.

void BaseMatchController::ForceCompleteMatch()
{
    Log::Info("FORCE MATCH END: ForceCompleteMatch() called...");
    if (!IsActive)
        return Log::Info("FORCE MATCH END: IsActive == false, return");
    Log::Info("FORCE MATCH END: Sending RPC...");
    Log::Info("FORCE MATCH END: Calling Events.MatchCompleted()");
    Events::MatchCompleted();
}

void BaseMatchController::OnMatchComplete()
{
    if (completed)
        return;
    // Set only when the end comes through the event; a direct call of HandleMatchComplete leaves
    // it as it is.
    RatingController::Instance().NotReculculate = true;
    HandleMatchComplete();
}

void BaseMatchController::HandleMatchComplete()
{
    // Tests and sets the flag in one step before any other work, so a call that comes back here
    // from a later step returns at once.
    if (std::exchange(completed, true))
        return;
    if (RespawnPanel)
        RespawnPanel->CancelRespawn();
    Log::Info("HangleMatchComplete");
    FillAllPlayerList();
    // Closed before the bots are cleared, so that a bot death reported from now on does not start
    // a respawn.
    IsActive = false;
    const MatchResult result = GetMatchResult();
    AnalyticsManager::EventMatchCompleted(result, ModeController::Mode(), Scenes::ActiveName());
    SendBattleRecord(BattleAction::End, static_cast<int>(result));
    // Waiting routines are stopped before the bots are cleared, so that a pending RespawnBot does
    // not spawn one afterwards.
    StopAllRoutines();
    BotPanel::ClearBots();

    FinishPanelObject->SetActive(true);
    Log::Info("Match Complete with result {}", EnumName(result));
    NoPlayersObject->SetActive(false);
    if (BattlePanelObject)
        BattlePanelObject->SetActive(false);
    if (const Ref<InterfaceController> hud = InterfaceController::instance(); hud && hud->standartPauseButton)
        hud->standartPauseButton->SetActive(false);
    ShowFinishPanel(result);
    Events::BroadcastString("Finish");

    if (Scenes::ActiveName() == "Builder") {
        Log::Info("Dele Custom Map from server");
        // The map id is read from the room's properties, so this has to come before the disconnect
        // below.
        DAL::Gorvash::MapCacheAPI::Clear(PropManager::GetRoomLong(ROOM_USER_MAP_ID));
    }
    if (!ModeController::isBattleRoyale)
        Logic::PhotonController::Instance()->DisconnectFromPhoton();
}

void BaseMatchController::OnMatchAbandoned()
{
    completed = true;
    // Leave is recorded only if the match was active. HandleMatchComplete has already cleared
    // IsActive, so leaving after a finished match does not send a second End record.
    if (std::exchange(IsActive, false))
        SendBattleRecord(BattleAction::End, static_cast<int>(MatchResult::Leave));
}
