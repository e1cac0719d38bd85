#pragma once

#include "platform/base/math.h"
#include "platform/realtime/wire.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

class NetValue;
struct RoomPlayer;

/// A player of a room; null for nobody. It stays readable after the player or this client has left.
using RoomPlayerPtr = std::shared_ptr<const RoomPlayer>;

/// Typed values on the wire. A value is read as exactly the type that was written; anything else, and a number that
/// is not finite, throws WireError. The types are:
///
/// `bool`, `std::uint8_t`, `std::int16_t`, `int`, `std::int64_t`, `float`, `double`, an enumeration (as its underlying
/// type), `std::string`, `Vec3`, `Quat`, `NetBytes`, `RoomPlayerPtr` (null once the player has left), `std::vector` and
/// `std::tuple` (both an array), `std::optional` (none when empty), `NetValue` (any), and those of `RegisterNetType`.
namespace NetCodec {

void Write(WireWriter& writer, bool value);
void Write(WireWriter& writer, std::uint8_t value);
void Write(WireWriter& writer, std::int16_t value);
void Write(WireWriter& writer, std::int32_t value);
void Write(WireWriter& writer, std::int64_t value);
void Write(WireWriter& writer, float value);
void Write(WireWriter& writer, double value);
void Write(WireWriter& writer, std::string_view value);
void Write(WireWriter& writer, const Vec3& value);
void Write(WireWriter& writer, const Quat& value);
void Write(WireWriter& writer, const NetBytes& value);
void Write(WireWriter& writer, const RoomPlayerPtr& value);
void Write(WireWriter& writer, const NetValue& value);

void Read(WireReader& reader, bool& value);
void Read(WireReader& reader, std::uint8_t& value);
void Read(WireReader& reader, std::int16_t& value);
void Read(WireReader& reader, std::int32_t& value);
void Read(WireReader& reader, std::int64_t& value);
void Read(WireReader& reader, float& value);
void Read(WireReader& reader, double& value);
void Read(WireReader& reader, std::string& value);
void Read(WireReader& reader, Vec3& value);
void Read(WireReader& reader, Quat& value);
void Read(WireReader& reader, NetBytes& value);
void Read(WireReader& reader, RoomPlayerPtr& value);
void Read(WireReader& reader, NetValue& value);

WireWriter& WriteTag(WireWriter& writer, ValueTag tag);
WireReader& ExpectTag(WireReader& reader, ValueTag tag);
/// Steps over the next value if it is none.
bool TakeNone(WireReader& reader);

template <class T>
struct CustomType {
    static inline std::uint8_t code = 0;
    static inline NetBytes (*serialize)(const T&) = nullptr;
    static inline T (*deserialize)(const NetBytes&) = nullptr;
};

template <class T, template <class...> class Template>
inline constexpr bool isA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool isA<Template<Args...>, Template> = true;

template <class T>
concept Plain = requires(WireReader& reader, T& value) { Read(reader, value); };

template <class T>
void Encode(WireWriter& writer, const T& value);
template <class T>
T Decode(WireReader& reader);

/// A count, then the values.
template <class... T>
void EncodeList(WireWriter& writer, const T&... values)
{
    writer.Count(sizeof...(T));
    (Encode(writer, values), ...);
}

template <class... T>
void DecodeList(WireReader& reader, std::tuple<T...>& values)
{
    if (reader.Count() != sizeof...(T))
        throw WireError("wrong number of values");
    values = std::tuple<T...>{Decode<T>(reader)...};
}

template <class T>
void Encode(WireWriter& writer, const T& value)
{
    if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
        WriteTag(writer, ValueTag::None);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        Write(writer, std::string_view(value));
    } else if constexpr (Plain<T>) {
        Write(writer, value);
    } else if constexpr (std::is_enum_v<T>) {
        Encode(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (isA<T, std::optional>) {
        value ? Encode(writer, *value) : Encode(writer, nullptr);
    } else if constexpr (isA<T, std::vector>) {
        WriteTag(writer, ValueTag::Array).Count(value.size());
        for (const typename T::value_type& element : value)
            Encode(writer, element);
    } else if constexpr (isA<T, std::tuple>) {
        std::apply([&](const auto&... all) { EncodeList(WriteTag(writer, ValueTag::Array), all...); }, value);
    } else {
        static_assert(std::is_class_v<T>, "not a network type; an enumeration needs an underlying type such as int");
        if (!CustomType<T>::serialize)
            throw std::logic_error("a value's type was not registered with RegisterNetType");
        WriteTag(writer, ValueTag::Custom).U8(CustomType<T>::code).Blob(CustomType<T>::serialize(value));
    }
}

template <class T>
T Decode(WireReader& reader)
{
    T value{};
    if constexpr (Plain<T>) {
        Read(reader, value);
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(Decode<std::underlying_type_t<T>>(reader));
    } else if constexpr (isA<T, std::optional>) {
        if (!TakeNone(reader))
            value = Decode<typename T::value_type>(reader);
    } else if constexpr (isA<T, std::vector>) {
        for (std::size_t left = ExpectTag(reader, ValueTag::Array).Count(); left > 0; --left)
            value.push_back(Decode<typename T::value_type>(reader));
    } else if constexpr (isA<T, std::tuple>) {
        DecodeList(ExpectTag(reader, ValueTag::Array), value);
    } else {
        static_assert(std::is_class_v<T>, "not a network type; an enumeration needs an underlying type such as int");
        if (ExpectTag(reader, ValueTag::Custom).U8() != CustomType<T>::code || !CustomType<T>::deserialize)
            throw WireError("wrong type of value");
        const NetBytesView bytes = reader.Blob();
        value = CustomType<T>::deserialize(NetBytes(bytes.begin(), bytes.end()));
    }
    return value;
}

} // namespace NetCodec

/// Lets a record travel as a value. `deserialize` gets a peer's bytes: read them with a WireReader, whose WireError
/// drops the call.
template <class T>
void RegisterNetType(char code, NetBytes (*serialize)(const T&), T (*deserialize)(const NetBytes&))
{
    NetCodec::CustomType<T>::code = static_cast<std::uint8_t>(code);
    NetCodec::CustomType<T>::serialize = serialize;
    NetCodec::CustomType<T>::deserialize = deserialize;
}

/// One value of any network type, which it keeps. None at first.
class NetValue {
public:
    NetValue() = default;

