#pragma once

#include "game/data_layer/api/friends_api.h"
#include "game/ui/menus/menu_base.h"

class Animator;
class ArmorWearer;
class Label;
class Widget;

namespace FriendsSystem {

/// One row of the friends menu: an invitation to answer, or a friend to write to, invite into the squad or remove.
class FriendSlot final : public Component {
public:
    static inline std::vector<Ref<FriendSlot>> All;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

    void FillData(const Tessarin::Common::Friends::FriendExpanded& player);
    void RefillData() { FillData(_player); }
    void Activate(bool online);
    void CheckNewMessages();
    void OnFriendStatusChanged(const std::string& friendId, int newStatus);

    void DeleteInvite();
    void AddToFriend();
    void RemoveFriend();
    void OnAddToGroupClick();
    void StartPrivateChat();

    const Tessarin::Common::Friends::FriendExpanded& Player() const { return _player; }

private:
    std::string IdText() const { return ToText(_player.Id); }
    void Ask(std::string_view key, Callback<> onYes);

    Ref<Label> _nameLabel, _levelLabel;
    Ref<SceneObject> _inviteButtons, _friendButtons, _onlineSprite, _newMessages, _buttonAddToGroup;
    Ref<Widget> _myWidget;
    Tessarin::Common::Friends::FriendExpanded _player;
};

/// The friends menu: invitations, then friends online, then friends offline. It stays open only while the chat is
/// connected; without the chat it closes itself at once.
class FriendsPanel final : public MenuBase {
public:
    static inline Event<> onClose;

    MenuType Type() const override { return MenuType::Friends; }
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;
    void Close() override;

    void FillTable();
    void FillTableAfterFriendStatusChanged(const std::string& friendId, int status) { FillTable(); }
    void SwitchInvites();
    void SwitchFriends();
    void SpawnSlot(const Tessarin::Common::Friends::FriendExpanded& player, const std::string& namePrefix);

private:
    Routine Fill();

    Ref<SceneObject> _slotTemplate, _table, _emptyNote;
    Ref<Label> _friendsCountLabel, _inviteCountLabel;
    Ref<SceneObject> _spriteArrowInvites, _spriteArrowFriends;
    bool _invitesOpened = true, _friendsOpened = true;
};

/// Shows a friend's character in a preview.
class FriendsTools final : public Component {
public:
    static constexpr int previewLayer = 8;

    /// Takes the gun out of the right hand, and puts the armour on the preview's layer.
    static void LoadPlayer(const Tessarin::Common::Friends::FriendExpanded& player, Ref<SceneObject> skinMesh,
        Ref<Animator> animator, Ref<ArmorWearer> armorWearer);
    /// Idles the preview, now and then with a random move. Runs until its host goes.
    static Routine AnimationProcess(Ref<Animator> animator);
    static void OpenViewPlayer() {}
};

/// The badge of received invitations and the mark of unread private messages.
class NewInviteIndicator final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;
    void Check();

private:
    Routine CheckChatOnline();

    Ref<SceneObject> newInvitesWidget, newMessagesWidget;
    Ref<Label> newInvitesCount;
};

} // namespace FriendsSystem
