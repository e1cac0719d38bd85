/*
 * Plans the circles of a shrinking zone, moves the storm's edge between two of them and damages
 * the local player outside. OnStart must run first, because it loads the map size and the stages
 * from which GetZoneCycles works out centres, radii and times. SetCicle then drives each step: it
 * blends two circles and hands the same centre and radius to the edge, the visibility check and
 * the damage check. The damage check starts and stops the PlayerDamage routine and the storm
 * effects. Stages, map size, state and current circle are static, so they are shared rather than
 * held by one instance.
 */
#include "game/battle_royale/storm/storm_controller.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/storm/storm_effects.h"
#include "game/character/player_manager_2.h"
#include "game/core/config/config_readers.h"
#include "game/core/debug_gv.h"
#include "game/core/global_variables.h"
#include "game/social/chat/app_chat_sending_controller.h"
#include "game/ui/minimap/minimap_controller.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/base/record.h"
#include "platform/realtime/room_client.h"

#include <algorithm>
#include <cmath>

namespace BattleRoyale {

namespace {

constexpr float edgeHiddenInside = 100; ///< The edge hides while the player is this far inside, world units.
constexpr float fullMapShare = 0.75f; ///< Of the mean map size, the circle before the first.

// Height is left out, so a player on a roof is judged like one on the ground: (3, 50, 4) is 5 away
// from the origin.
float GroundDistance(Vec3 a, Vec3 b) { return Length(Vec2(a.x - b.x, a.z - b.z)); }

} // namespace

std::vector<ServerDataReducing> StormController::ReadStages(std::string_view json)
{
    // An empty text gives no stages without the warning that malformed text logs below.
    if (json.empty())
        return {};
    try {
        return FromJson<std::vector<ServerDataReducing>>(json);
    } catch (const FormatError& error) {
        Log::Warning("\"ReducionData\" is not a list of storm stages: {}", error.what());
        return {};
    }
}

// A map of 1000 by 600 has a mean of 800, which gives 600.
float StormController::FullMapRadius() { return (mapSize.x + mapSize.y) * 0.5f * fullMapShare; }

std::vector<ZoneCycles> StormController::GetZoneCycles(std::int64_t startTime, std::int64_t timeShowStorm)
{
    const std::size_t n = reducionData.size();
    // The plan has one entry more than there are stages. The code below fills the first n, and the
    // last keeps the values it was created with, so even an empty list of stages yields one entry.
    std::vector<ZoneCycles> cycles(n + 1);
    if (n == 0)
        return cycles;
    const float width = mapSize.x, depth = mapSize.y, mean = (width + depth) * 0.5f;

    ZoneCycles& first = cycles[0];
    first.radius = mean * reducionData[0].radius;
    // With a width of 1000 and a radius of 400 the centre lies at most 300 from the origin along
    // x. The lower bound of 0 keeps the range from turning over when the radius exceeds the width;
    // the centre is then 0 on that axis.
    const float bx = std::clamp(width * 0.5f - first.radius * 0.5f, 0.f, 9999.f);
    const float bz = std::clamp(depth * 0.5f - first.radius * 0.5f, 0.f, 9999.f);
    first.plannedPosX = Random::Range(-bx, bx);
    first.plannedPosZ = Random::Range(-bz, bz);
    // With a start at 1000, 30 to show the storm, a wait of 60 and a reduction of 40, the first
    // circle shrinks from 1090 to 1130. A second stage that waits 50 then starts at 1180.
    first.timeToStartReduce = startTime + timeShowStorm + reducionData[0].waitTime;
    first.timeToFinishReduce = first.timeToStartReduce + reducionData[0].reduceTime;

    for (std::size_t k = 1; k < n; ++k) {
        const ZoneCycles& previous = cycles[k - 1];
        ZoneCycles& cycle = cycles[k];
        cycle.timeToStartReduce = previous.timeToFinishReduce + reducionData[k].waitTime;
        cycle.timeToFinishReduce = cycle.timeToStartReduce + reducionData[k].reduceTime;
        cycle.radius = mean * reducionData[k].radius;
        // Moving the centre by no more than the difference of the radii keeps the new circle
        // within the previous one: from 400 to 250 it moves at most 150, and 150 + 250 = 400. If a
        // stage does not get smaller, the offset is 0 and the circles share a centre.
        const float offset = Random::Range(0.f, std::max(0.f, previous.radius - cycle.radius));
        const int angle = Random::Range(0, 360);
        const float x = std::cos(Radians(static_cast<float>(angle))), z = std::sin(Radians(static_cast<float>(angle)));
        cycle.plannedPosX = previous.plannedPosX + offset * x;
        cycle.plannedPosZ = previous.plannedPosZ + offset * z;
        DebugGV::Log(DebugGV::Type::BATTLE_ROYALE,
            "randomAngle = " + ToText(angle) + ", dirrectionOffsetInnerСircleX = " + ToText(x)
                + ", dirrectionOffsetInnerСircleZ = " + ToText(z));
    }
    return cycles;
}

void StormController::Describe(Fields& fields)
{
    fields.Add("stormEdge", stormEdge);
    fields.Add("standartRadius", standartRadius);
    fields.Add("outputStormData", outputStormData);
    fields.Action("Generate", &StormController::Generate);
    fields.Action("ShowCircles", &StormController::ShowCircles);
}

void StormController::OnCreate() { instance = this; }

void StormController::Generate()
{
    const std::vector<ServerDataReducing> sample{{1, 1, 1, 1}, {1, 1, 1, 2}};
    outputStormData = ToJson(sample);
}

void StormController::ShowCircles()
{
    if (!stormEdge)
        return;
    // The times are not used here, so both arguments can be 0. Each call draws new random centres.
    for (const ZoneCycles& cycle : GetZoneCycles(0, 0)) {
        const Ref<SceneObject> circle =
            Instantiate(stormEdge, {cycle.plannedPosX, stormEdge->Position().y, cycle.plannedPosZ},
                Quat::Euler({-90, 0, 0}), stormEdge->Parent());
        circle->SetLocalScale(Vec3(cycle.radius));
        circle->SetActive(true);
    }
}

void StormController::OnStart()
{
    // FullMapRadius and GetZoneCycles scale by this size, so neither gives a useful result before
    // it is set.
    mapSize = MinimapController::GetMapSize();
    if (stormEdge)
        stormEdge->SetActive(false);
    reducionData = ReadStages(PropManager::GetConfigurationStringByPlatform("ReducionData"));
}

// Both player checks depend on this, so before the storm waits to shrink they leave the edge, the
// player's state and the damage alone.
bool StormController::StormRuns() { return stormState == StormState::WAITREDUCE || stormState == StormState::REDUCE; }

void StormController::SetCicle(ZoneCycles& from, const ZoneCycles& to, float percent)
{
    if (from.radius == 0)
        from.radius = FullMapRadius();
    // From 600 to 300 at 0.25 the radius is 525.
    const float radius = std::lerp(from.radius, to.radius, percent);
    const Vec3 centre{
        std::lerp(from.plannedPosX, to.plannedPosX, percent), 0, std::lerp(from.plannedPosZ, to.plannedPosZ, percent)};
    if (stormEdge) {
        // At scale 1 the model already has the radius `standartRadius`, so half that radius needs
        // a scale of 0.5.
        stormEdge->SetLocalScale({radius / standartRadius, radius / standartRadius, 1});
        stormEdge->SetPosition({centre.x, stormEdge->Position().y, centre.z});
    }
    CheckStormDistanceToPlayer(centre, radius);
    if (MinimapController::instance)
        MinimapController::instance->UpdateStormCircles(from, to, percent);
    CheckPlayerDamage(centre, {to.plannedPosX, 0, to.plannedPosZ}, radius, to.radius);
}

void StormController::CheckStormDistanceToPlayer(Vec3 posStorm, float radiusStorm)
{
    if (!StormRuns() || !GlobalVariables::currentPlayer || !stormEdge)
        return;
    const float distance = GroundDistance(GlobalVariables::currentPlayer->Position(), posStorm);
    // With a radius of 500, a player 350 from the centre is 150 inside and sees no edge; at 420
    // the margin is 80 and the edge shows. Outside, the margin is negative, so it shows as well.
    stormEdge->SetActive(!(radiusStorm - distance > edgeHiddenInside));
}

void StormController::CheckPlayerDamage(
    Vec3 currentCicle, Vec3 futureCircle, float radiusCurrentCircle, float radiusFutureCircle)
{
    if (!StormRuns() || !GlobalVariables::currentPlayer)
        return;
    const Vec3 position = GlobalVariables::currentPlayer->Position();
    const float d1 = GroundDistance(position, currentCicle), d2 = GroundDistance(position, futureCircle);
    bool inside = false;
    // The next circle is tested first because a planned one lies within the current one, so a
    // player in it would pass the wider test too. A distance exactly equal to a radius passes
    // neither comparison and can leave state and damage as they were.
    if (d2 < radiusFutureCircle) {
        BattleRoyaleController::playerState = PlayerState::GAME_INSIDE_LITTLE_CIRCLE;
        inside = true;
    } else if (d1 < radiusCurrentCircle && d2 > radiusFutureCircle) {
        BattleRoyaleController::playerState = PlayerState::GAME_BETWEEN_CIRCLES;
        inside = true;
    } else if (d1 > radiusCurrentCircle) {
        BattleRoyaleController::playerState = PlayerState::GAME_OUTSIDE_BIG_CIRCLE;
        // This runs on every step spent outside. The handle blocks a second routine while one is
        // running, and `damageEnded` blocks it after the storm has killed the player.
        if (!playerDamage && !damageEnded) {
            playerDamage = Run(PlayerDamage(), "PlayerDamage");
            if (StormEffectController::instance)
                StormEffectController::instance->OnEffects();
        }
    }
    // Only a player coming back from outside has something to undo. Clearing `damageEnded` lets
    // the storm hurt the player again the next time it is outside.
    if (inside && (playerDamage || damageEnded)) {
        playerDamage.Stop();
        playerDamage = {};
        damageEnded = false;
        if (StormEffectController::instance)
            StormEffectController::instance->OffEffect();
    }
}

float StormController::StageDamage() const
{
    if (reducionData.empty())
        return 0;
    // The index is held within the list: -1 uses stage 0, and with five stages an index of 7 uses
    // stage 4.
    const int last = static_cast<int>(reducionData.size()) - 1;
    return reducionData[static_cast<std::size_t>(std::clamp(currentCicle, 0, last))].damage;
}

// Hits at once and then every second until the player dies or CheckPlayerDamage stops it.
Routine StormController::PlayerDamage()
{
    while (true) {
        const Ref<PlayerManager_2> character = GlobalVariables::myPlayerManager();
        // A missing or dead character makes the routine wait a frame and look again, not end.
        if (!character || character->dead) {
            co_await NextFrame();
            continue;
        }
        const RoomPlayerPtr me = RoomClient::LocalPlayer();
        character->GetDamage(StageDamage(), me ? me->number : 0, "Storm");
        // Dead characters were skipped above, so death here follows from this hit, and the message
        // is sent once.
        if (character->dead) {
            if (const auto chat = Assets::Scripts::ApplicationChat::AppChatSendingController::Instance; chat && me)
                chat->BroadcastPlayerEventMessage(me, "StormKiller");
            damageEnded = true;
            co_return;
        }
        co_await Seconds(1);
    }
}

} // namespace BattleRoyale
