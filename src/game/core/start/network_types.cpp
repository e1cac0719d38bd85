/*
 * Turns the two remote-call records into bytes and back, and registers both pairs of functions
 * with the room client. Writer and reader must agree field by field, since the bytes carry no
 * field names.
 */
#include "game/core/start/network_types.h"

#include "platform/realtime/net_value.h"

namespace NetworkTypes {
namespace {

NetBytes Serialize(const DataForRPC& data)
{
    // The order and widths are the format: 2 + 2 + 4 + 2 = 10 bytes.
    return WireWriter().I16(data.IndxOfPlace).I16(data.objID).I32(data.ID).I16(data.type).Bytes();
}

DataForRPC DeserializeDataForRPC(const NetBytes& bytes)
{
    WireReader reader(bytes);
    // Braces evaluate their items from left to right, so the reads follow the order of the writes.
    // In a call's parentheses that order would not be guaranteed.
    const DataForRPC data{reader.I16(), reader.I16(), reader.I32(), reader.I16()};
    reader.ExpectEnd();
    return data;
}

NetBytes SerializeData(const VectorData& data) { return WireWriter().F32(data.x).F32(data.y).F32(data.z).Bytes(); }

VectorData DeserializeData(const NetBytes& bytes)
{
    WireReader reader(bytes);
    const VectorData data{reader.F32(), reader.F32(), reader.F32()};
    reader.ExpectEnd();
    return data;
}

} // namespace

void Register()
{
    RegisterNetType<DataForRPC>('n', Serialize, DeserializeDataForRPC);
    RegisterNetType<VectorData>('b', SerializeData, DeserializeData);
}

} // namespace NetworkTypes
