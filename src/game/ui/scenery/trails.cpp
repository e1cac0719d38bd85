/*
 * Draws traces of movement. LineTrail flies its object ahead for a computed time and returns it to
 * the pool. TrailSimulator lays points where its object passes, ages and shifts them, and rebuilds
 * the line from them in each update, ending at the object itself.
 */
#include "game/ui/scenery/trails.h"

#include "game/combat/effects/blocks_container.h"
#include "platform/render/lines.h"

void LineTrail::LifeTimer(Vec3 finish)
{
    // Ends a flight still under way, so that two routines do not move the object or give it back
    // twice.
    StopAllRoutines();
    const float distance = Distance(finish, Object().Position());
    // Below 2 units there is no flight at all; 110 units at speed 220 take half a second.
    Run(Fly(distance < 2 ? 0 : distance / speed));
}

void LineTrail::Describe(Fields& fields) { fields.Add("speed", speed); }

Routine LineTrail::Fly(float life)
{
    while (life > 0) {
        life -= Time::Delta();
        Object().Translate(Axis::forward * (speed * Time::Delta()));
        co_await NextFrame();
    }
    BlocksContainer::GiveBack(Object());
}

void TrailSimulator::Describe(Fields& fields)
{
    fields.Add("lineRenderer", lineRenderer);
    fields.Add("startLife", startLife);
    fields.Add("spawnTimeInterval", spawnTimeInterval);
    fields.Add("spwnDistInterval", spwnDistInterval);
    fields.Add("force", force);
}

void TrailSimulator::OnUpdate()
{
    constexpr int mostSteps = 1000;
    int steps = 0;
    // An enabled line gets one step. A disabled one repeats steps within the frame until a point
    // dies and Step enables it: a life of 0.7 seconds with frames of 0.02 takes about 36. The
    // limit ends the loop when time stands still.
    do
        Step();
    while (!lineRenderer->Enabled() && ++steps < mostSteps);

    lineRenderer->points.clear();
    for (const LRPoint& point : pointsP)
        lineRenderer->points.push_back(point.pos);
    lineRenderer->points.push_back(Object().Position());
}

void TrailSimulator::Step()
{
    const Vec3 here = Object().Position();
    // Either condition is enough: an object at rest still lays points by time, and a fast one lays
    // them sooner by distance.
    if (Time::Real() > nexTime || Distance(here, latPosP) > spwnDistInterval) {
        nexTime = Time::Real() + spawnTimeInterval;
        latPosP = here;
        pointsP.push_back({here, startLife});
    }
    for (LRPoint& point : pointsP) {
        point.life -= Time::RealDelta();
        point.pos += force * Time::RealDelta();
    }
    if (std::erase_if(pointsP, [](const LRPoint& point) { return point.life < 0; }) > 0)
        lineRenderer->SetEnabled(true);
}
