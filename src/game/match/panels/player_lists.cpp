/*
 * Builds the table of participants at the end of a match and the live one in the pause menu. A
 * list fetches the players, sorts them, splits them into columns and makes a row for each one
 * shown. The final list fills its rows through Init, which adds the rewards to what SetField
 * writes, while the pause list calls SetField alone. The pause list's later updates go through
 * UpdatePlayers, which refills the rows already there.
 */
#include "game/match/panels/player_lists.h"

#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/scene_helpers.h"
#include "game/match/base_match_controller.h"
#include "game/match/finish/finish_panel_base.h"
#include "game/match/photon_keys.h"
#include "game/player_data/user.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/publisher/sorvani.h"
#include "game/story/mission/zuridiv_invasion_controller.h"
#include "platform/base/text.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/time.h"
#include "platform/widgets/label.h"
#include "platform/widgets/root.h"
#include "platform/widgets/tween.h"
#include "platform/widgets/widget.h"

#include <algorithm>

using VipSystem::VipController;

namespace {

constexpr int podiumPlaces = 3;

int MyPublishedTeam() { return PropManager::GetPlayerInt(RoomClient::LocalPlayer(), PhotonKeys::PLAYER_TEAM); }
bool CountsDeaths() { return !ModeController::isArena && !ModeController::isBattleRoyale; }
// An Id that is not a number leads to a lookup of player 0, and callers check the result for null.
RoomPlayerPtr RoomPlayerOf(const VirtualPlayer& player)
{
    return RoomClient::FindPlayer(TryParseInt(player.Id).value_or(0));
}

// Turns the local player's result into this participant's. Anything but a win or a loss applies to
// everybody alike. In a deathmatch only the front of the list wins, so the list must not be empty.
// Otherwise belonging to the local team must agree with that team having won: after a local loss,
// a player of another team gives false == false, hence Win.
MatchResult ResultOf(const VirtualPlayerPtr& player, MatchResult localResult)
{
    if (localResult != MatchResult::Win && localResult != MatchResult::Lose)
        return localResult;
    const bool won = ModeController::isDeathMatch
        ? player == BattleController::GetPlayerList(true).front()
        : (player->Team == MyPublishedTeam()) == (localResult == MatchResult::Win);
    return won ? MatchResult::Win : MatchResult::Lose;
}

// Takes the first match in stored order, so the levels must ascend for this to be the lowest. If
// no level has the bonus, INT32_MAX lies above any ordinary VIP level, and rows keep the plain
// name label.
int FirstLevelWithMatesBonus()
{
    for (const VipSystem::Level& level : VipController::Instance().levels) {
        if (level.ValueOf(VipSystem::Bonus::Type::MatesCoins) > 0)
            return level.id;
    }
    return INT32_MAX;
}

// Rating and level are added only in online debug sessions, and the level only while the player is
// still found in the room.
std::string ShownName(const VirtualPlayer& player)
{
    std::string name = StringExtender::CleanBBCode(player.Nickname);
    if (!GlobalVariables::debug || !ModeController::isOnline)
        return name;
    name += " Rate:" + ToText(player.Rating);
    if (const RoomPlayerPtr present = RoomPlayerOf(player))
        name += " Lvl:" + ToText(PropManager::GetPlayerInt(present, PhotonKeys::PLAYER_LEVEL));
    return name;
}

} // namespace

void FinishPanelPlayerBlock::Describe(Fields& fields)
{
    fields.Add("objectMyPlayer", _objectMyPlayer);
    fields.Add("labelPosition", _labelPosition);
    fields.Add("labelName", _labelName);
    fields.Add("labelNameVip", _labelNameVip);
    fields.Add("labelKills", _labelKills);
    fields.Add("labelDies", _labelDies);
    fields.Add("labelVipPoints", _labelVipPoints);
    fields.Add("labelBonus", _labelBonus);
    fields.Add("labelGold", _labelGold);
}

bool FinishPanelPlayerBlock::IsMyPlayer(std::string_view userId)
{
    return userId == ToText(DataTransfer::User::GetCurrentUserId());
}

// Place 3 is still white, and place 4 is the first to get the other colour.
Color FinishPanelPlayerBlock::PlaceColor(int pos) const
{
    return pos > podiumPlaces ? _colorNotGoodPlayer : Colors::white;
}

