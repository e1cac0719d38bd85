#pragma once

#include "platform/scene/component.h"

/// Lets its object float up and down round the height at which it was enabled, gently at first.
class OrbEffect final : public Component {
public:
    void Describe(Fields& fields) override
    {
        fields.Add("maxShift", maxShift);
        fields.Add("speed", speed);
    }

    void OnEnable() override { startY = Object().Position().y; }

    void OnUpdate() override
    {
        shift = MoveTowards(shift, maxShift, 0.5f * Time::Delta());
        angle = Repeat(angle + speed * Time::Delta(), 360);
        const Vec3 place = Object().Position();
        Object().SetPosition({place.x, startY + shift * std::sin(Radians(angle)), place.z});
    }

private:
    float maxShift = 0.5f;
    float speed = 200; ///< Degrees of the sine a second.
    float shift = 0, angle = 0, startY = 0;
};
