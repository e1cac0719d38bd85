/*
 * Turns typed values into tagged bytes and back: each value is a tag byte followed by its content,
 * and reading demands exactly the tag that was written. `NetValue` keeps a value in this encoded
 * form and decodes it only when asked, so it can be stored, compared and passed on without knowing
 * its type. `NetProperties` maps names to such values and travels as a count followed by the
 * pairs. A mismatch throws `WireError`, which `NetValue::As` turns into an empty result.
 */
#include "platform/realtime/net_value.h"

#include "platform/realtime/protocol.h"
#include "platform/realtime/room_client.h"

#include <algorithm>
#include <cmath>

namespace NetCodec {

WireWriter& WriteTag(WireWriter& writer, ValueTag tag) { return writer.U8(static_cast<std::uint8_t>(tag)); }

// Consumes the tag even when it is wrong, so after a throw the reader cannot be used to try
// another type. Returns the reader so that the content can be read in the same expression.
WireReader& ExpectTag(WireReader& reader, ValueTag tag)
{
    if (static_cast<ValueTag>(reader.U8()) != tag)
        throw WireError("wrong type of value");
    return reader;
}

bool TakeNone(WireReader& reader)
{
    // Only looks ahead, so that when the value is something else its tag is still there for the
    // read that follows.
    if (reader.Rest().empty() || static_cast<ValueTag>(reader.Rest()[0]) != ValueTag::None)
        return false;
    reader.U8();
    return true;
}

void Write(WireWriter& writer, bool value) { WriteTag(writer, ValueTag::Bool).Bool(value); }
void Write(WireWriter& writer, std::uint8_t value) { WriteTag(writer, ValueTag::Byte).U8(value); }
void Write(WireWriter& writer, std::int16_t value) { WriteTag(writer, ValueTag::Int16).I16(value); }
void Write(WireWriter& writer, std::int32_t value) { WriteTag(writer, ValueTag::Int32).I32(value); }
void Write(WireWriter& writer, std::int64_t value) { WriteTag(writer, ValueTag::Int64).I64(value); }
void Write(WireWriter& writer, float value) { WriteTag(writer, ValueTag::Float).F32(value); }
void Write(WireWriter& writer, double value) { WriteTag(writer, ValueTag::Double).F64(value); }
// A string literal passed straight to `Write` would choose the `bool` overload, since a pointer
// converts to `bool` before any class type is considered. `Encode` therefore converts to
// `std::string_view` first.
void Write(WireWriter& writer, std::string_view value) { WriteTag(writer, ValueTag::Text).Text(value); }
void Write(WireWriter& writer, const NetBytes& value) { WriteTag(writer, ValueTag::Bytes).Blob(value); }
// The encoded form already begins with its own tag, so no other is written.
void Write(WireWriter& writer, const NetValue& value) { writer.Raw(value.Encoded()); }

void Write(WireWriter& writer, const Vec3& value)
{
    WriteTag(writer, ValueTag::Vector).F32(value.x).F32(value.y).F32(value.z);
}

void Write(WireWriter& writer, const Quat& value)
{
    WriteTag(writer, ValueTag::Quaternion).F32(value.x).F32(value.y).F32(value.z).F32(value.w);
}

// Only the player's number travels; the reading side looks the player up in its own room.
void Write(WireWriter& writer, const RoomPlayerPtr& value)
{
    if (value)
        WriteTag(writer, ValueTag::Player).I32(value->number);
    else
        WriteTag(writer, ValueTag::None);
}

void Read(WireReader& reader, bool& value) { value = ExpectTag(reader, ValueTag::Bool).Bool(); }
void Read(WireReader& reader, std::uint8_t& value) { value = ExpectTag(reader, ValueTag::Byte).U8(); }
void Read(WireReader& reader, std::int16_t& value) { value = ExpectTag(reader, ValueTag::Int16).I16(); }
void Read(WireReader& reader, std::int32_t& value) { value = ExpectTag(reader, ValueTag::Int32).I32(); }
void Read(WireReader& reader, std::int64_t& value) { value = ExpectTag(reader, ValueTag::Int64).I64(); }
void Read(WireReader& reader, float& value) { value = ExpectTag(reader, ValueTag::Float).F32(); }
void Read(WireReader& reader, double& value) { value = ExpectTag(reader, ValueTag::Double).F64(); }
void Read(WireReader& reader, std::string& value) { value = ExpectTag(reader, ValueTag::Text).Text(); }

void Read(WireReader& reader, Vec3& value)
{
    ExpectTag(reader, ValueTag::Vector);
    // The braces matter here and for `Quat`: they guarantee evaluation from left to right, which
    // function arguments in parentheses do not.
    value = Vec3{reader.F32(), reader.F32(), reader.F32()};
}

void Read(WireReader& reader, Quat& value)
{
    ExpectTag(reader, ValueTag::Quaternion);
    value = Quat{reader.F32(), reader.F32(), reader.F32(), reader.F32()};
}

void Read(WireReader& reader, NetBytes& value)
{
    const NetBytesView blob = ExpectTag(reader, ValueTag::Bytes).Blob();
    value.assign(blob.begin(), blob.end());
}

void Read(WireReader& reader, RoomPlayerPtr& value)
{
    // None must be tried first, because a null player is written without a number.
    value = TakeNone(reader) ? nullptr : RoomClient::FindPlayer(ExpectTag(reader, ValueTag::Player).I32());
}

void Read(WireReader& reader, NetValue& value)
{
    // The first pass moves `reader` past the value and insists on finite numbers; the second
    // copies from exactly the bytes that passed.
    WireReader checked(protocol::SkipValue(reader, protocol::Numbers::Finite));
    value = NetValue::ReadFrom(checked);
}

} // namespace NetCodec

