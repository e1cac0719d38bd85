#pragma once

class World;

/// Moves a world without a display, at the pace that its systems ask for (see `Pace`).
class SimulatedTime {
public:
    static constexpr float frameSeconds = 1 / 60.f;

    /// Runs one frame, after waiting if the pace wants it.
    void Step(World& world);

private:
    void AwaitAnswers(const World& world);
    float FollowWallClock();

    double lastWallStep = 0; ///< Wall seconds; 0 while time is free.
    double heldSeconds = 0; ///< Wall time spent on the present hold.
};
