#pragma once

#include "platform/widgets/widget.h"

#include <memory>

class Texture;

inline constexpr Color skinOutline = Color::Hex(0x0A1438);

/// A sprite of content/sprites, or else a glyph of the icon font ("settings", "cart"). "glyph:star" is always the
/// glyph.
struct SpriteName {
    std::string text;
};

bool SpriteExists(std::string_view name);
/// Throws for an unknown name.
void ParseValue(std::string_view text, SpriteName& name);

/// A widget of which only a share may be shown: bars, gauges and cool-downs.
class FilledWidget : public Widget {
public:
    /// Which way the shown part grows. The two turning ones start at the top.
    enum class FillDirection { Right, Left, Up, Down, Clockwise, Anticlockwise };

    void Describe(Fields& fields) override;
    bool Draws() const override { return true; }

    /// 0..1.
    float Fill() const { return fill; }
    void SetFill(float amount);
    void SetFillDirection(FillDirection value);

protected:
    /// Cuts the quads that were painted over `area` down to the fill.
    void CutToFill(QuadList& quads, const Rect& area) const;

    float fill = 1;
    FillDirection fillDirection = FillDirection::Right;
};

/// A picture of the skin, painted at the size it is shown at. One with borders keeps its corners as it stretches; an
/// icon glyph keeps its shape and is outlined.
class Sprite : public FilledWidget {
public:
    void Describe(Fields& fields) override;

    const std::string& GetSprite() const { return sprite.text; }
    /// Empty shows nothing. Throws std::invalid_argument for an unknown name.
    void SetSprite(std::string_view name);
    /// Shown in place of the sprite while it is not empty: a button's disabled look.
    void SetStandIn(const SpriteName& name);

    void Paint(QuadList& quads) override;

private:
    SpriteName sprite{"white"}, standIn;
    float outline = 1; ///< Of a glyph. Scales the usual thickness; 0 for none.
    Color outlineColor = skinOutline;
};

/// Any texture, tinted.
class TextureWidget : public FilledWidget {
public:
    void Describe(Fields& fields) override;

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    /// Null shows nothing.
    void SetTexture(std::shared_ptr<Texture> value);
    /// The part of the texture that is shown; beyond 0..1 it repeats.
    Rect UvRect() const { return uv; }
    void SetUvRect(const Rect& value);

    void Paint(QuadList& quads) override;

private:
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};
    bool keepAspect = false; ///< Fits the picture inside the rectangle instead of stretching it.
};

/// Draws the 3D models below it at its own place in the order of widgets. One world unit is one interface unit, so
/// scale them by about 100.
class ModelWidget final : public Widget {};