// Copies the value's bytes without interpreting them, so the result does not depend on the
// message's buffer.
NetValue NetValue::ReadFrom(WireReader& reader)
{
    const NetBytesView bytes = protocol::SkipValue(reader);
    NetValue value;
    value.encoded.assign(bytes.begin(), bytes.end());
    return value;
}

NetBytesView NetValue::Encoded() const
{
    static constexpr std::uint8_t none[] = {static_cast<std::uint8_t>(ValueTag::None)};
    // An empty value still yields a one-byte None, so `Tag` can always read the first byte and
    // writers always emit a complete value. The view otherwise points into this object and must
    // not outlive it or a change to it.
    return encoded.empty() ? NetBytesView(none) : NetBytesView(encoded);
}

// Compares tags as well as contents: an `int` 1 and an `std::int64_t` 1 differ, while a default
// value equals one made from `nullptr`.
bool NetValue::operator==(const NetValue& other) const { return std::ranges::equal(Encoded(), other.Encoded()); }

std::optional<std::int64_t> NetValue::ToInt64() const
{
    // Taken directly, because a double has only 53 bits of precision: 9007199254740993 would come
    // back as 9007199254740992.
    if (Tag() == ValueTag::Int64)
        return As<std::int64_t>();
    const std::optional<double> number = ToDouble();
    // Casting a number of 2^63 or more would be undefined. Rounding afterwards cannot reach that
    // limit, since doubles of that size are already whole.
    if (!number || std::abs(*number) >= 0x1p63)
        return std::nullopt;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(*number));
}

std::optional<double> NetValue::ToDouble() const
{
    // `As` accepts only the exact type, so the tag has to pick it. A `bool` is not treated as a
    // number, and an `std::int64_t` beyond 2^53 may be rounded.
    switch (Tag()) {
    case ValueTag::Byte: return As<std::uint8_t>();
    case ValueTag::Int16: return As<std::int16_t>();
    case ValueTag::Int32: return As<std::int32_t>();
    case ValueTag::Int64: return As<std::int64_t>();
    case ValueTag::Float: return As<float>();
    case ValueTag::Double: return As<double>();
    default: return std::nullopt;
    }
}

const NetValue& NetProperties::Find(std::string_view key) const
{
    // Shared by all misses, so the returned reference is valid even for an absent key.
    static const NetValue none;
    const auto found = entries.find(key);
    return found == entries.end() ? none : found->second;
}

void NetProperties::Set(std::string_view key, NetValue value)
{
    entries.insert_or_assign(std::string(key), std::move(value));
}

void NetProperties::Merge(const NetProperties& changes)
{
    // A change to None is stored like any other value: the key remains, and `Has` still returns
    // true for it.
    for (const auto& [key, value] : changes)
        Set(key, value);
}

NetProperties NetProperties::ReadFrom(WireReader& reader)
{
    NetProperties properties;
    for (std::size_t left = reader.Count(); left > 0; --left) {
        const std::string key = reader.Text();
        // If a key comes twice, the later value wins. A throw part-way discards everything read so
        // far, so no caller sees half a set.
        properties.Set(key, NetValue::ReadFrom(reader));
    }
    return properties;
}

void NetProperties::WriteTo(WireWriter& writer) const
{
    writer.Count(entries.size());
    // The map is sorted by key, so equal properties give the same bytes whatever order they were
    // set in.
    for (const auto& [key, value] : entries)
        writer.Text(key).Raw(value.Encoded());
}
