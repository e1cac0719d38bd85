/*
 * Builds the table of sprite recipes from XML when FindRecipe is first called and keeps it until
 * the program ends. ReadAll first collects the sprite elements by name, then reads each recipe
 * from its own element or the one it is modelled on, with the sprite's own colours. ReadRecipe,
 * ReadLayer and ReadShape follow the nesting of the elements and hold values to the ranges that
 * the painter and the quad builder divide by. Bad input ends in element.Fail, which must not
 * return.
 */
#include "platform/base/resources.h"
#include "platform/widgets/paint/recipe.h"

#include <algorithm>
#include <map>

namespace paint {
namespace {

using Palette = std::vector<Vec4>;

/// "RRGGBB" or "RRGGBBAA", with or without "#"; "@2" is the sprite's second colour.
Palette ReadColors(const XmlElement& element, std::string_view attribute, const char* fallback, const Palette& named)
{
    Palette colors;
    const std::string text = element.Get(attribute, fallback);
    try {
        for (const std::string_view word : ParseList(text, ' ')) {
            if (word.starts_with('@')) {
                int number = 0;
                ParseValue(word.substr(1), number);
                // Numbers count from 1, so "@2" is entry 1. `at` throws for one that is out of
                // range, 0 included, and the handler below reports it.
                colors.push_back(named.at(number - 1));
            } else if (!word.empty()) {
                Color color;
                // Adds the "#" where it is missing, so both spellings are parsed alike.
                ParseValue((word.starts_with('#') ? "" : "#") + std::string(word), color);
                colors.emplace_back(color.r, color.g, color.b, color.a);
            }
        }
    } catch (const std::exception&) {
        element.Fail("\"" + text + "\" is not a list of colours");
    }
    // A caller that passes a non-empty fallback gets at least one colour. ReadLayer relies on this
    // when it takes entry 0, and the painter when it picks gradient stops.
    if (colors.empty() && *fallback)
        element.Fail(std::string(attribute) + " needs a colour");
    return colors;
}

std::vector<float> ReadNumbers(const XmlElement& element, std::string_view attribute)
{
    try {
        return ParseNumbers(element.Get(attribute, ""));
    } catch (const std::exception& fault) {
        // Reports a parsing error against the element it came from. There is no value to return
        // after this.
        element.Fail(fault.what());
    }
}

/// Left, top, right, bottom, or one number for all.
Vec4 ReadSides(const XmlElement& element, std::string_view attribute)
{
    const std::vector<float> sides = ReadNumbers(element, attribute);
    if (sides.size() == 4)
        return {sides[0], sides[1], sides[2], sides[3]};
    if (sides.size() > 1)
        element.Fail(std::string(attribute) + " takes one number or four");
    // An empty list means 0 on every side.
    return Vec4(sides.empty() ? 0 : sides[0]);
}

void ReadPoints(const XmlElement& element, Shape& shape)
{
    const std::vector<float> numbers = ReadNumbers(element, "points");
    if (numbers.size() < 4 || numbers.size() % 2 != 0)
        element.Fail("points takes two or more pairs of numbers");
    // Starts at the first point, since starting at the origin would stretch the bounds to include
    // it.
    Bounds bounds{{numbers[0], numbers[1], 0}, {numbers[0], numbers[1], 0}};
    for (std::size_t i = 0; i < numbers.size(); i += 2)
        bounds.Include({shape.points.emplace_back(numbers[i], numbers[i + 1]), 0});
    shape.radius = element.Get("width", 0.f) / 2;
    shape.center = bounds.Center();
    // The box takes in the line's thickness: points (0, 0) and (10, 0) with width 4 give centre
    // (5, 0) and half (7, 2). PaintLayer skips pixels by this box.
    shape.half = Vec2(bounds.Size()) / 2 + shape.radius;
}

Shape ReadShape(const XmlElement& element, Vec2 spriteSize)
{
    // Includes the attributes of a layer, because a shape outside a Group is a layer too and
    // ReadLayer reads both from the one element.
    element.AllowOnly({"rect", "inset", "radius", "points", "width", "count", "grow", "stroke", "fill", "gradient",
        "reach", "offset", "blur", "outline", "outlineColor"});
    const std::optional<Shape::Kind> kind = EnumFromName<Shape::Kind>(element.name);
    if (!kind)
        element.Fail("unknown shape " + element.name);

    Shape shape{.kind = *kind, .grow = element.Get("grow", 0.f), .stroke = element.Get("stroke", 0.f)};
    // These two get their centre and extent from their points, so neither "rect" nor "inset" is
    // read for them.
    if (kind == Shape::Kind::Polygon || kind == Shape::Kind::Line) {
        ReadPoints(element, shape);
        return shape;
    }
    const Vec4 inset = ReadSides(element, "inset");
    // Without a "rect" the shape fills the sprite less the inset: 100 x 40 with 5 on every side
    // gives 90 x 30 at (5, 5). A "rect" replaces the inset altogether.
    const Rect area = element.Get(
        "rect", Rect{inset[0], inset[1], spriteSize.x - inset[0] - inset[2], spriteSize.y - inset[1] - inset[3]});
    // The painter divides by a circle's half sizes, so they must be above 0.
    if (area.width <= 0 || area.height <= 0)
        element.Fail("the shape has no size");
    shape.center = area.Center();
    shape.half = Vec2(area.width, area.height) / 2;
    // An oversized radius gives round ends: 99 on a box of 100 x 40 becomes 20.
    shape.radius = std::min({element.Get("radius", 0.f), shape.half.x, shape.half.y});
    // The painter divides a full turn by this.
    shape.count = std::max(1, element.Get("count", 12));
    return shape;
}

Layer ReadLayer(const XmlElement& element, Vec2 spriteSize, const Palette& palette)
{
    Layer layer;
    if (element.name == "Group") {
        element.AllowOnly({"fill", "gradient", "reach", "offset", "blur", "outline", "outlineColor"});
        // Shapes of a Group are joined into one area and share its fill, blur and outline.
        for (const XmlElement& child : element.children)
            layer.shapes.push_back(ReadShape(child, spriteSize));
    } else {
        layer.shapes.push_back(ReadShape(element, spriteSize));
    }
    layer.fill = ReadColors(element, "fill", "FFFFFF", palette);
    layer.outlineColor = ReadColors(element, "outlineColor", "0A1438", palette)[0];
    layer.gradient = element.Get("gradient", layer.gradient);
    // The lower limit keeps the radial gradient from dividing by zero.
    layer.reach = std::max(0.01f, element.Get("reach", layer.reach));
    layer.offset = element.Get("offset", layer.offset);
    layer.blur = element.Get("blur", layer.blur);
    layer.outline = element.Get("outline", layer.outline);
    return layer;
}

Recipe ReadRecipe(const XmlElement& element, const Palette& palette)
{
    // The values go by position, so they must follow the order of Recipe's members.
    Recipe recipe{element.Get<Vec2>("size"), ReadSides(element, "border"), element.Get("margin", 0.f),
        element.Get("soft", false), element.Get("hollow", false), element.Get("opaque", false)};
    // AddWhole divides by the height, and AddSliced needs borders that do not overlap, or its cut
    // lines would cross.
    if (recipe.size.x < 1 || recipe.size.y < 1 || recipe.border[0] + recipe.border[2] > recipe.size.x
        || recipe.border[1] + recipe.border[3] > recipe.size.y)
        element.Fail("the size must be at least 1 and hold the borders");
    // Document order is painting order, the first child at the bottom.
    for (const XmlElement& child : element.children)
        recipe.layers.push_back(ReadLayer(child, recipe.size, palette));
    return recipe;
}

std::map<std::string, Recipe, std::less<>> ReadAll()
{
    const std::vector<XmlElement> documents = Resources::Documents("sprites");
    // Holds pointers into `documents`, which must therefore stay alive and unchanged until the
    // recipes are built.
    std::map<std::string, const XmlElement*> elements;
    for (const XmlElement& document : documents) {
        for (const XmlElement& element : document.children) {
            element.AllowOnly({"name", "like", "colors", "size", "border", "margin", "soft", "hollow", "opaque"});
            // Names must be unique across all the documents, not just within one.
            if (!elements.emplace(element.Get("name"), &element).second)
                element.Fail("there is another sprite of this name");
        }
    }

    std::map<std::string, Recipe, std::less<>> recipes;
    // A second pass, so that "like" can name a sprite that stands further down or in another
    // document.
    for (const auto& [name, element] : elements) {
        // Without "like" the sprite's own name is looked up, so it is its own model.
        const auto model = elements.find(element->Get("like", name));
        if (model == elements.end())
            element->Fail("like names no sprite");
        // Size, borders and layers come from the model, and "@" in them picks from this sprite's
        // colours, not the model's. A model's own "like" is not followed. The colour list itself
        // gets an empty palette, so an "@" in it fails.
        recipes.emplace(name, ReadRecipe(*model->second, ReadColors(*element, "colors", "", {})));
    }
    return recipes;
}

} // namespace

const Recipe* FindRecipe(std::string_view name)
{
    // Filled once and not changed afterwards, so the pointers handed out stay valid. If reading
    // throws, the next call tries again.
    static const auto recipes = ReadAll();
    const auto found = recipes.find(name);
    return found == recipes.end() ? nullptr : &found->second;
}

} // namespace paint
