#pragma once

#include "platform/scene/component.h"

class Camera;

/// Keeps an object of the interface over a place in the world. Its children are hidden while that place is behind the
/// camera.
class FollowTarget final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnLateUpdate() override;

    void Follow(Ref<SceneObject> object);
    void Follow(Vec3 worldPoint);

    Vec3 offset; ///< In the world.
    Ref<Camera> gameCamera; ///< The main camera unless given.

private:
    Ref<SceneObject> target;
    std::optional<Vec3> point; ///< Where the target last was.
    std::vector<Ref<SceneObject>> hidden;
};