    template <class T>
    NetValue(const T& value)
    {
        WireWriter writer;
        NetCodec::Encode(writer, value);
        encoded = writer.Bytes();
    }

    /// Takes the next value of a message as it is.
    static NetValue ReadFrom(WireReader& reader);

    ValueTag Tag() const { return static_cast<ValueTag>(Encoded()[0]); }
    bool IsNone() const { return Tag() == ValueTag::None; }

    /// Empty unless the value has exactly that type.
    template <class T>
    std::optional<T> As() const
    {
        try {
            WireReader reader(Encoded());
            return IsNone() ? std::nullopt : std::optional<T>(NetCodec::Decode<T>(reader));
        } catch (const WireError&) {
            return std::nullopt;
        }
    }

    /// These two convert whatever number is held, rounding to even. Empty for anything else, or out of range.
    std::optional<std::int64_t> ToInt64() const;
    std::optional<double> ToDouble() const;

    NetBytesView Encoded() const;
    bool operator==(const NetValue& other) const;

private:
    NetBytes encoded; ///< Empty for none.
};

/// The named values of a room or a player, or a change to them: `{{"Kills", 0}, {"Skin", skin}}`.
class NetProperties {
public:
    using Entries = std::map<std::string, NetValue, std::less<>>;

    NetProperties() = default;
    NetProperties(std::initializer_list<Entries::value_type> entries) : entries(entries) {}

    bool Has(std::string_view key) const { return entries.contains(key); }
    /// None for an absent key.
    const NetValue& Find(std::string_view key) const;

    /// `fallback` when the key is absent or holds another type.
    template <class T>
    T Get(std::string_view key, T fallback = {}) const
    {
        return Find(key).As<T>().value_or(std::move(fallback));
    }

    void Set(std::string_view key, NetValue value);
    void Merge(const NetProperties& changes);

    bool IsEmpty() const { return entries.empty(); }
    std::size_t Size() const { return entries.size(); }
    Entries::const_iterator begin() const { return entries.begin(); }
    Entries::const_iterator end() const { return entries.end(); }
    bool operator==(const NetProperties&) const = default;

    static NetProperties ReadFrom(WireReader& reader);
    void WriteTo(WireWriter& writer) const;

private:
    Entries entries;
};
