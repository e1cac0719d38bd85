#pragma once

#include "platform/base/json.h"

#include <limits>
#include <memory>
#include <typeinfo>

// Records to and from JSON. A record is any type that lists its members:
//
//     struct Reward {
//         int count = 0;
//         std::vector<std::string> items;
//
//         void Describe(RecordFields& fields) { fields.Add("count", count).Add("items", items); }
//     };
//
// A member is a bool, number, enumeration (as its number), text, DateTime, Guid, Json, vector (x, y, z), another
// record, or a list, map, optional or smart pointer of those. Members are written in the order of Describe; an empty
// optional or pointer is null. On reading, unknown members are ignored, missing ones keep their value, null empties a
// text or a list, and a value of the wrong kind or out of range is a FormatError.

class DateTime;
struct Guid;

template <class T>
Json ToJsonTree(const T& value);
/// Reads into an existing value. Throws FormatError.
template <class T>
void ReadJson(const Json& json, T& value);

/// What a record's Describe lists its members to, either to write or to read them.
class RecordFields {
public:
    explicit RecordFields(const Json* source, Json* target) : source(source), target(target) {}

    template <class T>
    RecordFields& Add(std::string_view name, T& member)
    {
        return Visit(name, &member, &Write<T>, &Read<T>);
    }

    bool IsReading() const { return source != nullptr; }

private:
    template <class T>
    static Json Write(const void* member)
    {
        return ToJsonTree(*static_cast<const T*>(member));
    }
    template <class T>
    static void Read(const Json& json, void* member)
    {
        ReadJson(json, *static_cast<T*>(member));
    }

    RecordFields& Visit(
        std::string_view name, void* member, Json (*write)(const void*), void (*read)(const Json&, void*));

    const Json* source;
    Json* target;
};

/// One entry of the closed table of what a `std::shared_ptr<Base>` or `std::unique_ptr<Base>` member may hold. Such a
/// Base has a virtual Describe and `static const std::vector<RecordSubtype<Base>>& Subtypes()`. A subtype is written
/// with "$type" as its first member; reading refuses every name that is not in the table.
template <class Base>
struct RecordSubtype {
    /// `name` is the full class name with dots, such as "SoftTasks.BuyGun".
    template <class Derived>
    static RecordSubtype Of(std::string_view name)
    {
        return {name, &typeid(Derived), []() -> Base* { return new Derived(); }};
    }

    std::string_view name;
    const std::type_info* type;
    Base* (*make)();
};

