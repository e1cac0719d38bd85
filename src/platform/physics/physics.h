#pragma once

#include "platform/base/math.h"
#include "platform/scene/layers.h"
#include "platform/scene/ref.h"

#include <optional>
#include <vector>

class Body;
class Collider;
class SceneObject;

struct RayHit {
    Vec3 point;
    Vec3 normal; ///< Of length 1, on the side that the cast came from.
    float distance = 0; ///< How far the ray, or the sphere's centre, got.
    Ref<Collider> collider;
    Ref<SceneObject> object; ///< The collider's.
    Ref<Body> body; ///< Absent when the collider has none.
    Vec2 uv; ///< Zero except for a ray on a mesh with texture coordinates.
};

enum class Triggers { Hit, Skip };

/// Questions about the live colliders, where they are now. A cast passes through whatever it starts inside, and its
/// direction may have any length; without a direction it hits nothing.
namespace Physics {

/// All but the layer that rays ignore.
inline constexpr LayerMask defaultLayers = ~LayerMask::Of(2);

std::optional<RayHit> CastRay(
    Ray ray, float length = infinity, LayerMask layers = defaultLayers, Triggers triggers = Triggers::Hit);
/// One hit a collider, the nearest first.
std::vector<RayHit> CastRayAll(
    Ray ray, float length = infinity, LayerMask layers = defaultLayers, Triggers triggers = Triggers::Hit);
std::optional<RayHit> CastLine(Vec3 from, Vec3 to, LayerMask layers = defaultLayers, Triggers triggers = Triggers::Hit);
std::optional<RayHit> CastSphere(Ray ray, float radius, float length = infinity, LayerMask layers = defaultLayers,
    Triggers triggers = Triggers::Hit);

// Both list the oldest collider first.
std::vector<Ref<Collider>> OverlapSphere(
    Vec3 center, float radius, LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Hit);
std::vector<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation = {},
    LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Hit);

/// What bodies fall by; a character motor has its own.
inline constexpr Vec3 defaultGravity{0.f, -20.f, 0.f};
void SetGravity(Vec3 gravity);

/// The layers whose solid colliders stop those of `layer`.
LayerMask LayersBlocking(int layer);
/// The layers with which `layer` has trigger contacts.
LayerMask LayersMeeting(int layer);

/// The layers of what is walked on.
LayerMask SceneryLayers();
/// The surfaces of all solid scenery that has no body and `shapesPaths`: three corners a triangle.
std::vector<Vec3> SceneryTriangles();
/// Only those within the region, cut at its faces where the scenery is made of cells.
std::vector<Vec3> SceneryTriangles(const Bounds& region);

} // namespace Physics