// The order matters. The rewards are computed from _myMatchResult, so it is set first. SetField
// returns the threshold for the bonus colour and, offline, stores the local VIP level in the
// participant, from which SetAdditionlInfo then works out the coins.
void FinishPanelPlayerBlock::Init(int pos, const VirtualPlayerPtr& player, int matesBonus, MatchResult matchResult)
{
    _myMatchResult = ResultOf(player, matchResult);
    const int matesVipLevel = SetField(pos, player);
    SetAdditionlInfo(pos, *player, matesBonus, matesVipLevel);
}

int FinishPanelPlayerBlock::SetField(int pos, const VirtualPlayerPtr& player)
{
    const int bonusLevel = FirstLevelWithMatesBonus();
    _isMyPlayer = IsMyPlayer(player->userId);
    if (_isMyPlayer && !ModeController::isOnline)
        player->Vip = VipController::Instance().myData.level;
    _objectMyPlayer->SetActive(_isMyPlayer);
    // Exactly one of the two name labels is visible: with a threshold of 3, VIP 2 shows the plain
    // one and VIP 3 the other.
    _labelName->Object().SetActive(player->Vip < bonusLevel);
    _labelNameVip->Object().SetActive(player->Vip >= bonusLevel);
    _labelName->SetText(ShownName(*player));
    _labelNameVip->SetText(_labelName->Text());
    _labelKills->SetText(ToText(player->Kills));
    _labelDies->SetText(ToText(player->Deaths));
    _labelPosition->SetText(ToText(pos));
    for (const Ref<Label>& label : {_labelPosition, _labelName, _labelKills, _labelDies})
        label->SetColor(PlaceColor(pos));
    Object().SetActive(true);
    return bonusLevel;
}

void FinishPanelPlayerBlock::SetAdditionlInfo(int pos, const VirtualPlayer& player, int matesBonus, int matesVipLevel)
{
    // A negative VIP level counts as 0. Both coin amounts follow the participant's own result, not
    // the local player's.
    const int vipCoins = RewardCalculator::GetVipBonus(_myMatchResult, std::max(player.Vip, 0)).coins;
    _labelGold->SetText(ToText(RewardCalculator::GetTotalCoins(_myMatchResult, player.Exp) + vipCoins));
    _labelBonus->SetText(ToText(matesBonus));
    _labelBonus->SetColor(player.Vip < matesVipLevel ? _bonusColor : _bonusColorVip);
    _labelVipPoints->SetText(ToText(VipController::Instance().GetVipPointsReward(_myMatchResult)));
    _labelVipPoints->SetColor(PlaceColor(pos));
}

// A missing identity is filled in before the base call, which compares the userId and shows the
// nickname. The shared kill total is written after it, because the base call puts the
// participant's own kills into the same label.
int PausePanelPlayerBlock::SetField(int pos, const VirtualPlayerPtr& player)
{
    if (const RoomPlayerPtr present = ModeController::isOnline ? RoomPlayerOf(*player) : nullptr;
        present && player->userId.empty()) {
        player->userId = present->userId;
        player->Nickname = present->nickname;
    }
    _labelDies->Object().SetActive(CountsDeaths());
    const int result = FinishPanelPlayerBlock::SetField(pos, player);
    if (ModeController::Mode() == GameMode::ZuridivInvasion)
        _labelKills->SetText(ToText(StoryMode::ZuridivInvasionController::allKills));
    return result;
}

void FinishPanelPlayerList::Describe(Fields& fields)
{
    fields.Add("labelResult", _labelResult);
    fields.Add("labelRoomNameBlue", _labelRoomNameBlue);
    fields.Add("labelRoomNameRed", _labelRoomNameRed);
    fields.Add("playersBlue", _transPlayersParentBlue);
    fields.Add("playersRed", _transPlayersParentRed);
    fields.Add("teamOnly", teamOnly);
    fields.Add("rowTemplate", rowTemplate);
    fields.Add("buttonNext", _buttonNext);
    fields.Add("title", _transformTitle);
    fields.Add("titlePos", _titlePos);
    fields.Add("tweenLists", _tweenLists);
    fields.Add("tweenListAlpha", _tweenListAlpha);
    fields.Action("SwipeLists", &FinishPanelPlayerList::SwipeLists);
    fields.Action("OnNextClick", &FinishPanelPlayerList::OnNextClick);
    fields.Action("PrepareToEdit", &FinishPanelPlayerList::PrepareToEdit);
    fields.Action("PrepareToSave", &FinishPanelPlayerList::PrepareToSave);
}

