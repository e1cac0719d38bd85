/*
 * Moves the crosshair arms by the gun's spread on each update, and turns damage events into
 * floating labels. A head shot gets its label at once, while other hits add to a running sum that
 * one routine shows and clears after a short wait. Both ways end in `Spawn`, which does nothing
 * without an interface root.
 */
#include "game/combat/hud/sight_controller.h"

#include "game/core/events.h"
#include "platform/base/numbers.h"
#include "platform/widgets/follow_target.h"
#include "platform/widgets/label.h"
#include "platform/widgets/root.h"

namespace {

constexpr float sumSeconds = 0.4f;

// Drops the fraction but shows at least 1: 12.9 gives 12, and 0.4 gives 1.
std::string Amount(float damage) { return ToText(std::max(1, TruncateToInt(damage))); }

} // namespace

void SightController::Describe(Fields& fields)
{
    fields.Add("upSight", upSight);
    fields.Add("leftSight", leftSight);
    fields.Add("rightSight", rightSight);
    fields.Add("bottomSight", bottomSight);
}

void SightController::OnUpdate()
{
    currentSpread = gunSpread;
    coefShoot = MoveTowards(coefShoot, 1, 0.01f);
    for (const Ref<SceneObject>& arm : {upSight, leftSight, rightSight, bottomSight})
        arm->SetLocalPosition(Axis::up * Clamp(gunSpread * 0.5f, 3, 999));
}

void HitLabelSpawner::OnStart() { Events::onAddHitLabel.Subscribe(this, &HitLabelSpawner::AddSpawn); }

void HitLabelSpawner::AddSpawn(Vec3 position, float hitDamage, bool isHeadShot)
{
    targetPos = position;
    if (isHeadShot)
        return Spawn(position, "[FF6666]" + Amount(hitDamage));
    damage += hitDamage;
    // Hits during the wait only add to the sum, so 10 and 15 show as -25 at the latest position.
    if (!summing)
        summing = Run(ShowSum());
}

Routine HitLabelSpawner::ShowSum()
{
    co_await Seconds(sumSeconds);
    Spawn(targetPos, "-" + Amount(std::exchange(damage, 0.f)));
}

void HitLabelSpawner::Spawn(Vec3 position, const std::string& text)
{
    const Ref<InterfaceRoot> root = InterfaceRoot::Current();
    if (!root)
        return;
    const Ref<SceneObject> label = Instantiate(LoadTemplate("UIPrefabs/HitLabel"), &root->Object());
    label->Child(0)->Get<Label>()->SetText(text);
    label->Get<FollowTarget>()->Follow(position + Axis::up * 0.5f);
}
