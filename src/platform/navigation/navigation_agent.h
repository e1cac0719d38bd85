#pragma once

#include "platform/scene/component.h"

#include <optional>
#include <vector>

/// Walks its object to a destination over the ground of the scene, round walls and up steps and ramps, in the movement
/// phase of each frame. When the destination cannot be reached it goes as near as it can.
///
/// It steers while `updatePosition` is set and it is on the ground of the navigation mesh; a `Body` on the object is
/// carried meanwhile. Otherwise it follows the object, wherever the body or game code takes it.
class NavigationAgent final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Cheap enough to call in every frame.
    void SetDestination(Vec3 point);
    /// Along the path to its end; 0 without one.
    float RemainingDistance();
    Vec3 Velocity() const { return velocity; }
    bool IsOnMesh();

    float speed = 3.5f;
    float acceleration = 30;
    float turnSpeed = 540; ///< Degrees a second.
    float stoppingDistance = 0;
    float radius = 0.4f; ///< Agents steer round each other by it.
    float baseOffset = 0; ///< The height of the object's origin above the ground.
    /// It keeps its destination, and goes on when this is cleared.
    bool stopped = false;
    bool updatePosition = true, updateRotation = true;

private:
    friend class NavigationSystem;

    void Advance(float seconds);
    void FollowObject();
    void Plan();
    Vec3 WantedVelocity(float seconds);
    Vec3 Avoidance(Vec3 heading) const;
    void PlaceObject(float seconds);
    void CarryBody(bool carried);

    std::optional<Vec3> destination;
    std::vector<Vec3> corners; ///< Still to pass, the next one last.
    Vec3 plannedFor; ///< The destination that `corners` lead to.
    float planAge = infinity; ///< Seconds.

    std::uint64_t polygon = 0; ///< Of the navigation mesh; 0 when off it.
    int meshVersion = -1;
    Vec3 onMesh, velocity;
    Vec3 placedAt; ///< Where the object was when `onMesh` last matched it.
};
