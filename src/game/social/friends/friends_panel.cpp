/*
 * Builds the rows of the friends menu, and a separate badge, from the friends controller's list
 * and the chat's online state. Their update events lead to FillTable, which restarts Fill; that
 * splits the players into sections, reuses the rows it can and hands each its record through
 * FillData. A row keeps its own copy of the record, redraws from it on chat and squad events, and
 * passes the player's id to the controllers when a button is pressed. Row names carry the match
 * from one Fill to the next, so SpawnSlot and Fill must build them alike.
 */
#include "game/social/friends/friends_panel.h"

#include "game/character/armor/armor_wearer.h"
#include "game/core/util/extenders.h"
#include "game/core/util/scene_helpers.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/friends/friends_controller.h"
#include "game/social/squads/group_controller.h"
#include "game/ui/messages/question_panel.h"
#include "platform/animation/animator.h"
#include "platform/base/random.h"
#include "platform/base/settings.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"

#include <algorithm>

namespace FriendsSystem {
namespace {

using FriendsController::FriendExpanded;
using FriendsController::FriendshipStatus;
using GlobalChat::ChatController;

/// Each record once, by name.
std::vector<FriendExpanded> Sorted(std::vector<FriendExpanded> list)
{
    // The list is a copy, so the controller's order is untouched. Players with equal names stay in
    // the order they were added, which keeps their rows from swapping between fills.
    std::ranges::stable_sort(list, [](const FriendExpanded& a, const FriendExpanded& b) { return a.Name < b.Name; });
    return list;
}

} // namespace

void FriendSlot::Describe(Fields& fields)
{
    fields.Add("_nameLabel", _nameLabel);
    fields.Add("_levelLabel", _levelLabel);
    fields.Add("_inviteButtons", _inviteButtons);
    fields.Add("_friendButtons", _friendButtons);
    fields.Add("_onlineSprite", _onlineSprite);
    fields.Add("_newMessages", _newMessages);
    fields.Add("_buttonAddToGroup", _buttonAddToGroup);
    fields.Add("_myWidget", _myWidget);
    fields.Action("DeleteInvite", &FriendSlot::DeleteInvite);
    fields.Action("AddToFriend", &FriendSlot::AddToFriend);
    fields.Action("RemoveFriend", &FriendSlot::RemoveFriend);
    fields.Action("OnAddToGroupClick", &FriendSlot::OnAddToGroupClick);
    fields.Action("StartPrivateChat", &FriendSlot::StartPrivateChat);
}

void FriendSlot::OnCreate()
{
    ChatController::onFriendStatusChanged.Subscribe(this, &FriendSlot::OnFriendStatusChanged);
    ChatController::onCashedMessagesUpdated.Subscribe(this, &FriendSlot::CheckNewMessages);
    GroupSystem::GroupController::Instance().onGroupUpdated.Subscribe(this, &FriendSlot::RefillData);
    // All holds a row at most once, and OnDestroy takes it out again along with the three
    // subscriptions.
    if (std::ranges::count(All, Ref<FriendSlot>(this)) == 0)
        All.push_back(this);
}

void FriendSlot::OnDestroy()
{
    ChatController::onFriendStatusChanged.Unsubscribe(this);
    ChatController::onCashedMessagesUpdated.Unsubscribe(this);
    GroupSystem::GroupController::Instance().onGroupUpdated.Unsubscribe(this);
    std::erase(All, Ref<FriendSlot>(this));
}

void FriendSlot::FillData(const FriendExpanded& player)
{
    // Stored first, because IdText and Activate below read _player and not the argument.
    _player = player;
    _nameLabel->SetText(StringExtender::CleanBBCode(player.Name));
    _levelLabel->SetText(Texts::Get("0400") + " " + ToText(int(player.Level)));
    // A record has one state, so at most one of the two button groups shows; in a state other than
    // these two both are hidden.
    _inviteButtons->SetActive(player.State == FriendshipStatus::InviteReceived);
    _friendButtons->SetActive(player.State == FriendshipStatus::Friendship);
    _newMessages->SetActive(ChatController::HaveCashedMessages(IdText()));
    Activate(ChatController::FriendIsOnline(IdText()));
}

void FriendSlot::Activate(bool online)
{
    const GroupSystem::GroupController& squad = GroupSystem::GroupController::Instance();
    _onlineSprite->SetActive(online);
    // The squad button needs all of this at once: a friend, a level other than 0, online, a squad
    // that can invite him, and no invite to him already in sendedInvites.
    _buttonAddToGroup->SetActive(_player.State == FriendshipStatus::Friendship && _player.Level != 0 && online
        && squad.CanSendInvite(IdText()) && std::ranges::count(squad.sendedInvites, IdText()) == 0);
    // Only friends are dimmed while offline. An invitation keeps the alpha it has.
    if (_player.State == FriendshipStatus::Friendship)
        _myWidget->SetAlpha(online ? 1 : 0.8f);
}

void FriendSlot::CheckNewMessages() { _newMessages->SetActive(ChatController::HaveCashedMessages(IdText())); }

void FriendSlot::OnFriendStatusChanged(const std::string& friendId, int newStatus)
{
    // Every row hears every player's change, so each picks out its own id. A status other than
    // online counts as offline.
    if (friendId == IdText())
        Activate(newStatus == ChatStatus::online);
}

void FriendSlot::Ask(std::string_view key, Callback<> onYes)
{
    QuestionPanel::Show(Texts::Format(key, "[53C2FFFF]" + _player.Name + "[FFFFFFFF]"), "", "", "", onYes);
}

// Declining goes through at once, unlike the three actions that ask first.
void FriendSlot::DeleteInvite() { FriendsController::DeleteInvite(_player.Id); }

void FriendSlot::AddToFriend()
{
    Ask("1162", {this, [this] { FriendsController::AcceptInvite(_player.Id); }});
}

void FriendSlot::RemoveFriend()
{
    Ask("1161", {this, [this] { FriendsController::DeleteFriend(_player.Id); }});
}

void FriendSlot::OnAddToGroupClick()
{
    Ask("1173", {this, [this] {
                     GroupSystem::GroupController::Instance().SendInviteToGroup(IdText());
                     _buttonAddToGroup->SetActive(false);
                     // The invite just sent can change what Activate decides for other rows too,
                     // so all of them are refilled. The loop walks a copy of All, which stays
                     // valid should a row be added or removed meanwhile.
                     for (const Ref<FriendSlot>& slot : std::vector(All)) {
                         if (slot)
                             slot->RefillData();
                     }
                 }});
}

void FriendSlot::StartPrivateChat()
{
    MenuEvents::OpenMenuEvent(MenuType::Chat, MenuParams::Of(true, IdText(), _player.Name));
}

void FriendsPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_slotTemplate", _slotTemplate);
    fields.Add("_table", _table);
    fields.Add("_emptyNote", _emptyNote);
    fields.Add("_friendsCountLabel", _friendsCountLabel);
    fields.Add("_inviteCountLabel", _inviteCountLabel);
    fields.Add("_spriteArrowInvites", _spriteArrowInvites);
    fields.Add("_spriteArrowFriends", _spriteArrowFriends);
    fields.Action("SwitchInvites", &FriendsPanel::SwitchInvites);
    fields.Action("SwitchFriends", &FriendsPanel::SwitchFriends);
}

