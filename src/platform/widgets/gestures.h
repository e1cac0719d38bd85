#pragma once

#include "platform/base/math.h"
#include "platform/scene/ref.h"

#include <functional>

class SceneObject;

/// A player's hand on the mouse, for tests and tools: everything goes through `InputFeed`. A gesture on an object
/// throws what `Inspection::PressPoint` throws.
class Gestures {
public:
    /// `step` runs one frame.
    explicit Gestures(std::function<void()> step) : step(std::move(step)) {}

    void Click(Ref<SceneObject> object) const;
    /// In pixels, y up.
    void Drag(Vec2 from, Vec2 by) const;
    /// Turns the wheel over the object and waits for the content to come to rest. Negative goes down the list.
    void Scroll(Ref<SceneObject> object, float notches) const;

private:
    void Settle() const;

    std::function<void()> step;
};
