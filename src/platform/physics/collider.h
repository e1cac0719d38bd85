#pragma once

#include "platform/scene/component.h"

class Body;
class CollisionMesh;
struct ColliderEntry;
struct Solid;

/// A shape that follows its object. It stops characters and bodies, or as a trigger only notices them, and queries see
/// it where its object is at that moment. It costs nothing while it stands still.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    void OnHierarchyChanged() override { Changed(); }

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);

    /// The nearest enabled body on the object or above it.
    Ref<Body> AttachedBody() const;
    /// Also while disabled.
    Bounds WorldBounds() const;
    Vec3 ClosestPointOnBounds(Vec3 point) const { return WorldBounds().ClosestPoint(point); }

    /// The shape as it lies in the world now.
    virtual Solid Place() const = 0;

    /// Clear it for what opens or moves by itself, such as a door leaf: agents then plan as if it were not there.
    bool shapesPaths = true;

protected:
    /// To be called when the shape, or what it belongs to, is no longer the same.
    void Changed();

private:
    friend class Body;
    friend class PhysicsSystem;

    bool trigger = false;
    std::unique_ptr<ColliderEntry> entry; ///< While live.
};

class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Solid Place() const override;

    Vec3 Center() const { return center; }
    Vec3 Size() const { return size; }
    void SetBox(Vec3 newCenter, Vec3 newSize);

private:
    Vec3 center;
    Vec3 size{1.f};
};

/// Its radius grows with the largest of the object's scales.
class SphereCollider : public Collider {
public:
    void Describe(Fields& fields) override;
    Solid Place() const override;

    Vec3 Center() const { return center; }
    float Radius() const { return radius; }

private:
    Vec3 center;
    float radius = 0.5f;
};

/// Stands along the object's y axis.
class CapsuleCollider : public Collider {
public:
    void Describe(Fields& fields) override;
    Solid Place() const override;

    Vec3 Center() const { return center; }
    float Radius() const { return radius; }
    /// From tip to tip.
    float Height() const { return height; }
    void SetCapsule(Vec3 newCenter, float newRadius, float newHeight);

private:
    Vec3 center;
    float radius = 0.5f, height = 2;
};

/// A surface without an inside. As part of a simulated body it counts as its bounding box.
class MeshCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Solid Place() const override;

    const std::shared_ptr<const CollisionMesh>& SharedMesh() const { return mesh.shared; }
    /// Copies of the object share it. Null for no shape.
    void SetMesh(std::shared_ptr<const CollisionMesh> value);

private:
    /// A field that copies take over but that XML cannot set.
    struct MeshField {
        std::shared_ptr<const CollisionMesh> shared;

        friend void ParseValue(std::string_view, MeshField&)
        {
            throw std::invalid_argument("a collision mesh comes from a model or a block map");
        }
    };

    MeshField mesh;
};

/// A driven ball under a body. On the ground it pushes the body along its object's forward direction and keeps it
/// from skidding sideways.
class WheelCollider final : public SphereCollider {
public:
    void Describe(Fields& fields) override;
    void OnPhysicsStep() override;

    /// The force on the body is the torque divided by the radius.
    float motorTorque = 0, brakeTorque = 0;
};
