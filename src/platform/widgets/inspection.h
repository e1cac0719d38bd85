#pragma once

#include "platform/base/math.h"
#include "platform/scene/ref.h"

#include <string>
#include <string_view>
#include <vector>

class SceneObject;
class Texture;

/// What a player would see of the interface, for tests and tools.
namespace Inspection {

/// The objects that a path names, active ones first. A path is names from the outside in: levels may be skipped,
/// "(Clone)" may be left out, and a leading "/" starts at the roots. A name may hold a "/" itself.
std::vector<Ref<SceneObject>> FindAll(std::string_view path);
/// The first of them. Throws std::invalid_argument when there is none.
Ref<SceneObject> Find(std::string_view path);

/// Active, and if it is a part of the interface, not faded to nothing.
bool IsShown(const SceneObject& object);

/// A pixel at which a press reaches the object's hit box, or else the nearest one below or above it. Throws
/// std::runtime_error that says why when there is none: hidden, off the screen, clipped or covered.
Vec2 PressPoint(Ref<SceneObject> object);

/// The value of the object's input field, or the text of the first label at or below it. Throws when there is none.
std::string TextOf(const SceneObject& object);

/// The object's widgets and controls in a few words, and the material and picture that its renderer draws with;
/// empty when it has none.
std::string Details(const SceneObject& object);

/// Eight hex digits that differ, but for a rare accident, between pictures of different pixels.
std::string Fingerprint(const Texture& texture);

/// One line for each visible label that is cut, tiny, larger than its widget's parent, or off the screen.
std::vector<std::string> LayoutProblems();

} // namespace Inspection
