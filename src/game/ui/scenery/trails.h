#pragma once

#include "platform/scene/component.h"

class LineRenderer;

/// The flying trace of a shot.
class LineTrail final : public Component {
public:
    /// Flies straight ahead for as long as the way to `finish` would take, then goes back to the effect pool.
    void LifeTimer(Vec3 finish);
    void Describe(Fields& fields) override;

    float speed = 220;

private:
    Routine Fly(float life);
};

struct LRPoint {
    Vec3 pos;
    float life = 0; ///< Seconds left.
};

/// A ribbon whose points drift away behind the object, in real time. One whose line starts disabled is first run ahead
/// to its full length.
class TrailSimulator final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override { latPosP = Object().Position(); }
    void OnUpdate() override;

private:
    void Step();

    Ref<LineRenderer> lineRenderer;
    float startLife = 0.7f, spawnTimeInterval = 0.05f, spwnDistInterval = 0.1f;
    Vec3 force; ///< The drift of every point, a second.
    Vec3 latPosP;
    double nexTime = -1;
    std::vector<LRPoint> pointsP; ///< Oldest first.
};