void FriendsPanel::OnStart()
{
    // Leaves before subscribing, so a panel without the chat never starts a fill.
    if (!ChatController::instance)
        return Close();
    FriendsController::onFriendsUpdated.Subscribe(this, &FriendsPanel::FillTable);
    ChatController::onFriendStatusChanged.Subscribe(this, &FriendsPanel::FillTableAfterFriendStatusChanged);
    FillTable();
}

void FriendsPanel::OnDestroy()
{
    FriendsController::onFriendsUpdated.Unsubscribe(this);
    ChatController::onFriendStatusChanged.Unsubscribe(this);
}

void FriendsPanel::Close()
{
    // NewInviteIndicator recounts on this event.
    onClose.Raise();
    MenuBase::Close();
}

void FriendsPanel::FillTable()
{
    // Stopping the pending Fill starts its 0.1 second wait again, so a burst of events ends in one
    // fill: calls at 0 and 0.05 seconds fill the table once, at about 0.15. Any other routine run
    // on this panel would be stopped here too.
    StopAllRoutines();
    Run(Fill());
}

void FriendsPanel::SwitchInvites()
{
    _invitesOpened = !_invitesOpened;
    _spriteArrowInvites->SetLocalEuler({0, 0, _invitesOpened ? 0.f : 180.f});
    FillTable();
}

