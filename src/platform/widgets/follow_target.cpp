/*
 * Projects a place in the world through the camera to the screen, and from there onto the
 * interface root, where it puts the object. The place is read from the target in each late update
 * while there is one; once the target is gone, the last place stays in use.
 */
#include "platform/widgets/follow_target.h"

#include "platform/render/camera.h"
#include "platform/widgets/root.h"

void FollowTarget::Describe(Fields& fields)
{
    fields.Add("target", target);
    fields.Add("offset", offset);
    fields.Add("gameCamera", gameCamera);
}

// Without the reset, following a null object would go on showing the old place.
void FollowTarget::Follow(Ref<SceneObject> object)
{
    target = object;
    point.reset();
}

void FollowTarget::Follow(Vec3 worldPoint)
{
    target = nullptr;
    point = worldPoint;
}

void FollowTarget::OnLateUpdate()
{
    if (target)
        point = target->Position();
    const Ref<Camera> camera = gameCamera ? gameCamera : Camera::Main();
    const Ref<InterfaceRoot> root = Object().GetInParents<InterfaceRoot>();
    if (!point || !camera || !root)
        return;

    const Vec3 screen = camera->WorldToScreen(*point + offset);
    // A depth of zero or less is behind the camera, where the projected position means nothing.
    if (screen.z <= 0) {
        for (const Ref<SceneObject>& child : Object().Children()) {
            // Only children that are active now are noted. Those switched off by others stay off
            // afterwards, and the next frame does not note the same ones twice.
            if (child->IsActiveSelf()) {
                hidden.push_back(child);
                child->SetActive(false);
            }
        }
        return;
    }
    Object().SetPosition(root->ScreenToWorld(screen));
    for (const Ref<SceneObject>& child : std::exchange(hidden, {})) {
        if (child)
            child->SetActive(true);
    }
}
