#pragma once

#include "platform/base/math.h"
#include "platform/base/random.h"
#include "platform/scene/ref.h"

#include <string>
#include <string_view>
#include <vector>

class SceneObject;

namespace DictionaryExtender {

template <class Map>
void AddOrReplace(Map& map, const typename Map::key_type& key, typename Map::mapped_type value)
{
    map.insert_or_assign(key, std::move(value));
}

template <class Map>
void AddIfNotContains(Map& map, const typename Map::key_type& key, typename Map::mapped_type value)
{
    map.try_emplace(key, std::move(value));
}

} // namespace DictionaryExtender

namespace ListExtender {

template <class List, class T>
bool Contains(const List& list, const T& wanted)
{
    for (const auto& element : list) {
        if (element == wanted)
            return true;
    }
    return false;
}

template <class T>
void AddIfNotContains(std::vector<T>& list, std::type_identity_t<T> element)
{
    if (!Contains(list, element))
        list.push_back(std::move(element));
}

template <class T>
void Shuffle(std::vector<T>& list)
{
    Random::Shared().Shuffle(list);
}

} // namespace ListExtender

namespace LinqExtensions {

/// The first element with the smallest key. Throws std::out_of_range for an empty list.
template <class T, class Selector>
const T& MinBy(const std::vector<T>& list, Selector key)
{
    const T* least = &list.at(0);
    for (const T& element : list) {
        if (key(element) < key(*least))
            least = &element;
    }
    return *least;
}

} // namespace LinqExtensions

namespace StringExtender {

/// Without anything in square brackets, mark-up or not: "[ff0000]Bob[-]" and "Bob[1]" give "Bob", and "[]" stays.
std::string CleanBBCode(std::string_view text);

} // namespace StringExtender

namespace IntExtender {

constexpr bool InRange(int value, int min, int max, bool includeMin, bool includeMax)
{
    return (includeMin ? value >= min : value > min) && (includeMax ? value <= max : value < max);
}

} // namespace IntExtender

enum class AxisName { x, y, z };

namespace VectorExtender {

Vec3 ChangeAxis(Vec3 vector, AxisName axis, float value);
Vec3 AddAxisValue(Vec3 vector, AxisName axis, float value);

} // namespace VectorExtender

/// A point as records store it.
struct Vector3D {
    float x = 0, y = 0, z = 0;

    Vec3 ToVector3() const { return {x, y, z}; }
};

namespace TransformExtender {

/// They stay in place until the end of the frame.
void DestroyAllChildren(Ref<SceneObject> node);
void SetActiveAllChildren(Ref<SceneObject> node, bool state);
void ActivateOnlyOneChild(Ref<SceneObject> node, int index);
void ActivateOnlyOneChild(Ref<SceneObject> node, std::string_view name);
/// Depth first, starting with the node itself.
Ref<SceneObject> FindTransform(Ref<SceneObject> node, std::string_view name);
Ref<SceneObject> FindTransformByNameContains(Ref<SceneObject> node, std::string_view part);
void SetParentAndResetCoords(Ref<SceneObject> node, Ref<SceneObject> parent);
std::vector<Ref<SceneObject>> GetAllChildGameObjects(Ref<SceneObject> node);
/// The target lies within the looker's cone of `fieldOfView` degrees and, with `checkWalls`, nothing is in between.
bool IsInFrontOf(Ref<SceneObject> target, Ref<SceneObject> looker, bool checkWalls, float fieldOfView);

} // namespace TransformExtender
