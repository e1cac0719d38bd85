#pragma once

#include "game/match/virtual_player.h"
#include "platform/scene/component.h"

class Camera;
class PlayerTeam;
class UIFollowTargetNameOnGUI;
struct RoomPlayer;
using RoomPlayerPtr = std::shared_ptr<const RoomPlayer>;

/// The HUD's panel "PanelNames", which holds the tags over players and bots.
class ChangeCameraNames final : public Component {
public:
    static inline Ref<ChangeCameraNames> instance;

    void OnCreate() override { instance = this; }

    /// A tag over `pointName`; absent without a player.
    Ref<SceneObject> CreateName(const VirtualPlayerPtr& player, Ref<SceneObject> pointName, const std::string& prefix);
    /// With the player's level in front.
    Ref<SceneObject> CreateName(const RoomPlayerPtr& player, Ref<SceneObject> pointName);
    /// Points every tag at the main camera.
    void changeCamera();
    void ActiveOnGUINames(bool active);

    Ref<Camera> gameCamer;
};

/// Shows a team-mate's tag always, and an enemy's under the sight. The tag goes when its target does.
class NameController final : public Component {
public:
    static inline bool AlwaysSeeEnemies = false;

    void OnUpdate() override;

    void Init(Ref<SceneObject> target);
    void UpdateTeam();
    bool SeeEnemyPlayer() const;

private:
    Ref<UIFollowTargetNameOnGUI> followTarget;
    Ref<SceneObject> targetGO;
    Ref<PlayerTeam> playerTeam;
    int currentTeam = 0;
};
