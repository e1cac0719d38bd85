#pragma once

#include "platform/render/content/canvas.h"
#include "platform/render/content/recipe.h"

#include <tuple>

/// Paints the faces of a model's boxes side by side in one picture. Equal faces share their pixels.
class ModelAtlas {
public:
    explicit ModelAtlas(int depth) : depth(depth) {}

    struct Paint {
        std::string text; ///< A colour, "tile:NAME" or "picture:NAME", with the palette's names resolved.
        bool plain; ///< Without grain and edge shading.
    };

    /// Reserves a face of `size` metres with `density` pixels a metre, and returns its number.
    int Add(const Paint& paint, Vec2 size, float density, const Recipe& blamed);
    /// The face's colour lets light through.
    bool IsGlass(int face) const;
    bool HasHoles() const;

    Canvas Pack();
    /// After Pack: where a point of a face (0..1, from its bottom left) lies in the picture.
    Vec2 Uv(int face, Vec2 point) const;

private:
    struct Face {
        Canvas pixels;
        bool glass = false;
        glm::ivec2 place{0};
    };

    const Canvas& Source(const std::string& name, const Recipe& blamed);

    int depth;
    std::vector<Face> faces;
    std::map<std::tuple<std::string, bool, int, int>, int> known;
    std::map<std::string, Canvas> sources;
    glm::ivec2 size{1};
};
