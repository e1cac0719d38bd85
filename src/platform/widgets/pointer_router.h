/*
 * Declares the system behind the `Pointers` functions, which read `current`, `hovered` and
 * `selected` from it; between frames it keeps a contact for each open touch, keyed by touch id,
 * with the scroll view chosen at the press.
 */
#pragma once

#include "platform/scene/world.h"
#include "platform/widgets/pointer.h"

#include <map>

class ScrollView;
struct Touch;

/// Turns this frame's touches, mouse and wheel into calls on pointer listeners.
class PointerRouter final : public System {
public:
    void OnPhase(Phase phase) override;
    void Select(Ref<SceneObject> object);

    PointerTouch current;
    Ref<SceneObject> hovered, selected;

private:
    struct Contact {
        PointerTouch touch;
        Ref<ScrollView> scrollView;
        bool dragging = false, mayClick = true;
    };

    void Begin(const Touch& touch);
    void Move(Contact& contact, Vec2 position);
    void End(const Contact& contact, bool lifted);
    void FollowMouse();

    std::map<int, Contact> contacts;
};
