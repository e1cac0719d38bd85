#pragma once

#include "platform/render/content/canvas.h"
#include "platform/render/content/geometry.h"

/// Triangles in their final place, with their look.
struct StillPiece {
    Geometry geometry;
    std::vector<Canvas> pictures; ///< Chosen by Vertex::layer; none for plain colour.
    bool blended = false;
    bool backdrop = false; ///< Casts no shadow, and need not fit in the picture.
};

struct StillCamera {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 0; ///< Vertical; 0 for a view without perspective...
    float height = 1; ///< ...that shows this many metres from top to bottom.
};

struct StillLight {
    Vec3 toSun;
    bool outdoors = false; ///< With shadows, and in perspective with sky and haze.
};

/// Draws without the graphics card, so it works with drawing off and on any thread. It is for pictures that are
/// made once: icons, previews, minimaps.
Canvas DrawStill(
    const std::vector<StillPiece>& pieces, const StillCamera& camera, const StillLight& light, glm::ivec2 size);

/// A view without perspective that just holds all the pieces, with `margin` pixels to spare.
StillCamera FitCamera(const std::vector<StillPiece>& pieces, Quat rotation, glm::ivec2 size, float margin);
