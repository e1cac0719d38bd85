#pragma once

#include "platform/render/ramp.h"
#include "platform/render/renderer.h"

#include <span>

/// A band that turns its face to the camera. The texture's u runs along it. Without a material it is unlit and blended.
class Ribbon : public Renderer {
public:
    void Describe(Fields& fields) override;

    // From the first point to the last.
    Ramp<float> width{0.1f};
    Ramp<Color> color;

protected:
    const Material& UsualMaterial() const override;
    void AddBand(DrawList& list, std::span<const Vec3> worldPoints) const;
};

class LineRenderer final : public Ribbon {
public:
    void Describe(Fields& fields) override;
    void Collect(DrawList& list) override;

    std::vector<Vec3> points;
    bool worldSpace = true; ///< Otherwise the points are in the object's space.
};

/// Draws the way that its object has come. The ramps start at the object.
class TrailRenderer final : public Ribbon {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void Collect(DrawList& list) override;

    /// Forgets the way so far: call it after a jump to another place. Enabling does so too.
    void Clear() { marks.clear(); }

    float seconds = 0.5f; ///< How long the way stays.
    float spacing = 0.1f; ///< The least distance between two of its points.

private:
    struct Mark {
        Vec3 position;
        double time;
    };

    std::vector<Mark> marks; ///< Oldest first.
};
