#pragma once

#include "platform/render/content/canvas.h"
#include "platform/render/content/geometry.h"
#include "platform/render/content/recipe.h"

/// A model recipe worked out into bones, triangles and one picture. Plain data, in metres.
struct BoxModel {
    struct Bone {
        std::string name;
        int parent = -1;
        Vec3 position{0};
        Quat rotation;
        bool hidden = false;
    };

    enum class Surface { Painted, Skin, Glass };

    /// What one draw call draws.
    struct Piece {
        int owner = 0; ///< The bone that carries the renderer: the root or a <Part>.
        Surface surface = Surface::Painted;
        std::vector<int> bones; ///< What Vertex::bone counts in.
        Geometry geometry;
    };

    /// From a bone's space to the model's, at rest.
    Mat4 RestPose(int bone) const;

    std::vector<Bone> bones; ///< Parents first; bone 0 is the model's own object.
    std::vector<Piece> pieces;
    Canvas atlas; ///< For the painted and glass pieces.
    bool hasHoles = false; ///< Painted faces have transparent pixels.
    std::string skin; ///< The picture that skin pieces wear until they are given another.
};

/// Any thread may call it. `depth` counts the recipes that led here.
BoxModel BuildBoxModel(const Recipe& model, const Palette& palette = {}, int depth = 0);
