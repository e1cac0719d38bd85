#pragma once

#include "game/core/util/extenders.h"
#include "platform/base/record.h"

#include <cstdint>
#include <vector>

namespace BattleRoyale {

/// One circle of the storm: the zone shrinks towards it from `timeToStartReduce` to `timeToFinishReduce`.
struct ZoneCycles {
    float plannedPosX = 0, plannedPosZ = 0; ///< Centre on the ground, world units.
    std::int64_t timeToStartReduce = 0, timeToFinishReduce = 0; ///< Seconds of the shared clock.
    float radius = 0; ///< World units.

    void Describe(RecordFields& fields)
    {
        fields.Add("plannedPosX", plannedPosX).Add("plannedPosZ", plannedPosZ);
        fields.Add("timeToStartReduce", timeToStartReduce).Add("timeToFinishReduce", timeToFinishReduce);
        fields.Add("radius", radius);
    }
};

/// The whole course of a match's storm and transport, written by one client into the room and read by all. The last
/// of `zoneCycles` is all zeros: the zone closes on the origin.
struct PlannedZoneReducing {
    std::int64_t timeStart = 0, timeShowStorm = 0; ///< Seconds of the shared clock.
    std::int64_t timeUfoFly = 30; ///< Seconds.
    Vector3D ufoPositionStart, ufoPositionEnd;
    std::vector<ZoneCycles> zoneCycles;

    void Describe(RecordFields& fields)
    {
        fields.Add("timeStart", timeStart).Add("timeShowStorm", timeShowStorm).Add("timeUfoFly", timeUfoFly);
        fields.Add("ufoPositionStart", ufoPositionStart).Add("ufoPositionEnd", ufoPositionEnd);
        fields.Add("zoneCycles", zoneCycles);
    }
};

/// A configured stage of the storm ("ReducionData").
struct ServerDataReducing {
    std::int64_t waitTime = 0, reduceTime = 0; ///< Seconds.
    float radius = 0; ///< A share of the mean map size.
    float damage = 0; ///< Health per second outside the zone.

    void Describe(RecordFields& fields)
    {
        fields.Add("waitTime", waitTime).Add("reduceTime", reduceTime).Add("radius", radius).Add("damage", damage);
    }
};

} // namespace BattleRoyale
