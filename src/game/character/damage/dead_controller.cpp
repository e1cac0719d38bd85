/*
 * Shows how a character dies and, separately, returns an object that has left the map's height
 * range. StartDeadEffect either replaces the model with an exploding one or cross-fades to a death
 * animation. CompareUnderground checks the height at every update and has Reset move the object to
 * a random spawn point of the local team.
 */
#include "game/character/damage/dead_controller.h"

#include "game/combat/effects/blocks_container.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/player_data/maps.h"
#include "platform/animation/animator.h"
#include "platform/base/random.h"
#include "platform/physics/body.h"
#include "platform/realtime/network_view.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"

namespace {

constexpr int deathVariants = 7;
constexpr float ceiling = 600;

} // namespace

void DeadController::StartDeadEffect(Ref<Animator> anim, std::string animation)
{
    anim->SetBool("Jumped", false);
    CreateAngel();
    if (animation == DEAD_EXPLOSION) {
        anim->Object().SetActive(false);
        Instantiate(LoadTemplate("Dead/ExplosionDead"), Object().Position(), Object().Rotation());
        return;
    }
    // Only the general names draw a random variant, such as "Dead4"; a specific one such as
    // "Dead3" is played as given.
    if (animation == DEAD_NORMAL || animation.empty() || animation == "none")
        animation = DEAD_NORMAL + std::to_string(Random::Range(0, deathVariants));
    anim->SetBool("is_dead", true);
    for (const int layer : {0, 1})
        anim->CrossFade(animation, 0.1f, layer);
}

void DeadController::CreateAngel() { BlocksContainer::Spawn("AngelCat", Object().Position(), Object().Rotation()); }

void CompareUnderground::OnStart()
{
    // While connected, only the owner's copy checks its height; offline, or without a view, the
    // check stays on.
    if (const Ref<NetworkView> view = Get<NetworkView>(); view && RoomClient::IsConnected() && !view->IsMine())
        SetEnabled(false);
}

void CompareUnderground::OnUpdate()
{
    const float height = Object().Position().y;
    if (height < DataTransfer::Maps::GetHeight(ModeController::CurrentMapData.MapScene) || height > ceiling)
        Run(Reset());
}

Routine CompareUnderground::Reset()
{
    // Kinematic during the move and for 0.2 seconds after it, so that forces do not push the body
    // while it is being placed.
    Get<Body>()->SetKinematic(true);
    const Ref<SceneObject> group = SceneObject::Find(GlobalVariables::myTeam == 1 ? "Respawn_Blue" : "Respawn_Red");
    if (const Ref<SceneObject> point = group ? group->Child(Random::Range(0, group->ChildCount())) : nullptr) {
        Object().SetPosition(point->Position());
        Object().SetRotation(point->Rotation());
    }
    co_await Seconds(0.2f);
    Get<Body>()->SetKinematic(false);
}
