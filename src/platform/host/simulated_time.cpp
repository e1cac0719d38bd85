#include "platform/host/simulated_time.h"

#include "platform/scene/world.h"

#include <chrono>
#include <thread>

namespace {

/// A peer that takes longer than this is hanging, and a player would see time go on.
constexpr double longestHold = 15;
/// A hold may need a frame to end: some answers are only taken in by one.
constexpr double holdBetweenFrames = 0.25;

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

} // namespace

void SimulatedTime::Step(World& world)
{
    const Pace pace = world.WantedPace();
    if (pace != Pace::Hold)
        heldSeconds = 0;
    if (pace == Pace::Wall || heldSeconds > longestHold)
        return world.Step(FollowWallClock());

    lastWallStep = 0;
    if (pace == Pace::Hold)
        AwaitAnswers(world);
    world.Step(frameSeconds);
}

void SimulatedTime::AwaitAnswers(const World& world)
{
    const double start = WallSeconds();
    while (world.WantedPace() == Pace::Hold && WallSeconds() - start < holdBetweenFrames)
        Sleep(0.0002);
    heldSeconds = world.WantedPace() == Pace::Hold ? heldSeconds + WallSeconds() - start : 0;
}

float SimulatedTime::FollowWallClock()
{
    const double previous = lastWallStep > 0 ? lastWallStep : WallSeconds();
    Sleep(previous + frameSeconds - WallSeconds());
    lastWallStep = WallSeconds();
    return static_cast<float>(lastWallStep - previous);
}
