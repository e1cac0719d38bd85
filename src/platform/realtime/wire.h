#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using NetBytes = std::vector<std::uint8_t>;
using NetBytesView = std::span<const std::uint8_t>;

/// The byte before each value of a property, call or stream.
enum class ValueTag : std::uint8_t {
    None,
    Bool,
    Byte,
    Int16,
    Int32,
    Int64,
    Float,
    Double,
    Text,
    Vector,
    Quaternion,
    Bytes,
    Array,
    Player,
    Custom
};

/// A message is truncated, too large, or not what its reader expects.
class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Builds a message. Numbers are big-endian; texts and blobs follow their 32-bit length.
class WireWriter {
public:
    WireWriter& Bool(bool value) { return U8(value ? 1 : 0); }
    WireWriter& U8(std::uint8_t value);
    WireWriter& U16(std::uint16_t value);
    WireWriter& U32(std::uint32_t value);
    WireWriter& I16(std::int16_t value);
    WireWriter& I32(std::int32_t value);
    WireWriter& I64(std::int64_t value);
    WireWriter& F32(float value);
    WireWriter& F64(double value);
    /// The 16-bit length of a list. Throws WireError when it does not fit.
    WireWriter& Count(std::size_t count);
    WireWriter& Text(std::string_view text);
    WireWriter& Texts(const std::vector<std::string>& texts);
    WireWriter& Blob(NetBytesView blob);
    /// Appends bytes that are already encoded.
    WireWriter& Raw(NetBytesView encoded);

    const NetBytes& Bytes() const { return bytes; }

private:
    WireWriter& BigEndian(std::uint64_t value, int width);

    NetBytes bytes;
};

/// Reads what WireWriter wrote, from bytes that must outlive it. Reading past the end throws WireError.
class WireReader {
public:
    explicit WireReader(NetBytesView bytes) : rest(bytes) {}

    bool Bool() { return U8() != 0; }
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int16_t I16();
    std::int32_t I32();
    std::int64_t I64();
    /// Throws for a number that is not finite, as F64 does.
    float F32();
    double F64();
    std::size_t Count(std::size_t limit = 0xFFFF);
    /// Throws for more than `maxBytes`. A byte that is not valid UTF-8 becomes a question mark.
    std::string Text(std::size_t maxBytes = SIZE_MAX);
    std::vector<std::string> Texts(std::size_t maxCount, std::size_t maxBytes);
    NetBytesView Blob();
    NetBytesView Raw(std::size_t size);

    NetBytesView Rest() const { return rest; }
    /// Throws when bytes are left over.
    void ExpectEnd() const;

private:
    std::uint64_t BigEndian(std::size_t width);

    NetBytesView rest;
};
