#pragma once

#include "game/social/squads/group_controller.h"
#include "platform/base/math.h"
#include "platform/realtime/room.h"
#include "platform/scene/component.h"

class Label;
class ShopCharacter;
class ArmorWearer;
class Widget;

namespace GroupSystem {

/// The name plate of one squad member, with the leader's wings and the button that takes a member out.
class GroupMemberUI final : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(const GroupMember& member);

private:
    Ref<SceneObject> _buttonRemove, _playerStar, _leaderWings;
    Ref<Label> _labelName, _labelState;
};

/// One place of the squad view: a dressed character and its name plate.
struct PlayerBlock {
    Ref<SceneObject> heroDummy;
    Ref<GroupMemberUI> memberUi;
    Ref<ShopCharacter> shopCharacter;
    Ref<ArmorWearer> armorWearer;
    std::string userId, nickname;
};

/// The squad in the garage: up to three characters, each in its member's suit, skin and armour.
class GroupUI final : public Component {
public:
    static inline Ref<GroupUI> instance;

    /// A member follows its leader into the match that the leader starts.
    static void StartFindingLeader(int gameMode);
    static void OnLeaderFound(const std::vector<FriendLocation>& friends);
    /// Whether a search for the leader is running.
    static bool IsFindingLeader();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void UpdateView();
    void OnMemberClick(int ind);
    void AcceptDelete();

    /// The first three members: more never fit.
    std::vector<GroupMember> currentGroup;

private:
    void Dress(PlayerBlock& block, const GroupMember& member);

    std::vector<Ref<SceneObject>> _heroDummies;
    std::vector<Ref<GroupMemberUI>> _memberUis;
    std::vector<PlayerBlock> _playerBlocks;
    Ref<SceneObject> _soloView; ///< What shows while the player is alone.
    int _currentBlock = -1;
};

/// Makes a control usable, dimmed or hidden by the player's place in the squad.
class ActivateByGroup final : public Component {
public:
    enum class DeactivateType { DISABLE_BUTTON = 0, SET_ACTIVE = 1 };

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void Refresh();
    void Activate(bool state);
    void OnlyForLeaderMessage();

private:
    Routine RefreshAlways();

    DeactivateType deactivateType = DeactivateType::DISABLE_BUTTON;
    bool playerNoGroup = true, playerGroupMember = true, playerGroupLeader = true;
    float _shadeColorAmount = 0.2f;
    std::vector<Ref<Widget>> _myWidgets;
    std::vector<Color> _originalColors;
    std::optional<bool> _currentState;
};

} // namespace GroupSystem