void FriendsPanel::SwitchFriends()
{
    _friendsOpened = !_friendsOpened;
    _spriteArrowFriends->SetLocalEuler({0, 0, _friendsOpened ? 0.f : 180.f});
    FillTable();
}

void FriendsPanel::SpawnSlot(const FriendExpanded& player, const std::string& namePrefix)
{
    const Ref<SceneObject> row = Instantiate(_slotTemplate, _table);
    row->SetLocalPosition({});
    // Must equal the name that Fill builds in want, such as "2001_Ann", or the next Fill would not
    // recognise the row and would replace it.
    row->SetName(namePrefix + "_" + StringExtender::CleanBBCode(player.Name));
    row->Get<FriendSlot>()->FillData(player);
}

Routine FriendsPanel::Fill()
{
    // Nothing is read before this wait, so a run that FillTable replaces in time has changed
    // nothing, and the one that goes on sees the latest list.
    co_await RealSeconds(0.1);
    std::vector<FriendExpanded> invites, online, offline;
    for (const FriendExpanded& entry : FriendsController::Friends()) {
        if (entry.State == FriendshipStatus::InviteReceived)
            invites.push_back(entry);
        else if (entry.State == FriendshipStatus::Friendship)
            (ChatController::FriendIsOnline(ToText(entry.Id)) ? online : offline).push_back(entry);
    }
    // Each wanted row's name with its record. Compared as text, the prefixes put invitations
    // first, then friends online, then friends offline. A closed section adds nothing, so its rows
    // go below.
    std::vector<std::pair<std::string, FriendExpanded>> wanted;
    const auto want = [&](const std::vector<FriendExpanded>& list, const std::string& prefix) {
        for (const FriendExpanded& entry : Sorted(list))
            wanted.emplace_back(prefix + "_" + StringExtender::CleanBBCode(entry.Name), entry);
    };
    if (_invitesOpened)
        want(invites, "1001");
    if (_friendsOpened) {
        want(online, "2001");
        want(offline, "3001");
    }
    // A row that stays is filled again rather than made anew, so that a press on it is never lost.
    std::vector<Ref<SceneObject>> kept;
    for (const Ref<SceneObject>& child : _table->Children()) {
        if (child->Name().find("Title") != std::string::npos)
            continue;
        // Takes the first wanted entry of that name that no earlier row has claimed.
        const auto found = std::ranges::find_if(wanted,
            [&](const auto& row) { return row.first == child->Name() && std::ranges::count(kept, child) == 0; });
        if (found == wanted.end()) {
            // Reached when the player left the list, his section was closed, or he moved between
            // sections: a friend who comes online turns from "3001_Ann" into "2001_Ann", so the
            // old row goes and a new one is spawned.
            child->DestroyNow();
        } else {
            child->Get<FriendSlot>()->FillData(found->second);
            kept.push_back(child);
            // An empty name marks the entry as taken. With two friends called Ann, the first row
            // claims one entry and the second row the other. No entry starts out empty, as each
            // has its prefix.
            found->first.clear();
        }
    }
    for (const auto& [name, entry] : wanted) {
        // Whatever is still named has no row yet. SpawnSlot adds the player's name itself, so only
        // the four characters of the prefix are passed; a prefix of another length would break
        // this cut.
        if (!name.empty())
            SpawnSlot(entry, name.substr(0, 4));
    }
    // Counted from the lists and not from the rows, so a closed section still shows its number.
    _friendsCountLabel->SetText(Texts::Get("0201") + " (" + ToText(online.size() + offline.size()) + ")");
    _inviteCountLabel->SetText(Texts::Get("0202") + " (" + ToText(invites.size()) + ")");
    if (_emptyNote)
        _emptyNote->SetActive(invites.empty() && online.empty() && offline.empty());
    // The layout is placed a frame later, once the rows have been removed and added.
    co_await NextFrame();
    if (const Ref<ChildLayout> layout = _table->Get<ChildLayout>())
        layout->Reposition();
}

