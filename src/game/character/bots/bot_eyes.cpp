/*
 * Finds enemies for a bot and notices when it reaches a patrol node. AddTargets gathers the
 * candidates, at the start and again whenever the refresh event fires. SelectTarget then drops the
 * dead, updates which candidates are seen, and leaves the nearest in currentTarget for the bot's
 * mind and its weapon to read. The node's trigger sends a bot on to another node.
 */
#include "game/character/bots/bot_controller.h"
#include "game/character/bots/bot_panel.h"
#include "game/core/dev/test_params.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"

#include <algorithm>

namespace {

constexpr float chestHeight = 1;
constexpr float farthestTarget = 100;

// Skips null and duplicates, so AddTargets can run again over the same lists.
void AddOnce(std::vector<Ref<SceneObject>>& list, Ref<SceneObject> object)
{
    if (object && std::ranges::find(list, object) == list.end())
        list.push_back(object);
}

} // namespace

void BotEyes::Describe(Fields& fields)
{
    fields.Add("testTargets", testTargets);
    fields.Add("fieldOfViewAngle", fieldOfViewAngle);
    fields.Add("distance", distance);
    fields.Add("distanceToLose", distanceToLose);
    fields.Add("layerzToSeek", layerzToSeek);
}

void BotEyes::OnStart()
{
    CallAfter(1, [this] { AddTargets(); });
    Events::botsRefreshTargets.Subscribe(this, &BotEyes::AddTargets);
}

void BotEyes::AddTargets()
{
    for (const Ref<SceneObject>& extra : testTargets)
        AddOnce(targets, extra);
    if (ModeController::Mode() == GameMode::DeathMatch)
        for (const Ref<BotController>& bot : BotPanel::Bots())
            if (!Object().IsUnder(&bot->Object()))
                AddOnce(targets, bot->Object().FindDescendant("Body"));
    if (!TestParams::FriendlyBots)
        AddOnce(targets, GlobalVariables::myPlayer);
}

bool BotEyes::SelectTarget()
{
    const auto isGone = [](const Ref<SceneObject>& body) { return !body || BotIsDead(body); };
    std::erase_if(targets, isGone);
    std::erase_if(visibleTargets, isGone);

    const Vec3 from = Object().Position();
    for (const Ref<SceneObject>& enemy : targets) {
        if (CheckTargetVisibility(enemy))
            AddOnce(visibleTargets, enemy);
        else if (Distance(from, AimPoint(enemy)) > distanceToLose)
            std::erase(visibleTargets, enemy);
    }

    currentTarget = nullptr;
    float nearest = farthestTarget;
    for (const Ref<SceneObject>& enemy : visibleTargets) {
        // A fallen player is passed over but stays listed, so it can be chosen again once its
        // health is back.
        const bool fallen = enemy == GlobalVariables::myPlayer && GlobalVariables::playerHealth() <= 0;
        if (const float away = Distance(from, AimPoint(enemy)); !fallen && away < nearest) {
            nearest = away;
            currentTarget = enemy;
        }
    }
    return bool(currentTarget);
}

bool BotEyes::CheckTargetVisibility(Ref<SceneObject> enemy) const
{
    if (!enemy)
        return false;
    const Vec3 from = Object().Position(), toEnemy = AimPoint(enemy) - from;
    // The angle is the full cone, so 140 allows 70 degrees to either side.
    if (Length(toEnemy) > distance + 1 || Angle(toEnemy, Object().Forward()) > fieldOfViewAngle / 2)
        return false;
    const std::optional<RayHit> hit = Physics::CastRay({from, Normalized(toEnemy)}, distance, layerzToSeek);
    // The first thing hit must belong to the enemy, so a wall or another character in between
    // hides it.
    return hit && hit->object->Root() != Object().Root() && hit->object->Root()->Name() == enemy->Root()->Name();
}

bool BotEyes::BotIsDead(Ref<SceneObject> body)
{
    // A body whose root has no BotController, such as the player's, is never reported dead here.
    const Ref<BotController> bot = body->Root()->Get<BotController>();
    return bot && bot->hp <= 0;
}

Vec3 BotEyes::AimPoint(Ref<SceneObject> enemy) { return enemy->Root()->Position() + Axis::up * chestHeight; }

void BotNode::OnStart()
{
    if (const Ref<Renderer> myVisual = Get<Renderer>(); myVisual && hideInGame)
        myVisual->SetEnabled(false);
}

void BotNode::OnTriggerStay(Collider& other)
{
    const Ref<BotController> bot = other.Get<BotController>();
    // Bots that merely pass through on the way to another node keep their target. If the draw
    // gives this node again, the next call draws once more.
    if (bot && bot->target.Pointer() == &Object())
        bot->SelectNewTarget();
}
