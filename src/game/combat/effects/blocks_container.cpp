/*
 * Stocks effect objects for reuse and creates another when the stock has none of the wanted name.
 * The stock's inactive parent keeps its children asleep, so an effect is started by giving it
 * another parent and put away by giving it back. TimeToBlocksContainer closes the circle by
 * returning its object after a set time. GunSetPrefab stands apart and can hide a decoration while
 * the scope is on.
 */
#include "game/combat/effects/blocks_container.h"

#include "game/core/events.h"
#include "platform/render/renderer.h"

#include <algorithm>
#include <cctype>

namespace {

// "Trails/Trail" gives "Trail". Without a slash rfind returns npos, and npos + 1 wraps to 0, which
// keeps the whole path.
std::string_view LastSegment(std::string_view path) { return path.substr(path.rfind('/') + 1); }

bool SameName(std::string_view a, std::string_view b)
{
    // tolower is undefined for negative characters, hence the unsigned parameters.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

Ref<SceneObject> Create(std::string_view name, std::string_view path)
{
    Ref<SceneObject> original = LoadTemplate(path);
    if (!original) {
        std::string lower(path);
        std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return std::tolower(letter); });
        original = LoadTemplate(lower);
    }
    if (!original)
        return {};
    const Ref<SceneObject> effect = Instantiate(original, BlocksContainer::blocksContainer);
    // GetPoolObject searches by this name, so it must be the requested one and not the template's.
    effect->SetName(std::string(name));
    return effect;
}

} // namespace

void BlocksContainer::Describe(Fields& fields) { fields.Add("bloodPrefabName", bloodPrefabName); }

void BlocksContainer::OnCreate()
{
    blocksContainer = Object().ChildCount() > 0 ? Object().Child(0) : SceneObject::Create("Pool", &Object());
    blocksContainer->SetActive(false);
}

void BlocksContainer::OnStart()
{
    // Makes 330 objects if every template loads, each stocked under the last part of its path.
    const std::pair<std::string_view, int> stock[] = {{"Trails/Trail", 40}, {bloodPrefabName, 20}, {"bullet_hole", 100},
        {"ShootParticlesSandSmall", 50}, {"ShootParticlesSandSmallBR", 20}, {"Explosions/ExplosionLighting", 20},
        {"Explosions/ExplosionGrenade", 20}, {"Explosions/Explosion_Ball_Small", 20}, {"MagicPuff", 40}};
    for (const auto& [path, count] : stock)
        AddObjects(path, count);
}

void BlocksContainer::AddObjects(std::string_view namePath, int count)
{
    for (int made = 0; made < count; ++made)
        Create(LastSegment(namePath), namePath);
}

Ref<SceneObject> BlocksContainer::GetPoolObject(std::string_view namePoolObject, std::string_view path)
{
    // Without a stock the index starts at -1 and the loop is skipped. The effect found is not
    // moved, so asking twice without taking it out can give the same one.
    for (int index = blocksContainer ? blocksContainer->ChildCount() - 1 : -1; index >= 0; --index) {
        if (const Ref<SceneObject> effect = blocksContainer->Child(index); SameName(effect->Name(), namePoolObject))
            return effect;
    }
    return Create(namePoolObject, path);
}

void BlocksContainer::SpawnPoolObjectAtPlace(std::string_view namePoolObject, std::string_view path, Vec3 point)
{
    if (const Ref<SceneObject> effect = GetPoolObject(namePoolObject, path))
        effect->SetPosition(point);
}

Ref<SceneObject> BlocksContainer::Spawn(std::string_view path, Vec3 position, Quat rotation, Ref<SceneObject> parent)
{
    const Ref<SceneObject> effect = path.empty() ? nullptr : GetPoolObject(LastSegment(path), path);
    if (effect) {
        effect->SetPosition(position);
        effect->SetRotation(rotation);
        // Last, since leaving the inactive stock starts the effect, and code run on enabling may
        // read the position, as PhysicsExplosion does.
        effect->SetParent(parent);
    }
    return effect;
}

void BlocksContainer::GiveBack(SceneObject& effect)
{
    if (!blocksContainer)
        return effect.Destroy();
    effect.SetParent(blocksContainer);
    effect.SetLocalPosition({});
}

void TimeToBlocksContainer::Describe(Fields& fields)
{
    fields.Add("time", time);
    fields.Add("toBlocksContainer", _toBlocksContainer);
    fields.Add("ignoreTimeScale", _ignoreTimeScale);
    fields.Add("destroy", destroy);
    fields.Add("onFinish", onFinish);
}

void TimeToBlocksContainer::OnUpdate()
{
    _timer += _ignoreTimeScale ? Time::RealDelta() : Time::Delta();
    if (_timer < time)
        return;
    // Runs before the object is put away, so the actions still find it in place.
    onFinish.Invoke();
    if (_toBlocksContainer)
        BlocksContainer::GiveBack(Object());
    else if (destroy)
        Object().Destroy();
    else
        Object().SetActive(false);
}

void GunSetPrefab::Describe(Fields& fields) { fields.Add("disableOnAim", _disableOnAim); }

void GunSetPrefab::OnCreate()
{
    _myRenderers = Object().GetAllInChildren<Renderer>(Inactive::Include);
    if (_disableOnAim)
        Events::onScopeActivate.Subscribe(this, &GunSetPrefab::Show);
}

void GunSetPrefab::Show(bool scoped)
{
    for (const Ref<Renderer>& renderer : _myRenderers) {
        if (renderer)
            renderer->SetEnabled(!scoped);
    }
    // Leaving the scope activates every direct child, even one that was inactive before.
    for (const Ref<SceneObject>& child : Object().Children())
        child->SetActive(!scoped);
}