void FinishPanelPlayerList::Instantiate(MatchResult matchResult)
{
    if (ModeController::isBattleRoyale || ModeController::isArena)
        return;
    const Ref<SceneObject> root = &InterfaceRoot::Current()->Object();
    instance = PropManager::InstantiateGO("UI/Battle/Finish/PanelPlayerList", root)->Get<FinishPanelPlayerList>();
    instance->Init(matchResult);
}

void FinishPanelPlayerList::Init(MatchResult matchResult)
{
    _matchResult = matchResult;
    Run(AnimateTitle());
    // After Leave the label keeps the text it already has.
    if (matchResult != MatchResult::Leave)
        _labelResult->SetKey(FinishPanelBase::CaptionKey(matchResult));
    SetInfo();
}

Routine FinishPanelPlayerList::AnimateTitle()
{
    constexpr float riseSpeed = 0.8f;
    _transformTitle->SetActive(true);
    _tweenListAlpha->ResetToStart();
    co_await Seconds(1);
    for (float t = 0; t <= 1;) {
        t += Time::Delta() * riseSpeed;
        const Vec3 position = _transformTitle->LocalPosition();
        _transformTitle->SetLocalPosition({position.x, Lerp(_titlePos.x, _titlePos.y, t), position.z});
        co_await NextFrame();
    }
    _tweenListAlpha->PlayForward();
    _buttonNext->SetActive(true);
}

// Sorts a copy, so the caller's order is untouched. Negated kills put the highest first: 7 kills
// with 2 deaths, 7 with 1 and 9 with 5 come out as 9/5, 7/1, 7/2. Widening before the negation
// keeps even the smallest int from overflowing. Names compare without regard to case, and full
// ties keep their earlier order.
FinishPanelPlayerList::Columns FinishPanelPlayerList::SplitIntoColumns(const Participants& players, int myTeam)
{
    Participants sorted = players;
    std::ranges::stable_sort(sorted, {}, [](const VirtualPlayerPtr& player) {
        return std::tuple(-std::int64_t{player->Kills}, player->Deaths, ToLower(player->Nickname));
    });
    Columns columns;
    for (const VirtualPlayerPtr& player : sorted) {
        // In the arena only the local player gets a row. Without teams everybody listed lands in
        // blue, and red stays empty.
        if (!ModeController::isArena || player->IsMyPlayer())
            (ModeController::isTeamMode && player->Team != myTeam ? columns.red : columns.blue).push_back(player);
    }
    return columns;
}

void FinishPanelPlayerList::SetInfo()
{
    ShowRoomName();
    SetToTeamMatch(ModeController::isTeamMode);
    const Columns columns = SplitIntoColumns(GetPlayers(), MyPublishedTeam());
    AddPlayers(columns.blue, _transPlayersParentBlue);
    AddPlayers(columns.red, _transPlayersParentRed);
}

void FinishPanelPlayerList::SetToTeamMatch(bool team)
{
    for (const Ref<SceneObject>& object : teamOnly)
        object->SetActive(team);
}

void FinishPanelPlayerList::ShowRoomName() const
{
    std::string name;
    if (const RoomInfo* room = RoomClient::CurrentRoom(); room && ModeController::isOnline) {
        name = China::Sorvani::ChinaRoomRename(room->name);
        if (GlobalVariables::debug)
            name += FormatText(" (rating {0})", PropManager::GetRoomInt(PhotonKeys::ROOM_RATING));
    }
    _labelRoomNameBlue->SetText(name);
    _labelRoomNameRed->SetText(name);
}

