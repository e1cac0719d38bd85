#pragma once

#include "platform/input/input.h"

/// A source of looking input.
class CameraRotate {
public:
    virtual ~CameraRotate() = default;

    /// (pitch, yaw, 0) since the last call, in the source's units; positive is down and right.
    virtual Vec3 DoRotate() = 0;
    /// Degrees a unit.
    virtual float GetAimSensitivity() const = 0;
};

class DesktopCameraRotate final : public CameraRotate {
public:
    static constexpr float AIM_SENSITIVITY = 8;

    Vec3 DoRotate() override;
    float GetAimSensitivity() const override { return AIM_SENSITIVITY; }
};

/// One finger that came down on the right half of the screen. A unit is the screen's width or height.
class MobileCameraRotate : public CameraRotate {
public:
    static constexpr float AIM_SENSITIVITY = 600;

    Vec3 DoRotate() override;
    float GetAimSensitivity() const override { return AIM_SENSITIVITY; }

protected:
    virtual Vec3 TouchHandler();
    virtual bool IsTouchSet();
    virtual void TouchSet(const Touch& touch);
    virtual bool isTouchValid(const Touch& touch) const;

    void TouchBegan(const Touch& touch);
    Vec3 TouchMoved(const Touch& touch);
    void TouchEnded();

    int touchId = -1;
    bool isTouchSet = false;

private:
    Vec3 lastRes;
    bool isNewTouch = true;
};

/// A browser reports no reliable beginning or end of a touch: only which fingers are down.
class WebGLMobileCameraRotate final : public MobileCameraRotate {
    Vec3 TouchHandler() override;
    bool IsTouchSet() override;
    void TouchSet(const Touch& touch) override;
    bool isTouchValid(const Touch& touch) const override;

    std::vector<Touch> lastTouches;
};
