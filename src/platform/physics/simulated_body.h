#pragma once

#include "platform/physics/solid.h"
#include "platform/scene/ref.h"

#include <memory>
#include <vector>

class Body;
class Collider;
class PhysicsSystem;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;

/// The simulation's side of a `Body` that is free to move. Private to the physics folder.
class SimulatedBody {
public:
    explicit SimulatedBody(Body& body);
    ~SimulatedBody();

    /// Puts the objects between their poses before (0) and after (1) the last step, unless game code has moved them.
    static void PlaceObjects(std::vector<SimulatedBody*>& bodies, float blend);

    /// Its colliders, or its place in the hierarchy, may be others now.
    void NoteChanged() { changed = true; }
    void WakeIfNear(const Bounds& region, int obstacleLayer);
    bool IsAwake() const;
    Ref<Collider> PartCollider(int part) const;

    /// Takes over what game code did since the last step: pose, shape, velocity and forces.
    void BeginStep();
    /// Makes its joint, if it has one and the other body is simulated too.
    void Connect();
    void EndStep();
    /// Drops its joint if that leads to `other`.
    void LetGoOf(const SimulatedBody& other);

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    struct Part {
        Ref<Collider> collider;
        Solid solid; ///< Relative to the object's position and rotation.
    };

    Pose ObjectPose() const;
    void FollowObject();
    void Place(float blend);

    void FindColliders();
    std::vector<Part> MeasureParts() const;
    bool IsBuiltFrom(const std::vector<Part>& measured) const;
    void Build(std::vector<Part> measured);
    void LeaveSimulation();
    void Disconnect();
    void ApplySettings();
    void StopAtObstacle(Vec3 from);

    Body& body;
    PhysicsSystem& system;
    bool changed = true;
    int depth = 0, layer = 0;
    std::vector<Ref<Collider>> colliders;

    Pose previous, current;
    Pose shown; ///< Where the object was left; a difference is game code's doing.
    bool showsCurrent = true, teleported = false;
    Vec3 lastVelocity, lastAngularVelocity;

    std::vector<Part> parts;
    Vec3 massCenter; ///< Relative to the object, like the parts.
    Vec3 builtCenterOfMass;
    float innerRadius = 0; ///< About the thickness of the shape from its centre.
    bool rolls = false; ///< It stands on a wheel.
    std::vector<std::unique_ptr<btCollisionShape>> partShapes;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btTypedConstraint> joint;
    const SimulatedBody* jointTarget = nullptr;
};
