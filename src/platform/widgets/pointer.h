#pragma once

#include "platform/base/math.h"
#include "platform/scene/ref.h"

class SceneObject;

/// Inherit this beside `Component` to hear of the mouse and of fingers on the object's `HitBox`. Every listener of the
/// object is told, disabled ones too.
class PointerListener {
public:
    virtual void OnPress(bool pressed) {}
    /// After the release, if that was on the same object and near the press.
    virtual void OnClick() {}
    virtual void OnHover(bool over) {}
    /// The last object that was pressed is the selected one.
    virtual void OnSelect(bool selected) {}
    virtual void OnDragStart() {}
    /// In pixels.
    virtual void OnDrag(Vec2 delta) {}
    virtual void OnDragEnd() {}
    /// Wheel notches; positive is away from the player.
    virtual void OnScroll(float notches) {}

    /// A drag also scrolls the scroll view above the object, unless a listener keeps it to itself.
    virtual bool KeepsDrag() const { return false; }

protected:
    ~PointerListener() = default;
};

/// A finger, or the mouse, from its press to its release. Positions are pixels from the bottom left corner.
struct PointerTouch {
    int id = 0;
    Vec2 position, delta, start;
    Ref<SceneObject> pressed;
};

namespace Pointers {

/// The touch whose event is being delivered; afterwards, the last one that was.
const PointerTouch& Current();
/// The object of the topmost hit box at that pixel.
Ref<SceneObject> HitTest(Vec2 screenPosition);
/// What the mouse is over.
Ref<SceneObject> Hovered();

Ref<SceneObject> Selected();
/// An absent object clears the selection.
void Select(Ref<SceneObject> object);

/// Tell the object's listeners, as a pointer would.
void SendPress(Ref<SceneObject> object, bool pressed);
void SendClick(Ref<SceneObject> object);

} // namespace Pointers
