#pragma once

#include "platform/base/math.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

class SceneObject;

/// What a player would see of the interface, for tests and tools.
namespace Inspection {

/// Active, and if it is a part of the interface, not faded to nothing.
bool IsShown(const SceneObject& object);

/// A pixel at which a press reaches the object's hit box, or else the nearest one below or above it. Throws
/// std::runtime_error that says why when there is none: hidden, off the screen, clipped or covered.
Vec2 PressPoint(Ref<SceneObject> object);

/// The value of the object's input field, or the text of the first label at or below it. Throws when there is none.
std::string TextOf(const SceneObject& object);

/// The object's widgets and controls in a few words; empty when it has none.
std::string Details(const SceneObject& object);

/// One line for each visible label that is cut, tiny, larger than its widget's parent, or off the screen.
std::vector<std::string> LayoutProblems();

} // namespace Inspection
