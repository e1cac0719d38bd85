#pragma once

#include "platform/scene/component.h"

#include <array>
#include <optional>

class Camera;

/// The camera of the map editor. One finger, or the held left button, pans the rig; a pinch or the wheel moves the
/// camera along its view. The terrain palette flies it to a fixed overview and back.
class TouchCamera final : public Component {
public:
    static inline Ref<TouchCamera> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

    /// Blocks panning until that finger lifts (0 for the mouse).
    void BlockPan(int fingerId);
    void TerrainMode(bool state);
    static bool ButtonIsDown(int button);
    static Vec2 GetInput(int index);
    bool InTerrainMode() const { return inTerrainMode; }

    Ref<Camera> myCamera;
    float coefScale = 5;
    Vec3 terrainPos{40, 25, -50};
    Vec3 terrainRot{13, -40, 0};
    float topCameraPos = 50;
    float bottomCameraPos = 5;

private:
    void CheckPanBlock();
    void Pan();
    float PinchAmount();
    Routine ScaleStep(Vec3 from, Vec3 to);
    Routine Fly(Vec3 fromPos, Vec3 fromRot, Vec3 toPos, Vec3 toRot, bool leaving);

    std::array<std::optional<Vec2>, 2> oldTouchPositions;
    Vec2 oldTouchVector{0};
    Vec3 startPos{0}, finishPos{0};
    bool isBlockPan = false;
    int currentTouchID = 0;
    float oldTouchDistance = 0;
    Vec3 lastPos{0}, lastRot{0};
    bool inTerrainMode = false;
    RoutineHandle scaleCoroutine;
};
