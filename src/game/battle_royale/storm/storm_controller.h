#pragma once

#include "game/battle_royale/storm/planned_zone_reducing.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace BattleRoyale {

enum class StormState { WAITPLAYERS = 0, WAITFORSHOWSTORM = 1, WAITREDUCE = 2, REDUCE = 3 };

/// The shrinking safe zone: places the storm's edge between two circles of the plan, tells where the local player
/// stands, and hurts it outside.
class StormController final : public Component {
public:
    static inline Ref<StormController> instance;
    static inline StormState stormState = StormState::WAITPLAYERS;
    static inline int currentCicle = -1; ///< The circle waited for or shrunk to; -1 before the storm shows.
    static inline Vec2 mapSize{}; ///< Width and depth, world units; the map is centred on the origin.
    static inline std::vector<ServerDataReducing> reducionData;

    /// Draws the circles of a plan that starts at `startTime` and shows the storm `timeShowStorm` seconds later.
    static std::vector<ZoneCycles> GetZoneCycles(std::int64_t startTime, std::int64_t timeShowStorm);
    /// The radius that stands in for an empty circle: 0.75 of the mean map size.
    static float FullMapRadius();
    /// The configured stages in that text; none when it is not a list of them.
    static std::vector<ServerDataReducing> ReadStages(std::string_view json);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

    /// Puts the edge `percent` (0..1) of the way from one circle to the next, and checks the player against it.
    void SetCicle(ZoneCycles& from, const ZoneCycles& to, float percent);
    void CheckStormDistanceToPlayer(Vec3 posStorm, float radiusStorm);
    void CheckPlayerDamage(Vec3 currentCicle, Vec3 futureCircle, float radiusCurrentCircle, float radiusFutureCircle);
    Ref<SceneObject> StormEdge() const { return stormEdge; }

    // For a designer looking at the storm in the scene; the match never calls them.
    /// Writes a sample list of two stages, in the form of "ReducionData", to `outputStormData`.
    void Generate();
    /// Draws a plan that starts at second 0 and lays a copy of the edge flat on each of its circles.
    void ShowCircles();

    std::string outputStormData;
    bool IsDamaging() const { return static_cast<bool>(playerDamage); }

private:
    Routine PlayerDamage();
    float StageDamage() const;
    static bool StormRuns();

    Ref<SceneObject> stormEdge;
    float standartRadius = 497.8f; ///< Of the edge model at scale 1, world units.
    RoutineHandle playerDamage;
    bool damageEnded = false; ///< The storm has killed the player; no second routine starts.
};

} // namespace BattleRoyale