// Emptying the column first keeps a repeated SetInfo from doubling the rows. Places restart at 1
// in each column, and the mates' bonus is worked out from that column's players alone.
void FinishPanelPlayerList::AddPlayers(const Participants& team, Ref<SceneObject> column)
{
    PropManager::DestroyAllChildren(column);
    for (int pos = 0; const VirtualPlayerPtr& player : team) {
        const int bonus = VipController::Instance().GetMatesBonus(team, player, VipSystem::Bonus::Type::MatesCoins);
        AddPlayerBlock(player, ++pos, bonus, column);
    }
}

Ref<FinishPanelPlayerBlock> FinishPanelPlayerList::MakeRow(Ref<SceneObject> column) const
{
    return PropManager::InstantiateGO(rowTemplate, column)->Get<FinishPanelPlayerBlock>();
}

void FinishPanelPlayerList::AddPlayerBlock(
    const VirtualPlayerPtr& player, int pos, int mateBonus, Ref<SceneObject> column)
{
    MakeRow(column)->Init(pos, player, mateBonus, _matchResult);
}

void FinishPanelPlayerList::SwipeLists(int toState)
{
    if (ModeController::isTeamMode)
        _tweenLists->Play(toState != 0);
}

// The button goes first, so a second click cannot restart the fade. The extra 0.1 seconds lets the
// reversed tween finish before the panel is destroyed.
void FinishPanelPlayerList::OnNextClick()
{
    _buttonNext->SetActive(false);
    _tweenListAlpha->PlayReverse();
    Object().Destroy(_tweenListAlpha->duration + 0.1f);
}

void FinishPanelPlayerList::PrepareToEdit()
{
    _transformTitle->SetActive(false);
    _tweenListAlpha->Get<WidgetRect>()->SetAlpha(1);
}

void FinishPanelPlayerList::PrepareToSave()
{
    _transformTitle->SetActive(true);
    _tweenListAlpha->Get<WidgetRect>()->SetAlpha(0);
}

void PausePanelPlayerList::Describe(Fields& fields)
{
    FinishPanelPlayerList::Describe(fields);
    fields.Add("diesHeader", _diesHeader);
}

void PausePanelPlayerList::SetInfo()
{
    _labelResult->SetKey("0433");
    for (const Ref<SceneObject>& header : _diesHeader)
        header->SetActive(CountsDeaths());
    FinishPanelPlayerList::SetInfo();
}

Participants PausePanelPlayerList::GetPlayers() const
{
    const Ref<BaseMatchController> match = BattleController::GetController();
    return match ? match->ActivePlayerList : Participants();
}

void PausePanelPlayerList::AddPlayerBlock(const VirtualPlayerPtr& player, int pos, int, Ref<SceneObject> column)
{
    MakeRow(column)->SetField(pos, player);
}

// The handle stays set while Refresh runs, its closing wait included, so calls made during that
// second do nothing.
void PausePanelPlayerList::UpdatePlayers()
{
    if (!updating)
        updating = Run(Refresh());
}

// The rows are updated before the wait, so an accepted call shows its result at once and the wait
// only holds off the next one. Participants without a nickname get no row.
Routine PausePanelPlayerList::Refresh()
{
    Participants named = GetPlayers();
    std::erase_if(named, [](const VirtualPlayerPtr& player) { return player->Nickname.empty(); });
    const Columns columns = SplitIntoColumns(named, GlobalVariables::myTeam);
    UpdatePlayerList(columns.blue, _transPlayersParentBlue);
    UpdatePlayerList(columns.red, _transPlayersParentRed);
    co_await Seconds(1);
}

// Refills rows by index, adds what is lacking and removes the surplus. With 3 rows and 5 players,
// two rows are made; with 5 rows and 3 players, the last two are destroyed. Inactive rows are
// counted too, and SetField shows them again. `rows` is read before any are added, so new ones
// never reach the removal loop.
void PausePanelPlayerList::UpdatePlayerList(const Participants& players, Ref<SceneObject> column)
{
    const auto rows = column->GetAllInChildren<FinishPanelPlayerBlock>(Inactive::Include);
    for (std::size_t i = 0; i < players.size(); ++i)
        (i < rows.size() ? rows[i] : MakeRow(column))->SetField(static_cast<int>(i) + 1, players[i]);
    for (std::size_t i = players.size(); i < rows.size(); ++i)
        rows[i]->Object().DestroyNow();
}
