/*
 * Lists the characters that can be aimed at and works out their screen rectangles. A target finds
 * its owner, team and box on start and then enters file-wide lists, from which the enemies are
 * filtered again at intervals and when a target is added or removed. The enemy list is therefore a
 * snapshot: a target that died since the last refresh can still be in it.
 */
#include "game/combat/aim/targetable_object.h"

#include "game/character/view/camera_controller.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/photon_keys.h"
#include "platform/base/numbers.h"
#include "platform/physics/character_controller.h"
#include "platform/realtime/network_view.h"
#include "platform/realtime/room_client.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scenes.h"

#include <utility>

namespace {

bool listing = false;
TeamController::Targets targets, enemies;

int TeamOf(const RoomPlayerPtr& player) { return PropManager::GetPlayerInt(player, PhotonKeys::PLAYER_TEAM); }

} // namespace

void TargetableObject::Describe(Fields& fields) { fields.Add("type", type); }

void TargetableObject::OnStart()
{
    const Ref<NetworkView> view = Get<NetworkView>();
    isMine = view ? view->IsMine() : type == Type::MAN && !RoomClient::IsConnected();
    ReadTeam();
    Events::onPlayerPropertiesChange.Subscribe(this, &TargetableObject::ReadTeam);
    MeasureBox();
    // Comes last: adding refreshes the enemies at once, and isEnemy needs isMine to be set.
    TeamController::AddTarget(this);
}

void TargetableObject::OnDestroy() { TeamController::RemoveTarget(this); }

void TargetableObject::ReadTeam()
{
    // isEnemy does not use this field; it reads both players' properties afresh.
    if (ModeController::isTeamMode)
        team = TeamOf(photonPlayer());
}

void TargetableObject::MeasureBox()
{
    const bool person = type == Type::MAN || type == Type::BOT_MAN;
    colliderTarget = person ? Object().GetInChildren<CapsuleCollider>(Inactive::Include) : nullptr;
    if (!colliderTarget)
        return;
    const CapsuleCollider& body = *colliderTarget;
    // A capsule of radius 0.5 and height 2 with its centre 1 above the feet gives a box 0.2 by 1.5
    // by 0.2, raised by 1 + 0.1 = 1.1.
    colliderParams = {body.Radius() / 2.5f, body.Height() * 0.75f, body.Radius() / 2.5f};
    // A character stands on its position, so the box is raised to the middle of its capsule.
    offset = body.Object().ToWorld(body.Center()).y - Object().Position().y + body.Height() * 0.05f;
}

RoomPlayerPtr TargetableObject::photonPlayer()
{
    // A failed search is not remembered, so the next call repeats it; for a bot that happens each
    // time.
    if (!_photonPlayer)
        SetPhotonPlayer();
    return _photonPlayer;
}

void TargetableObject::SetPhotonPlayer()
{
    // "Player12_x" is cut to "Player12" and matches player number 12. Without an underscore find
    // gives npos, and the whole name is compared.
    const std::string name = Name().substr(0, Name().find('_'));
    for (const RoomPlayerPtr& player : RoomClient::Players()) {
        if (type == Type::MAN && name == "Player" + ToText(player->number))
            _photonPlayer = player;
    }
}

bool TargetableObject::isValid()
{
    // A MAN under a parent object is no target. Vehicles fail here, even where isEnemy accepts
    // them.
    if (type == Type::MAN)
        return !PropManager::GetPlayerBool(photonPlayer(), PhotonKeys::PLAYER_IS_DEAD) && !Object().Parent();
    return type == Type::BOT_MAN;
}

bool TargetableObject::isEnemy()
{
    if (isMine)
        return false;
    return type == Type::BOT_MAN || ModeController::isDeathMode
        || TeamOf(RoomClient::LocalPlayer()) != TeamOf(photonPlayer());
}

Rect TargetableObject::GetScreenRect(float) const
{
    return type == Type::MAN || type == Type::BOT_MAN ? GetScreenRectMan() : Rect{};
}

Rect TargetableObject::GetScreenRectMan() const
{
    const std::array<Vec3, 8> corners = GetBoundsPoints({Center() - colliderParams / 2, Center() + colliderParams / 2});
    Bounds onScreen{corners[0], corners[0]};
    for (const Vec3& corner : corners)
        onScreen.Include(corner);
    // Projected heights count from the bottom: on a screen 1080 high, a top edge at 700 becomes y
    // = 380.
    return {onScreen.min.x, Screen::Size().y - onScreen.max.y, onScreen.Size().x, onScreen.Size().y};
}

Rect TargetableObject::GetScreenRectCar(float distanceToTarget) const
{
    const Vec3 center = Camera::Main()->WorldToScreen(Object().Position());
    // The side is 50 pixels at distance 0, 31.25 at 150 and 12.5 at 300, before the scope's
    // factor.
    const Vec2 size = maxSizeRectCar * (1 - 0.75f * distanceToTarget / 300) * CameraController::GetScopeCoef();
    return {center.x - size.x / 2, Screen::Size().y - center.y - size.y / 2, size.x, size.y};
}

std::array<Vec3, 8> TargetableObject::GetBoundsPoints(const Bounds& box)
{
    const Vec3 &a = box.min, &b = box.max;
    std::array<Vec3, 8> corners{
        a, {b.x, a.y, a.z}, {a.x, b.y, a.z}, {a.x, a.y, b.z}, {b.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, a.y, b.z}, b};
    // Needs a main camera; AutoAim gives up earlier when there is none.
    const Camera& camera = *Camera::Main();
    for (Vec3& corner : corners)
        corner = camera.WorldToScreen(corner);
    return corners;
}

const TeamController::Targets& TeamController::allTargets() { return targets; }
const TeamController::Targets& TeamController::enemyTargets() { return enemies; }

void TeamController::AddTarget(Ref<TargetableObject> target)
{
    if (!listing)
        return;
    targets.push_back(target);
    RefreshEnemies();
}

void TeamController::RemoveTarget(Ref<TargetableObject> target)
{
    // In training a target stays listed after it goes, and RefreshEnemies passes over absent
    // entries.
    if (ModeController::isTraining)
        return;
    std::erase(targets, target);
    RefreshEnemies();
}

void TeamController::RefreshEnemies()
{
    // Refilling invalidates iterators into enemyTargets(), so no refresh may happen while a caller
    // loops over it.
    enemies.clear();
    for (const Ref<TargetableObject>& target : targets) {
        if (target && target->isEnemy() && target->isValid())
            enemies.push_back(target);
    }
}

void TeamController::OnCreate()
{
    // The lists outlive the battle's controller, so the garage must clear them without one.
    if (!std::exchange(listing, true))
        Scenes::OnLoaded().Subscribe(Tracked::Process(), &TeamController::OnLevelFinishedLoading);
    targets.clear();
    enemies.clear();
}

void TeamController::OnLevelFinishedLoading(const std::string& scene)
{
    if (scene == "GaragePlayer") {
        targets.clear();
        enemies.clear();
    }
}

void TeamController::OnUpdate()
{
    // The counter starts at the full interval, so the first frame that takes any time refreshes.
    timeScinceLastEnemyUpdate += Time::Delta();
    if (timeScinceLastEnemyUpdate <= timeToEnemyUpdate)
        return;
    RefreshEnemies();
    timeScinceLastEnemyUpdate = 0;
}
