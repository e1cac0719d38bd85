#pragma once

#include "platform/base/xml.h"
#include "platform/render/texture.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// An element of a picture, model or map file, with the readers those formats share. Every failure throws a
/// ContentError that names file and line.
class Recipe {
public:
    /// `star` replaces each "$" in the attributes of this element and its descendants.
    explicit Recipe(const XmlElement& node, std::string star = {});

    const std::string& Kind() const;
    std::vector<Recipe> Children() const;
    /// The words of the element's text: the rows of pixel or block art.
    std::vector<std::string> Rows() const;

    /// Fails on an attribute that is in neither list of space-separated names.
    void Allow(std::string_view names, std::string_view moreNames = {}) const;
    bool Has(std::string_view name) const;
    std::string Text(std::string_view name) const;
    std::string Text(std::string_view name, std::string_view fallback) const;
    std::vector<std::string> Words(std::string_view name) const;
    /// Any number of numbers when `count` is 0.
    std::vector<float> Numbers(std::string_view name, std::size_t count = 0) const;
    float ToNumber(std::string_view text) const;
    float Number(std::string_view name, float fallback) const;
    /// Fails outside least..most.
    int Whole(std::string_view name, int fallback, int least, int most) const;
    bool Flag(std::string_view name, bool fallback = false) const;
    /// One number stands for all the components.
    Vec2 Pair(std::string_view name, Vec2 fallback) const;
    Vec3 Triple(std::string_view name, Vec3 fallback) const;
    /// The place of the attribute's value among the space-separated `choices`; 0 when it is absent.
    int Choice(std::string_view name, std::string_view choices) const;

    [[noreturn]] void Fail(std::string_view problem) const;
    /// For recipes that include others: fails once they nest so deeply that one must include itself.
    void CheckDepth(int depth) const;

private:
    const XmlElement* node;
    std::string star;
};

/// The recipes of one folder of content/. A "*" in a recipe's name matches any text, which the recipe reads as "$".
struct RecipeLibrary {
    std::optional<Recipe> Find(std::string_view name) const;
    /// Throws ContentError for an unknown name, blaming `user` when there is one.
    Recipe Get(std::string_view name, const Recipe* user = nullptr) const;
    /// Sorted, without the patterns.
    std::vector<std::string> Names() const;

    std::string_view folder, element;
};

inline constexpr RecipeLibrary pictureRecipes{"pictures", "Picture"};
inline constexpr RecipeLibrary modelRecipes{"models", "Model"};
inline constexpr RecipeLibrary blockRecipes{"blocks", "Block"};
inline constexpr RecipeLibrary stampRecipes{"stamps", "Stamp"};
inline constexpr RecipeLibrary mapRecipes{"maps", "Map"};

/// Names for colours, paints or blocks, written "name=value name=value". What an includer names wins over
/// what the included recipe names.
class Palette {
public:
    /// Throws std::invalid_argument for a malformed text.
    explicit Palette(std::string_view text);
    Palette() = default;

    /// With the entries of the recipe's attribute, replacing present ones.
    Palette Overridden(const Recipe& recipe, std::string_view attribute = "palette") const;
    /// With the entries of the recipe's `palette` that are not present yet.
    Palette WithDefaults(const Recipe& recipe) const;

    /// Follows names to their last value, keeping what stands after a "*" or ":".
    std::string Resolve(std::string_view text) const;
    /// "#rgb", "#rrggbb", "#rrggbbaa" or a name from here or colors.xml; "*0.8" after it scales the brightness.
    Pixel ColorOf(std::string_view text, const Recipe& blamed) const;

private:
    std::map<std::string, std::string, std::less<>> entries;
};

/// The non-empty pieces between any of the separators.
std::vector<std::string> Pieces(std::string_view text, std::string_view separators = " \t\r\n");
