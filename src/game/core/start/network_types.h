#pragma once

#include "platform/base/math.h"

#include <cstdint>

/// The records that travel as values of remote calls.
namespace NetworkTypes {

/// The argument of the scene-object instantiater's calls. 10 bytes.
struct DataForRPC {
    std::int16_t IndxOfPlace = 0;
    std::int16_t objID = 0;
    std::int32_t ID = 0;
    std::int16_t type = 0;
};

/// A position or direction in the cannon grenade's calls. 12 bytes.
struct VectorData {
    float x = 0, y = 0, z = 0;

    Vec3 ToVector3() const { return {x, y, z}; }
};

/// Makes both known to the room client. A peer's value of another length is dropped.
void Register();

} // namespace NetworkTypes
