#pragma once

#include "platform/base/math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Texture;

enum class Shader {
    Diffuse, ///< Lit and solid.
    Unlit, ///< Solid, in its own colours.
    Cutout, ///< Lit, with holes where alpha is below a half: leaves, fences.
    Blended, ///< Lit and see-through: glass, water, smoke.
    Additive, ///< Adds its light to what is behind: fire, beams, flashes.
    Glow, ///< Diffuse, and pulses in `emission` as strongly as "_VfxValue" says.
    Sky, ///< For Environment::sky.
    Stars, ///< For Environment::stars.
};

/// The colours of a sky by day. It darkens by itself as the sun sets.
struct SkyStyle {
    Color zenith{0.16f, 0.48f, 0.96f, 1};
    Color horizon{0.74f, 0.89f, 1, 1}; ///< While there is fog, the fog's colour takes its place.
    Color cloud{1, 1, 1, 1};
    float cloudCover = 0.3f; ///< The share of the sky, 0 to 1.
    float stars = 0; ///< Their brightness, 0 to 1.
    float sunSize = 1; ///< 0 hides the sun and the moon.
    float atmosphereThickness = 0.4f; ///< A thicker one carries the horizon's colour higher.
};

/// How a surface is drawn. Its colour is texture x vertex colour x `color`.
struct Material {
    Material() = default;
    explicit Material(Shader shader, std::shared_ptr<Texture> texture = nullptr);

    /// The shared material of that name in content/materials; null when there is none.
    static std::shared_ptr<Material> Find(std::string_view name);
    /// As Find, but throws when there is none.
    static std::shared_ptr<Material> Load(std::string_view name);

    std::shared_ptr<Material> Copy() const;

    /// "_VfxValue" or "_AtmosphereThickness". Any other name throws std::invalid_argument, as below.
    void SetFloat(std::string_view valueName, float value);
    float GetFloat(std::string_view valueName) const;
    /// "_Color" or "_TintColor".
    void SetColor(std::string_view valueName, const Color& value);
    Color GetColor(std::string_view valueName) const;
    /// "_MainTex".
    void SetTextureOffset(std::string_view textureName, const Vec2& offset);

    bool IsTransparent() const { return shader == Shader::Blended || shader == Shader::Additive; }

    std::string name;
    Shader shader = Shader::Diffuse;
    std::shared_ptr<Texture> texture; ///< When null, Mesh::texture is used.
    Vec2 textureOffset{0};
    Vec2 textureScale{1};
    Vec2 scroll{0}; ///< Texture widths a second: running water.
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1}; ///< Added after lighting.
    /// "_TintColor". Doubled, it multiplies a transparent material, so mid-grey at half alpha changes nothing;
    /// a solid material is washed with its hue.
    std::optional<Color> tint;
    float vfxValue = 0;
    bool lit = true; ///< False takes the light off Cutout and Blended too.
    bool twoSided = false;
    bool fog = true;
    SkyStyle sky;
};

/// The name of a material in content/materials, or one spelt out in words: a shader, then in any order a colour, a
/// picture and the flags "unlit", "twoSided" and "noFog", as in "additive #ff8800 dot". Equal texts share a material.
void ParseValue(std::string_view text, std::shared_ptr<Material>& material);
