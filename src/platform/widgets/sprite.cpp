/*
 * Paints skin sprites, icon glyphs and textures as quads, and shows just the filled share of them.
 * The setters store a value and mark the widget changed; `Paint` reads that state, picks a texture
 * and adds quads over the local rectangle. `CutToFill` then trims those vertices, so it has to run
 * after they are added. A sliced sprite with a straight fill goes another way: it is painted into
 * a smaller rectangle and not trimmed.
 */
#include "platform/widgets/sprite.h"

#include "platform/render/material.h"
#include "platform/widgets/paint/quad_list.h"
#include "platform/widgets/paint/recipe.h"

#include <algorithm>

namespace {

/// From this many square units on, a plain rectangle is worth a draw call of its own, with no texture to read.
constexpr float largeArea = 500 * 400;

/// Keeps what lies within `turns` of straight up from the centre, clockwise for a positive `sense`.
void KeepSector(std::vector<FlatVertex>& quads, Vec2 center, float turns, float sense)
{
    const float angle = turns * 2 * pi;
    // The normal of the edge where the sweep ends, with y upwards. It must be taken before `sense`
    // is flipped below. A quarter turn clockwise gives about (0, -1), which keeps what lies above
    // the centre.
    const Vec2 ahead(sense * std::cos(angle), -std::sin(angle));
    std::vector<FlatVertex> firstHalf;
    // Two straight cuts leave at most half a turn. A larger share sets the whole first half aside
    // and lets the cuts below work on the other side: 0.75 clockwise is the right half plus the
    // lower left quarter.
    if (turns > 0.5f) {
        firstHalf = quads;
        paint::KeepSide(firstHalf, {-sense, 0}, -sense * center.x);
        sense = -sense;
    }
    paint::KeepSide(quads, {-sense, 0}, -sense * center.x);
    paint::KeepSide(quads, ahead, Dot(center, ahead));
    quads.insert(quads.end(), firstHalf.begin(), firstHalf.end());
}

Rect FilledPart(Rect area, FilledWidget::FillDirection direction, float fill)
{
    using enum FilledWidget::FillDirection;
    // Left and Down also move the origin, so that the far edge stays put: a fill of 0.25 leftwards
    // over a width of 100 starts at 75 and is 25 wide.
    area.x += direction == Left ? area.width * (1 - fill) : 0;
    area.y += direction == Down ? area.height * (1 - fill) : 0;
    area.width *= direction == Left || direction == Right ? fill : 1;
    area.height *= direction == Up || direction == Down ? fill : 1;
    return area;
}

} // namespace

bool SpriteExists(std::string_view name) { return paint::FindRecipe(name) || paint::GlyphOfSprite(name); }

void ParseValue(std::string_view text, SpriteName& name)
{
    // Throws before `name` is written, so a failed parse leaves the old name in place.
    if (!text.empty() && text != "none" && !SpriteExists(text))
        throw std::invalid_argument("there is no sprite or icon glyph \"" + std::string(text) + "\"");
    name.text = text == "none" ? "" : text;
}

void FilledWidget::Describe(Fields& fields)
{
    Widget::Describe(fields);
    fields.Add("fill", fill);
    fields.Add("fillDirection", fillDirection);
}

void FilledWidget::SetFill(float amount)
{
    // NaN differs even from itself, so a stored one would mark the widget changed at every call.
    amount = std::isnan(amount) ? 0 : Clamp01(amount);
    if (std::exchange(fill, amount) != amount)
        MarkChanged();
}

void FilledWidget::SetFillDirection(FillDirection value)
{
    fillDirection = value;
    MarkChanged();
}

// The turning directions must stay last in the enum: this and `Sprite::Paint` tell them from the
// straight ones by comparing with `Clockwise`.
void FilledWidget::CutToFill(QuadList& quads, const Rect& area) const
{
    if (fill >= 1)
        return;
    if (fill <= 0)
        quads.vertices.clear();
    else if (fillDirection >= FillDirection::Clockwise)
        KeepSector(quads.vertices, area.Center(), fill, fillDirection == FillDirection::Clockwise ? 1 : -1);
    else
        paint::KeepInside(quads.vertices, FilledPart(area, fillDirection, fill));
}

void Sprite::Describe(Fields& fields)
{
    FilledWidget::Describe(fields);
    fields.Add("name", sprite);
    fields.Add("outline", outline);
    fields.Add("outlineColor", outlineColor);
}

void Sprite::SetSprite(std::string_view name)
{
    if (name == sprite.text)
        return;
    ParseValue(name, sprite);
    MarkChanged();
}

void Sprite::SetStandIn(const SpriteName& name)
{
    if (std::exchange(standIn, name).text != name.text)
        MarkChanged();
}

void Sprite::Paint(QuadList& quads)
{
    const std::string& name = standIn.text.empty() ? sprite.text : standIn.text;
    const paint::Recipe* recipe = paint::FindRecipe(name);
    const Rect area = LocalRect();
    const Color tint = color.WithAlpha(1);

    if (name == "white" && area.width * area.height >= largeArea) {
        quads.texture = nullptr;
        quads.opaque = true;
        quads.Add(quads.Snapped(area), {}, {}, tint);
    } else if (recipe && recipe->Sliced() && fill > 0 && fillDirection < FillDirection::Clockwise) {
        // A bar keeps its round end.
        return quads.AddSprite(name, FilledPart(area, fillDirection, fill), tint, {});
    } else {
        // A name without a recipe, such as a glyph, is never opaque.
        quads.opaque = recipe && recipe->opaque;
        quads.AddSprite(name, area, tint, {outline, outlineColor});
    }
    CutToFill(quads, area);
}

void TextureWidget::Describe(Fields& fields)
{
    FilledWidget::Describe(fields);
    fields.Add("picture", texture);
    fields.Add("uv", uv);
    fields.Add("keepAspect", keepAspect);
}

void TextureWidget::SetTexture(std::shared_ptr<Texture> value)
{
    texture = std::move(value);
    MarkChanged();
}

void TextureWidget::SetUvRect(const Rect& value)
{
    uv = value;
    MarkChanged();
}

void TextureWidget::Paint(QuadList& quads)
{
    if (!texture)
        return;
    Rect area = LocalRect();
    // The size in texels of the part shown. A negative `uv` size counts by its magnitude.
    const Vec2 shown(texture->Width() * std::abs(uv.width), texture->Height() * std::abs(uv.height));
    if (keepAspect && shown.x > 0 && shown.y > 0) {
        // The smaller ratio fits both sides: 200 by 100 texels in a 100 by 100 area scale by 0.5
        // to 100 by 50, centred.
        const Vec2 fitted = shown * std::min(area.width / shown.x, area.height / shown.y);
        area = {area.Center().x - fitted.x / 2, area.Center().y - fitted.y / 2, fitted.x, fitted.y};
    }
    quads.texture = texture.get();
    quads.Add(quads.Snapped(area), uv.Min(), uv.Max(), color.WithAlpha(1));
    // `area` is the fitted rectangle by now, so half a fill shows half the picture, not half the
    // widget.
    CutToFill(quads, area);
}
