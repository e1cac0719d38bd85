/*
 * Measures encoded values without building them, by walking over their tags and payloads. `Skip`
 * and `SkipList` call each other for nested arrays, and the two public functions return the bytes
 * that were passed over.
 */
#include "platform/realtime/protocol.h"

namespace protocol {
namespace {

void Skip(WireReader& reader, int depth, Numbers numbers);

void SkipFloats(WireReader& reader, int count, Numbers numbers)
{
    for (; count > 0; --count) {
        // `F32` decodes the number and so can refuse one that is not finite; `Raw` merely steps
        // over its four bytes.
        if (numbers == Numbers::Finite)
            reader.F32();
        else
            reader.Raw(4);
    }
}

void SkipList(WireReader& reader, int depth, Numbers numbers)
{
    // Bounds the recursion. A single value starts at depth 0 and each array adds one, so eight
    // nested arrays pass and a ninth throws.
    if (depth > maxValueDepth)
        throw WireError("arrays nested too deeply");
    for (std::size_t left = reader.Count(); left > 0; --left)
        Skip(reader, depth, numbers);
}

void Skip(WireReader& reader, int depth, Numbers numbers)
{
    switch (static_cast<ValueTag>(reader.U8())) {
    case ValueTag::None: return;
    case ValueTag::Bool:
    case ValueTag::Byte: reader.Raw(1); return;
    case ValueTag::Int16: reader.Raw(2); return;
    case ValueTag::Int32:
    case ValueTag::Player: reader.Raw(4); return;
    case ValueTag::Int64: reader.Raw(8); return;
    case ValueTag::Double:
        if (numbers == Numbers::Finite)
            reader.F64();
        else
            reader.Raw(8);
        return;
    case ValueTag::Float: return SkipFloats(reader, 1, numbers);
    case ValueTag::Vector: return SkipFloats(reader, 3, numbers);
    case ValueTag::Quaternion: return SkipFloats(reader, 4, numbers);
    case ValueTag::Text:
    case ValueTag::Bytes: reader.Blob(); return;
    case ValueTag::Custom:
        reader.U8();
        reader.Blob();
        return;
    case ValueTag::Array: SkipList(reader, depth + 1, numbers); return;
    }
    // Reached by a tag byte that matches no case.
    throw WireError("unknown value type");
}

} // namespace

NetBytesView SkipValue(WireReader& reader, Numbers numbers)
{
    const NetBytesView start = reader.Rest();
    Skip(reader, 0, numbers);
    // With 20 bytes left, an Int32 uses one for its tag and four for the number; 15 remain, so the
    // first five are returned.
    return start.first(start.size() - reader.Rest().size());
}

NetBytesView SkipValues(WireReader& reader, Numbers numbers)
{
    const NetBytesView start = reader.Rest();
    SkipList(reader, 0, numbers);
    return start.first(start.size() - reader.Rest().size());
}

} // namespace protocol
