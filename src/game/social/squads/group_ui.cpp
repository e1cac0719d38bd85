/*
 * Shows the squad on screen and leads a member into its leader's room. GroupUI redraws its hero
 * dummies from GroupController on each onGroupUpdated and turns clicks into leave or remove
 * requests, while ActivateByGroup switches controls by the player's role. The search for the
 * leader is a loop: FindingLeader waits for the lobby and asks for the leader's location,
 * OnLeaderFound joins the room or starts AskAgain, and that asks once more. The loop's state is
 * the leaderSearch flag, which belongs to no single GroupUI.
 */
#include "game/social/squads/group_ui.h"

#include "game/character/armor/armor_wearer.h"
#include "game/core/debug_gv.h"
#include "game/core/global_variables.h"
#include "game/core/util/messages.h"
#include "game/core/util/texture_helpers.h"
#include "game/match/photon_controller.h"
#include "game/player_data/items/user_suits.h"
#include "game/shop/shop_character.h"
#include "game/social/chat/chat_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/messages/question_panel.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/realtime/room_client.h"
#include "platform/render/material.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

#include <algorithm>

namespace GroupSystem {
namespace {

// True from StartFindingLeader until StopSearch; location results that arrive outside that span
// are ignored.
bool leaderSearch = false;

// False for a leader as well as for a solo player: only a plain member follows someone.
bool IsMember() { return GroupController::Instance().GetMyState() == GroupState::GROUP_MEMBER; }

void StopSearch()
{
    // The flag and the loading screen are cleared together, so each way out of the search must go
    // through here or the screen stays up.
    leaderSearch = false;
    UI::LoadingMenuController::SetLoadingInOneScene(false);
}

Routine FindingLeader(int gameMode)
{
    // Stored before the first wait, because OnLeaderFound reads it later to join the room.
    GroupController::Instance().LeaderGameMode = gameMode;
    if (!RoomClient::IsConnected())
        Logic::PhotonController::Instance()->ConnectToPhoton();
    // Leaving the squad also ends the wait, so membership is tested again before asking; otherwise
    // a player who left would search for an empty leader id.
    co_await Until([] { return !IsMember() || (RoomClient::IsConnected() && RoomClient::IsInLobby()); });
    if (!IsMember())
        co_return StopSearch();
    RoomClient::FindFriends({GroupController::Instance().GetLeaderID()});
}

Routine AskAgain()
{
    // Spaces out the requests. The squad or the search may end during the pause, hence the check
    // after it.
    co_await RealSeconds(0.5);
    if (IsMember() && leaderSearch)
        RoomClient::FindFriends({GroupController::Instance().GetLeaderID()});
    else
        StopSearch();
}

/// Only a name of the built-in skins picks a material by name: anything else is a painted skin.
bool IsSkinName(const std::string& skin)
{
    // "Red_01" passes. Base64 text fails once it is longer than 32 characters or contains '+', '/'
    // or '='. The cast is needed because std::isalnum is undefined for negative char values.
    return !skin.empty() && skin.size() <= 32
        && std::ranges::all_of(skin, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

} // namespace

void GroupMemberUI::Describe(Fields& fields)
{
    fields.Add("_buttonRemove", _buttonRemove);
    fields.Add("_playerStar", _playerStar);
    fields.Add("_leaderWings", _leaderWings);
    fields.Add("_labelName", _labelName);
    fields.Add("_labelState", _labelState);
}

void GroupMemberUI::Setup(const GroupMember& member)
{
    // The remove button and the star exclude each other. A leader sees the button on every member;
    // a plain member sees it on its own entry and the star on the others.
    const GroupController& squad = GroupController::Instance();
    const bool iLead = squad.GetMyState() == GroupState::GROUP_LEADER;
    const bool isMe = member.userId == squad.MyUserId();
    _labelName->SetText(member.nickName);
    _labelState->SetText(EnumName(member.state));
    _labelState->Object().SetActive(GlobalVariables::debug);
    _leaderWings->SetActive(member.state == GroupState::GROUP_LEADER);
    _buttonRemove->SetActive(iLead || isMe);
    _playerStar->SetActive(!iLead && !isMe);
    // UpdateView hides each entry before filling it, so it has to be switched on again here.
    Object().SetActive(true);
}

void GroupUI::StartFindingLeader(int gameMode)
{
    Log::Info("GROUP CONNECT: Start finding leader...");
    PropManager::SendGlobalMessage(Texts::Get("1182"), 3);
    UI::LoadingMenuController::SetLoadingInOneScene(true, false);
    // Set before the routine is started, so that a StopSearch inside it is not overwritten
    // afterwards.
    leaderSearch = true;
    // The routine runs on the chat controller, so the search needs no GroupUI. Without that
    // controller it ends at once and the loading screen is taken down.
    if (GlobalChat::ChatController::instance)
        GlobalChat::ChatController::instance->Run(FindingLeader(gameMode), "FindingLeader");
    else
        StopSearch();
}

bool GroupUI::IsFindingLeader() { return leaderSearch; }

void GroupUI::OnLeaderFound(const std::vector<FriendLocation>& friends)
{
    if (!leaderSearch)
        return;
    DebugGV::Log(DebugGV::Type::GLOBAL_CHAT, "GROUP UI: Getting friends data!");
    // Only one id was asked for, so the first entry is the leader. The search is closed before
    // joining, which keeps a late result from joining a second time.
    if (!friends.empty() && friends.front().inRoom && IsMember()) {
        DebugGV::Log(DebugGV::Type::GLOBAL_CHAT, "GROUP CONNECT: Leader now in room: " + friends.front().room);
        StopSearch();
        Logic::PhotonController::Instance()->JoinRoom(
            friends.front().room, GroupController::Instance().LeaderGameMode, false);
        return;
    }
    if (!IsMember() || !GlobalChat::ChatController::instance)
        return StopSearch();
    // The leader is not in a room yet: wait and ask again for as long as this player remains a
    // member.
    GlobalChat::ChatController::instance->Run(AskAgain(), "FindingLeader");
}

void GroupUI::Describe(Fields& fields)
{
    fields.Add("_heroDummies", _heroDummies);
    fields.Add("_memberUis", _memberUis);
    fields.Add("_soloView", _soloView);
    fields.Action("OnMemberClick", &GroupUI::OnMemberClick);
}

void GroupUI::OnCreate()
{
    instance = this;
    // The dummies set the number of blocks. With three dummies and two member entries, the third
    // block has a null memberUi, which the drawing code checks for.
    for (std::size_t i = 0; i < _heroDummies.size(); ++i) {
        PlayerBlock block;
        block.heroDummy = _heroDummies[i];
        block.memberUi = i < _memberUis.size() ? _memberUis[i] : Ref<GroupMemberUI>();
        block.shopCharacter = block.heroDummy->GetInChildren<ShopCharacter>(Inactive::Include);
        _playerBlocks.push_back(block);
    }
    GroupController::Instance().onGroupUpdated.Subscribe(this, &GroupUI::UpdateView);
}

void GroupUI::OnStart()
{
    // In a squad every squad widget draws anew; alone, only the view clears its blocks.
    GroupController& squad = GroupController::Instance();
    if (squad.GetMyState() != GroupState::SOLO)
        squad.onGroupUpdated.Raise();
    else
        UpdateView();
}

void GroupUI::OnDestroy()
{
    // The controller is not owned by this component, so the subscription is ended here. The
    // instance is cleared only if it is still this one, since a newer GroupUI may have taken its
    // place.
    GroupController::Instance().onGroupUpdated.Unsubscribe(this);
    if (instance.Pointer() == this)
        instance = {};
}

void GroupUI::UpdateView()
{
    std::vector<GroupMember> members = GroupController::Instance().GetMembersList();
    if (GroupController::Instance().GetMyState() == GroupState::SOLO)
        members.clear();
    // Extra members are cut off so that index i means the same player in currentGroup and
    // _playerBlocks; OnMemberClick relies on that.
    if (members.size() > _playerBlocks.size())
        members.resize(_playerBlocks.size());
    currentGroup = members;
    // Every block is reset first and then the used ones are filled: with two members and three
    // blocks, the third stays hidden.
    for (PlayerBlock& block : _playerBlocks) {
        block.heroDummy->SetActive(false);
        if (block.armorWearer)
            block.armorWearer->ClearArmor();
        if (block.memberUi)
            block.memberUi->Object().SetActive(false);
    }
    for (std::size_t i = 0; i < members.size(); ++i)
        Dress(_playerBlocks[i], members[i]);
    if (_soloView)
        _soloView->SetActive(members.size() < 2);
}

void GroupUI::Dress(PlayerBlock& block, const GroupMember& member)
{
    block.userId = member.userId;
    block.nickname = member.nickName;
    // Activated before the lookups below, which do not ask for inactive objects.
    block.heroDummy->SetActive(true);
    if (block.memberUi)
        block.memberUi->Setup(member);
    if (!block.shopCharacter)
        block.shopCharacter = block.heroDummy->GetInChildren<ShopCharacter>();
    if (!block.shopCharacter)
        return;
    block.shopCharacter->SetUpSuit(member.suitId);
    if (!block.armorWearer)
        block.armorWearer = block.heroDummy->GetInChildren<ArmorWearer>();
    // For a suit without armour support nothing is put on, and UpdateView has already cleared what
    // an earlier member wore in this block.
    if (block.armorWearer && UserSuits::IsSupportArmor(member.suitId)) {
        const GroupMember::Armor& armor = member.armorSet;
        block.armorWearer->WearArmor({armor.setHead, armor.setBody, armor.setArms, armor.setLegs});
    }
    if (!UserSuits::IsSupportSkins(member.suitId))
        return;
    // A name with no matching material also falls through to the conversion of the skin text, as a
    // painted skin does.
    std::shared_ptr<Material> skin = IsSkinName(member.skin) ? Material::Find("Skins/" + member.skin) : nullptr;
    block.shopCharacter->SetSkin(skin ? skin : PropManager::ConverStringToMaterial(member.skin));
}

void GroupUI::OnMemberClick(int ind)
{
    if (ind < 0 || ind >= std::ssize(currentGroup))
        return;
    _currentBlock = ind;
    const GroupController& squad = GroupController::Instance();
    const GroupMember& member = currentGroup[static_cast<std::size_t>(ind)];
    std::string question;
    // The own entry asks about leaving and, for a leader, another entry asks about removal. A
    // plain member clicking on someone else gets no question.
    if (member.userId == squad.MyUserId())
        question = Texts::Get("1180");
    else if (squad.GetMyState() == GroupState::GROUP_LEADER)
        question = Texts::Format("1176", "[53C2FFFF]" + member.nickName + "[FFFFFFFF]");
    else
        return;
    QuestionPanel::Show(question, "", "", "", {this, &GroupUI::AcceptDelete});
}

void GroupUI::AcceptDelete()
{
    // Checked again because UpdateView may have shortened currentGroup while the question was
    // open.
    if (_currentBlock < 0 || _currentBlock >= std::ssize(currentGroup))
        return;
    // Copied, not referenced: leaving drops the squad, which raises onGroupUpdated and makes
    // UpdateView replace currentGroup during the call.
    const std::string id = currentGroup[static_cast<std::size_t>(_currentBlock)].userId;
    GroupController& squad = GroupController::Instance();
    if (id == squad.MyUserId())
        squad.RemoveMyselfForAllClients();
    else
        squad.RemoveGroupMemberForAllClients(id);
}

void ActivateByGroup::Describe(Fields& fields)
{
    fields.Add("deactivateType", deactivateType);
    fields.Add("playerNoGroup", playerNoGroup);
    fields.Add("playerGroupMember", playerGroupMember);
    fields.Add("playerGroupLeader", playerGroupLeader);
    fields.Action("OnlyForLeaderMessage", &ActivateByGroup::OnlyForLeaderMessage);
}

void ActivateByGroup::OnCreate()
{
    // Widgets and colours are parallel lists, captured before any shading so that the original
    // look can be restored.
    _myWidgets = Object().GetAllInChildren<Widget>(Inactive::Include);
    for (const Ref<Widget>& widget : _myWidgets)
        _originalColors.push_back(widget->GetColor());
}

void ActivateByGroup::OnStart()
{
    GroupController::Instance().onGroupUpdated.Subscribe(this, &ActivateByGroup::Refresh);
    Run(RefreshAlways());
}

Routine ActivateByGroup::RefreshAlways()
{
    // Refreshes before the first wait, so the state does not depend on an event having been
    // raised.
    while (true) {
        Refresh();
        co_await RealSeconds(0.5);
    }
}

void ActivateByGroup::Refresh()
{
    switch (GroupController::Instance().GetMyState()) {
    case GroupState::GROUP_MEMBER: return Activate(playerGroupMember);
    case GroupState::GROUP_LEADER: return Activate(playerGroupLeader);
    case GroupState::SOLO: return Activate(playerNoGroup);
    }
}

void ActivateByGroup::Activate(bool state)
{
    if (deactivateType == DeactivateType::SET_ACTIVE) {
        _currentState = state;
        return Object().SetActive(state);
    }
    // Controls start usable; touching them only on a change leaves others' switches (the training's) alone.
    if (std::exchange(_currentState, state).value_or(true) == state)
        return;
    for (const Ref<Button>& button : Object().GetAllInChildren<Button>(Inactive::Include))
        button->SetInteractable(state);
    for (std::size_t i = 0; i < _myWidgets.size(); ++i) {
        // A widget that is gone is skipped and not erased, which keeps the indexes in line with
        // _originalColors.
        if (!_myWidgets[i])
            continue;
        const Color original = _originalColors[i];
        const float shade = state ? 0 : _shadeColorAmount;
        // Always computed from the original colour, so repeated switching does not darken it
        // further; alpha is unchanged.
        _myWidgets[i]->SetColor({original.r - shade, original.g - shade, original.b - shade, original.a});
    }
}

void ActivateByGroup::OnlyForLeaderMessage() { PropManager::SendGlobalMessage(Texts::Get("1184"), 3); }

} // namespace GroupSystem