namespace RecordDetail {

template <class T>
concept Record = requires(T value, RecordFields& fields) { value.Describe(fields); };
template <class T>
concept Pointer = requires(T pointer) { pointer.get(), pointer.reset(); };
template <class T>
concept Optional = requires(T optional) { optional.has_value(); };
template <class T>
concept Map = requires { typename T::mapped_type; };
template <class T>
concept List = requires(T list) { list.begin(); } && !std::is_same_v<T, std::string>;
template <class T>
concept Coordinates = requires(T point) { point.x, point.y; };

Json WriteValue(bool value);
Json WriteValue(float value);
Json WriteValue(double value);
Json WriteValue(const std::string& value);
Json WriteValue(const DateTime& value);
Json WriteValue(const Guid& value);
Json WriteValue(const Json& value);
void ReadValue(const Json& json, bool& value);
void ReadValue(const Json& json, float& value);
void ReadValue(const Json& json, double& value);
void ReadValue(const Json& json, std::string& value);
void ReadValue(const Json& json, DateTime& value);
void ReadValue(const Json& json, Guid& value);
void ReadValue(const Json& json, Json& value);
int64_t ReadInteger(const Json& json, int64_t least, uint64_t most);

/// Null passes for either kind.
void Expect(const Json& json, Json::Kind kind);
/// The class name in "$type", or the empty text.
std::string SubtypeName(const Json& json);
Json ObjectOfSubtype(std::string_view name);
[[noreturn]] void RefuseSubtype(std::string_view name);

template <class T>
void Describe(T& value, RecordFields fields)
{
    if constexpr (Record<T>) {
        value.Describe(fields);
    } else {
        fields.Add("x", value.x).Add("y", value.y);
        if constexpr (requires { value.z; })
            fields.Add("z", value.z);
        if constexpr (requires { value.w; })
            fields.Add("w", value.w);
    }
}

template <class T>
Json WritePointee(T& value)
{
    if constexpr (requires { T::Subtypes(); }) {
        for (const RecordSubtype<T>& subtype : T::Subtypes()) {
            if (*subtype.type == typeid(value)) {
                Json json = ObjectOfSubtype(subtype.name);
                Describe(value, RecordFields(nullptr, &json));
                return json;
            }
        }
    }
    return ToJsonTree(value);
}

template <class Holder>
void ReadPointee(const Json& json, Holder& pointer)
{
    using T = Holder::element_type;
    if constexpr (requires { T::Subtypes(); }) {
        const std::string name = SubtypeName(json);
        for (const RecordSubtype<T>& subtype : T::Subtypes()) {
            if (subtype.name == name) {
                pointer.reset(subtype.make());
                return Describe(*pointer, RecordFields(&json, nullptr));
            }
        }
    }
    if constexpr (std::is_abstract_v<T>) {
        RefuseSubtype(SubtypeName(json));
    } else {
        pointer.reset(new T());
        ReadJson(json, *pointer);
    }
}

template <class T>
void ReadList(const Json& json, T& list)
{
    Expect(json, Json::Kind::Array);
    if constexpr (requires { list.clear(); }) {
        list.clear();
        for (const Json& element : json.Elements()) {
            typename T::value_type value{};
            ReadJson(element, value);
            list.insert(list.end(), std::move(value));
        }
    } else {
        for (int index = 0; auto& value : list)
            ReadJson(json[index++], value);
    }
}

template <class T>
void ReadMap(const Json& json, T& map)
{
    Expect(json, Json::Kind::Object);
    map.clear();
    for (const Json::Member& member : json.Members()) {
        typename T::key_type key{};
        ReadJson(Json(member.name), key);
        ReadJson(member.value, map[key]);
    }
}

} // namespace RecordDetail

template <class T>
Json ToJsonTree(const T& value)
{
    using namespace RecordDetail;
    if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>)) {
        return Json(static_cast<int64_t>(value));
    } else if constexpr (Record<T> || Coordinates<T>) {
        Json json = Json::Object();
        Describe(const_cast<T&>(value), RecordFields(nullptr, &json));
        return json;
    } else if constexpr (Pointer<T>) {
        return value ? WritePointee(*value) : Json();
    } else if constexpr (Optional<T>) {
        return value ? ToJsonTree(*value) : Json();
    } else if constexpr (Map<T>) {
        Json json = Json::Object();
        for (const auto& [key, element] : value)
            json.Set(ToJsonTree(key).AsText(), ToJsonTree(element));
        return json;
    } else if constexpr (List<T>) {
        Json json = Json::Array();
        for (const auto& element : value)
            json.Add(ToJsonTree<typename T::value_type>(element));
        return json;
    } else {
        return WriteValue(value);
    }
}

template <class T>
void ReadJson(const Json& json, T& value)
{
    using namespace RecordDetail;
    if constexpr (std::is_enum_v<T>) {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        ReadJson(json, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (!json.IsNull())
            value = static_cast<T>(ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (Record<T> || Coordinates<T>) {
        Expect(json, Json::Kind::Object);
        if (json.Has("$type"))
            RefuseSubtype(SubtypeName(json));
        Describe(value, RecordFields(&json, nullptr));
    } else if constexpr (Pointer<T>) {
        json.IsNull() ? value.reset() : ReadPointee(json, value);
    } else if constexpr (Optional<T>) {
        json.IsNull() ? value.reset() : ReadJson(json, value.emplace());
    } else if constexpr (Map<T>) {
        ReadMap(json, value);
    } else if constexpr (List<T>) {
        ReadList(json, value);
    } else {
        ReadValue(json, value);
    }
}

/// The compact text: `{"count":2,"scale":1.0,"name":null}`.
template <class T>
std::string ToJson(const T& value)
{
    return ToJsonTree(value).ToCompactString();
}

/// Throws FormatError.
template <class T>
T FromJson(std::string_view text)
{
    T value{};
    ReadJson(Json::Parse(text), value);
    return value;
}

/// Nothing for a text that is empty, "null" or not such a value.
template <class T>
std::optional<T> TryFromJson(std::string_view text)
{
    try {
        return FromJson<std::optional<T>>(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}
