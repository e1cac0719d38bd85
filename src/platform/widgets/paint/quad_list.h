#pragma once

#include "platform/render/flat.h"
#include "platform/widgets/paint/text_layout.h"

namespace paint {

struct Recipe;

/// Cuts quads, four vertices each, down to where `Dot(position, normal) <= limit`.
void KeepSide(std::vector<FlatVertex>& quads, Vec2 normal, float limit);
void KeepInside(std::vector<FlatVertex>& quads, const Rect& area);

/// The icon glyph that a sprite name stands for, if it stands for one.
std::optional<Glyph> GlyphOfSprite(std::string_view name);

struct Outline {
    float scale = 1; ///< Of the thickness that suits the size; 0 for none.
    Color color;
};

/// A run of letters on one baseline.
struct TextRun {
    std::span<const Letter> letters;
    Vec2 pen;
};

} // namespace paint

/// The picture of one widget, in its own units. Edges are put on whole pixels, so that nothing blurs at rest.
class QuadList {
public:
    explicit QuadList(float pixelsPerUnit = 1);

    void Add(const Rect& area, Vec2 uvLow, Vec2 uvHigh, Color color);
    /// An unknown name adds nothing.
    void AddSprite(std::string_view name, const Rect& area, Color color, const paint::Outline& outline);
    void AddText(std::span<const paint::TextRun> runs, float fontSize, Color color, const paint::Outline& outline);

    Rect Snapped(const Rect& area) const;

    float pixelsPerUnit;
    std::vector<FlatVertex> vertices;
    Texture* texture; ///< The atlas at first; null for plain colour.
    bool opaque = false;

private:
    Vec2 Snapped(Vec2 point) const;
    void AddWhole(const paint::Recipe& recipe, const Rect& area, Color color);
    void AddSliced(const paint::Recipe& recipe, const Rect& area, Color color);
    void AddIcon(const paint::Glyph& glyph, const Rect& area, Color color, const paint::Outline& outline);
    void AddGlyph(const paint::Glyph& glyph, Vec2 pen, float emSize, float outline, Color color);
};
