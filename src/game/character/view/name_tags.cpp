/*
 * Makes the tags over characters and decides in each frame which of them show. CreateName fills a
 * copy of the "Name" template and hands the character to its NameController, which from then on
 * sets the label's state from the team and from what the sight rests on. A controller that has no
 * target by its first update destroys its tag, so Init has to come right after the creation.
 */
#include "game/character/view/name_tags.h"

#include "game/character/player/player_team.h"
#include "game/character/player_manager_2.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/net_properties.h"
#include "game/match/battle_controller.h"
#include "game/match/photon_keys.h"
#include "game/ui/hud/name_tags.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"

namespace {

constexpr int longestNickname = 25;

} // namespace

Ref<SceneObject> ChangeCameraNames::CreateName(
    const VirtualPlayerPtr& player, Ref<SceneObject> pointName, const std::string& prefix)
{
    if (!player)
        return {};
    const Ref<SceneObject> tag = Instantiate(LoadTemplate("Name"), &Object());
    const Ref<UIFollowTargetNameOnGUI> label = tag ? tag->Get<UIFollowTargetNameOnGUI>() : nullptr;
    // A copy without the label is of no use and is removed, so that none is left on the panel.
    if (!label) {
        if (tag)
            tag->Destroy();
        return {};
    }
    // The markup is removed before the cut: it then takes none of the 25 characters, and no code
    // is cut in half.
    const std::string nickname = Substring(StringExtender::CleanBBCode(player->Nickname), 0, longestNickname);
    label->Init(prefix + nickname, !ModeController::isDeathMode && player->Team == GlobalVariables::myTeam);
    // A character's origin is at its feet.
    const Ref<SceneObject> chest = pointName->FindChild("NamePoint");
    label->target = chest ? chest : pointName;
    // Takes the character, not the chest point: the team is read from it, and whatever the sight
    // hits must lie under it.
    tag->Get<NameController>()->Init(pointName);
    return tag;
}

Ref<SceneObject> ChangeCameraNames::CreateName(const RoomPlayerPtr& player, Ref<SceneObject> pointName)
{
    // The level becomes part of the prefix, which does not count towards the nickname's limit.
    const int level = PropManager::GetPlayerInt(player, PhotonKeys::PLAYER_LEVEL);
    return CreateName(
        BattleController::ConvertToVPlayer(player), pointName, fmt::format("{} {}. ", Texts::Get("0400"), level));
}

void ChangeCameraNames::changeCamera()
{
    gameCamer = Camera::Main();
    for (const Ref<NameTag>& tag : Object().GetAllInChildren<NameTag>())
        tag->gameCamera = gameCamer;
}

void ChangeCameraNames::ActiveOnGUINames(bool active)
{
    // A flag apart from isActive, which NameController rewrites each frame and which would undo
    // the hiding.
    for (const Ref<UIFollowTargetNameOnGUI>& tag : Object().GetAllInChildren<UIFollowTargetNameOnGUI>())
        tag->isVisibleInInterface = active;
}

void NameController::Init(Ref<SceneObject> target)
{
    followTarget = Get<UIFollowTargetNameOnGUI>();
    targetGO = target;
    // The target must have a PlayerTeam, as it is used at once without a check.
    playerTeam = target->Get<PlayerTeam>();
    UpdateTeam();
}

// The team is a copy, so a change of team shows only after another call.
void NameController::UpdateTeam() { currentTeam = playerTeam->GetTeam(); }

bool NameController::SeeEnemyPlayer() const
{
    const Ref<PlayerManager_2> me = GlobalVariables::myPlayerManager();
    return me && me->raycastGO && me->raycastGO->IsUnder(targetGO);
}

void NameController::OnUpdate()
{
    if (!targetGO)
        return Object().Destroy();
    // Without a local character the tag keeps its last state.
    if (!GlobalVariables::myPlayer)
        return;
    followTarget->isDead = playerTeam->GetIsDead();
    const bool revealed = AlwaysSeeEnemies || SeeEnemyPlayer();
    // In a death match the team does not matter. In a mode that is neither of the two, isActive is
    // left as it was.
    if (ModeController::isDeathMode)
        followTarget->isActive = revealed;
    else if (ModeController::isTeamMode)
        followTarget->isActive = revealed || currentTeam == GlobalVariables::myTeam;
}
