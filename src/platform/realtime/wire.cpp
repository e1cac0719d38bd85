/*
 * Encodes numbers, texts and lists as a message's bytes and decodes them again. The writer turns
 * signed and floating-point values into unsigned bits of the same width and appends them through
 * its BigEndian. The reader takes its bytes through Raw, which checks what is left and moves on,
 * so values must be read in the order and widths in which they were written.
 */
#include "platform/realtime/wire.h"

#include <utf8/core.h>

#include <bit>
#include <cmath>

// Puts out the highest byte first: 0x1234 with width 2 gives 0x12 at shift 8, then 0x34 at shift
// 0.
WireWriter& WireWriter::BigEndian(std::uint64_t value, int width)
{
    // Room for a typical message, so that it is built with one allocation.
    if (bytes.empty())
        bytes.reserve(96);
    // The shift must stay signed, as the loop ends when it falls to -8.
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
}

WireWriter& WireWriter::U8(std::uint8_t value) { return BigEndian(value, 1); }
WireWriter& WireWriter::U16(std::uint16_t value) { return BigEndian(value, 2); }
WireWriter& WireWriter::U32(std::uint32_t value) { return BigEndian(value, 4); }
WireWriter& WireWriter::I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
WireWriter& WireWriter::I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
WireWriter& WireWriter::I64(std::int64_t value) { return BigEndian(static_cast<std::uint64_t>(value), 8); }
WireWriter& WireWriter::F32(float value) { return U32(std::bit_cast<std::uint32_t>(value)); }
WireWriter& WireWriter::F64(double value) { return I64(std::bit_cast<std::int64_t>(value)); }

WireWriter& WireWriter::Count(std::size_t count)
{
    // Checked before the cast, which would turn 65536 into 0 and leave the items after it to be
    // read as something else.
    if (count > 0xFFFF)
        throw WireError("list too long");
    return U16(static_cast<std::uint16_t>(count));
}

WireWriter& WireWriter::Text(std::string_view text)
{
    return Blob({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

WireWriter& WireWriter::Texts(const std::vector<std::string>& texts)
{
    // {"a", "bc"} takes 2 + (4 + 1) + (4 + 2) = 13 bytes.
    Count(texts.size());
    for (const std::string& text : texts)
        Text(text);
    return *this;
}

WireWriter& WireWriter::Blob(NetBytesView blob) { return U32(static_cast<std::uint32_t>(blob.size())).Raw(blob); }

WireWriter& WireWriter::Raw(NetBytesView encoded)
{
    // `encoded` must not view this writer's own bytes, which move when the vector grows.
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    return *this;
}

NetBytesView WireReader::Raw(std::size_t size)
{
    // Nothing is taken when this throws. The view handed out is no copy and lasts as long as the
    // message's bytes.
    if (size > rest.size())
        throw WireError("truncated message");
    const NetBytesView taken = rest.first(size);
    rest = rest.subspan(size);
    return taken;
}

std::uint64_t WireReader::BigEndian(std::size_t width)
{
    std::uint64_t value = 0;
    for (const std::uint8_t byte : Raw(width))
        value = value << 8 | byte;
    return value;
}

std::uint8_t WireReader::U8() { return Raw(1)[0]; }
std::uint16_t WireReader::U16() { return static_cast<std::uint16_t>(BigEndian(2)); }
std::uint32_t WireReader::U32() { return static_cast<std::uint32_t>(BigEndian(4)); }
std::int16_t WireReader::I16() { return static_cast<std::int16_t>(U16()); }
std::int32_t WireReader::I32() { return static_cast<std::int32_t>(U32()); }
std::int64_t WireReader::I64() { return static_cast<std::int64_t>(BigEndian(8)); }

float WireReader::F32()
{
    const auto value = std::bit_cast<float>(U32());
    // F32 of the writer does not check this, so a NaN that was written is refused here.
    if (!std::isfinite(value))
        throw WireError("number is not finite");
    return value;
}

double WireReader::F64()
{
    const auto value = std::bit_cast<double>(I64());
    if (!std::isfinite(value))
        throw WireError("number is not finite");
    return value;
}

std::size_t WireReader::Count(std::size_t limit)
{
    const std::size_t count = U16();
    if (count > limit)
        throw WireError("list too long");
    return count;
}

NetBytesView WireReader::Blob() { return Raw(U32()); }

std::string WireReader::Text(std::size_t maxBytes)
{
    const NetBytesView blob = Blob();
    // Refused before the copy is made.
    if (blob.size() > maxBytes)
        throw WireError("text too long");
    std::string text(blob.begin(), blob.end());
    // Each round mends one byte and searches on from there, so the length stays the same: two
    // bytes left of a cut-off character become two question marks.
    for (auto bad = text.begin(); (bad = utf8::find_invalid(bad, text.end())) != text.end();)
        *bad = '?';
    return text;
}

std::vector<std::string> WireReader::Texts(std::size_t maxCount, std::size_t maxBytes)
{
    std::vector<std::string> texts;
    for (std::size_t left = Count(maxCount); left > 0; --left)
        texts.push_back(Text(maxBytes));
    return texts;
}

void WireReader::ExpectEnd() const
{
    if (!rest.empty())
        throw WireError("bytes after the end of the message");
}
