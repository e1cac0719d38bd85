/*
 * Adds the colliders, body, joint and character components to the given registry, and keeps no
 * state itself.
 */
#include "platform/physics/body.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"

void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    registry.Add<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, WheelCollider>();
    registry.Add<Body, Joint, CharacterController, CharacterMotor>();
}