void FriendsTools::LoadPlayer(
    const FriendExpanded& player, Ref<SceneObject> skinMesh, Ref<Animator> animator, Ref<ArmorWearer> armorWearer)
{
    // A model without this point is left as it is.
    if (const Ref<SceneObject> hand = PropManager::FindTransform(&animator->Object(), "Weapon_Point_Right"))
        PropManager::DestroyAllChildren(hand);
    PropManager::SetLayerRecursively(&armorWearer->Object(), previewLayer);
}

Routine FriendsTools::AnimationProcess(Ref<Animator> animator)
{
    animator->speed = 0.5f;
    animator->SetBool("shop", true);
    animator->SetFloat("randomizer", Random::Range(0.f, 100.f));
    co_await Seconds(0.1);
    while (true) {
        // The value -1 lies outside the 0 to 100 of the draws, so a draw lasts only 0.1 seconds
        // and the parameter then rests at a value no draw gives.
        animator->SetFloat("randomizer", -1);
        co_await Seconds(Random::Range(0, 12));
        animator->SetFloat("randomizer", Random::Range(0.f, 100.f));
        co_await Seconds(0.1);
    }
}

void NewInviteIndicator::Describe(Fields& fields)
{
    fields.Add("newInvitesWidget", newInvitesWidget);
    fields.Add("newInvitesCount", newInvitesCount);
    fields.Add("newMessagesWidget", newMessagesWidget);
}

void NewInviteIndicator::OnStart()
{
    // With the chat switched off there are no subscriptions, no count and no attempts to connect.
    if (!AppSettings::GetBool("chat"))
        return;
    ChatController::onCashedMessagesUpdated.Subscribe(this, &NewInviteIndicator::Check);
    FriendsController::onFriendsUpdated.Subscribe(this, &NewInviteIndicator::Check);
    FriendsPanel::onClose.Subscribe(this, &NewInviteIndicator::Check);
    // The events tell only of later changes, so what is already there is counted now.
    Check();
    Run(CheckChatOnline());
}

void NewInviteIndicator::OnDestroy()
{
    ChatController::onCashedMessagesUpdated.Unsubscribe(this);
    FriendsController::onFriendsUpdated.Unsubscribe(this);
    FriendsPanel::onClose.Unsubscribe(this);
}

void NewInviteIndicator::Check()
{
    // Counts records, not players: two received invitations with the same id make 2.
    const auto invites =
        std::ranges::count(FriendsController::Friends(), FriendshipStatus::InviteReceived, &FriendExpanded::State);
    newInvitesWidget->SetActive(invites > 0);
    newInvitesCount->SetText(ToText(invites));
    // Without a chat object the mark is off, rather than left at its last state.
    newMessagesWidget->SetActive(ChatController::instance && !ChatController::instance->cashedPrivateMessages.empty());
}

Routine NewInviteIndicator::CheckChatOnline()
{
    while (true) {
        // Asks again every 3 seconds, so a connection lost later is also taken up again. The loop
        // has no end of its own.
        if (ChatController::instance && !ChatController::instance->IsConnected())
            ChatController::instance->Initialize();
        co_await RealSeconds(3);
    }
}

} // namespace FriendsSystem
