/*
 * Finds the XML recipes of the content folders by name and turns their attributes into checked
 * values and colours. A RecipeLibrary wraps the element it finds in a Recipe, together with the
 * text that a "*" in the name stood for, and the Recipe passes that text on to its children. Text
 * puts it in place of "$", and the readers of numbers, words and choices build on Text. A Recipe
 * only points at its element, which must outlive it. Palettes are merged while recipes include
 * each other, and their names are followed to the end when a colour is asked for.
 */
#include "platform/render/content/recipe.h"

#include "platform/base/resources.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

/// Keeps coordinates within what whole-number arithmetic can take.
constexpr float largestNumber = 1e6f;

bool Lists(std::string_view names, std::string_view name)
{
    // Goes on after a match inside a longer word: in "width height" the name "eight" is found but
    // has an "h" before it, so it does not count.
    for (std::size_t at = names.find(name); at != std::string_view::npos; at = names.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || names[at - 1] == ' ') && (end == names.size() || names[end] == ' '))
            return true;
    }
    return false;
}

const XmlElement& SharedColors()
{
    // Parsed on the first call and kept until the program ends, so pointers into it stay valid.
    static const XmlElement colors = XmlElement::Parse(Resources::ReadFile("colors.xml").value_or(""), "colors.xml");
    return colors;
}

Palette ReadPalette(const Recipe& recipe, std::string_view attribute)
{
    // The palette does not know which element its text came from, so its complaint is raised again
    // as a failure of the recipe.
    try {
        return Palette(recipe.Text(attribute, ""));
    } catch (const std::invalid_argument& fault) {
        recipe.Fail(fault.what());
    }
}

} // namespace

std::vector<std::string> Pieces(std::string_view text, std::string_view separators)
{
    std::vector<std::string> pieces;
    // Starts at a non-separator each time, so a run of separators counts as one and no piece is
    // empty. After the last piece `end` is npos, from which the search finds nothing and the loop
    // ends.
    for (std::size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(separators, start);
        pieces.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

Recipe::Recipe(const XmlElement& node, std::string star) : node(&node), star(std::move(star)) {}

const std::string& Recipe::Kind() const { return node->name; }

std::vector<Recipe> Recipe::Children() const
{
    std::vector<Recipe> children;
    for (const XmlElement& child : node->children)
        children.emplace_back(child, star);
    return children;
}

std::vector<std::string> Recipe::Rows() const { return Pieces(node->text); }

void Recipe::Allow(std::string_view names, std::string_view moreNames) const
{
    for (const XmlElement::Attribute& attribute : node->attributes)
        if (!Lists(names, attribute.name) && !Lists(moreNames, attribute.name))
            Fail(
                fmt::format("<{}> has no attribute \"{}\"; it takes: {} {}", Kind(), attribute.name, names, moreNames));
}

bool Recipe::Has(std::string_view name) const { return node->Has(name); }

std::string Recipe::Text(std::string_view name) const
{
    std::string text = node->Get(name);
    // Continues behind the inserted text, so a "$" within `star` is not replaced again and the
    // loop comes to an end. With the star "oak", "$_side" becomes "oak_side" and the search
    // resumes at 3.
    for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + star.size()))
        text.replace(at, 1, star);
    return text;
}

std::string Recipe::Text(std::string_view name, std::string_view fallback) const
{
    return Has(name) ? Text(name) : std::string(fallback);
}

std::vector<std::string> Recipe::Words(std::string_view name) const { return Pieces(Text(name)); }

float Recipe::ToNumber(std::string_view text) const
{
    float number = 0;
    try {
        ParseValue(text, number);
    } catch (const std::exception&) {
        Fail(fmt::format("\"{}\" is not a number", text));
    }
    // Written as a negation so that NaN, for which every comparison is false, fails as well.
    if (!(std::abs(number) <= largestNumber))
        Fail(fmt::format("{} is too large", text));
    return number;
}

std::vector<float> Recipe::Numbers(std::string_view name, std::size_t count) const
{
    std::vector<float> numbers;
    for (const std::string& word : Pieces(Text(name), " ,\t\r\n"))
        numbers.push_back(ToNumber(word));
    if (count && numbers.size() != count)
        Fail(fmt::format("{} needs {} numbers", name, count));
    return numbers;
}

float Recipe::Number(std::string_view name, float fallback) const
{
    return Has(name) ? ToNumber(Text(name)) : fallback;
}

int Recipe::Whole(std::string_view name, int fallback, int least, int most) const
{
    if (!Has(name))
        return fallback;
    // ToNumber has limited the size, so the cast cannot overflow. 2.5 becomes 2, differs from the
    // number and fails. The fallback above is returned without a range check.
    const float number = Number(name, 0);
    const int whole = static_cast<int>(number);
    if (static_cast<float>(whole) != number || whole < least || whole > most)
        Fail(fmt::format("{} is a whole number from {} to {}", name, least, most));
    return whole;
}

// Reads the element directly, so "$" is not replaced here.
bool Recipe::Flag(std::string_view name, bool fallback) const { return node->Get(name, fallback); }

Vec2 Recipe::Pair(std::string_view name, Vec2 fallback) const
{
    if (!Has(name))
        return fallback;
    // Any count other than one is checked against two, so that the message asks for the full pair.
    // With a single number, front and back are the same element.
    const std::vector<float> numbers = Numbers(name, Numbers(name).size() == 1 ? 1 : 2);
    return {numbers.front(), numbers.back()};
}

Vec3 Recipe::Triple(std::string_view name, Vec3 fallback) const
{
    if (!Has(name))
        return fallback;
    const std::vector<float> numbers = Numbers(name, Numbers(name).size() == 1 ? 1 : 3);
    // The middle index is 0 for one number and 1 for three.
    return {numbers.front(), numbers[numbers.size() / 2], numbers.back()};
}

int Recipe::Choice(std::string_view name, std::string_view choices) const
{
    if (!Has(name))
        return 0;
    const std::vector<std::string> words = Pieces(choices);
    const auto word = std::ranges::find(words, Text(name));
    if (word == words.end())
        Fail(fmt::format("{} is one of: {}", name, choices));
    return static_cast<int>(word - words.begin());
}

void Recipe::Fail(std::string_view problem) const { node->Fail(problem); }

void Recipe::CheckDepth(int depth) const
{
    // Looks at the depth alone: 16 passes and 17 fails, even for a chain without a loop.
    if (depth > 16)
        Fail("this recipe includes itself");
}

std::optional<Recipe> RecipeLibrary::Find(std::string_view name) const
{
    const auto checked = [this](Recipe recipe) {
        if (recipe.Kind() != element)
            recipe.Fail(fmt::format("expected <{}>", element));
        return recipe;
    };
    // An exact name goes before every pattern.
    if (const XmlElement* exact = Resources::Find(folder, name))
        return checked(Recipe(*exact));

    std::optional<Recipe> closest;
    std::size_t longest = 0;
    // Only patterns from the name's own top folder are asked for: "wood/oak_log" gives "wood/".
    // Without a slash, npos + 1 wraps to 0 and the prefix is empty.
    for (const std::string& pattern : Resources::Names(folder, name.substr(0, name.find('/') + 1))) {
        const std::size_t star = pattern.find('*');
        // The longest pattern wins, and the first of equally long ones. A pattern longer than the
        // name is skipped, so the "*" stands for at least one character and the parts around it
        // cannot overlap in the name.
        if (star == std::string::npos || pattern.size() > name.size() || pattern.size() <= longest)
            continue;
        if (name.starts_with(pattern.substr(0, star)) && name.ends_with(pattern.substr(star + 1))) {
            closest = checked(Recipe(
                Resources::Get(folder, pattern), std::string(name.substr(star, name.size() + 1 - pattern.size()))));
            longest = pattern.size();
        }
    }
    return closest;
}

Recipe RecipeLibrary::Get(std::string_view name, const Recipe* user) const
{
    if (std::optional<Recipe> recipe = Find(name))
        return std::move(*recipe);
    const std::string problem = fmt::format("there is no \"{}\" in content/{}", name, folder);
    // Fail does not return; the throw below is for callers that gave no user.
    if (user)
        user->Fail(problem);
    throw ContentError(problem);
}

std::vector<std::string> RecipeLibrary::Names() const
{
    std::vector<std::string> names = Resources::Names(folder);
    std::erase_if(names, [](const std::string& name) { return name.find('*') != std::string::npos; });
    return names;
}

Palette::Palette(std::string_view text)
{
    for (const std::string& entry : Pieces(text)) {
        // Splits at the first "=", so a value may contain more of them. A missing name or value is
        // refused, and a repeated name keeps its last value.
        const std::size_t equals = entry.find('=');
        if (equals == 0 || equals == std::string::npos || equals + 1 == entry.size())
            throw std::invalid_argument(fmt::format("a palette entry is name=value, not \"{}\"", entry));
        entries[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
}

Palette Palette::Overridden(const Recipe& recipe, std::string_view attribute) const
{
    Palette result = ReadPalette(recipe, attribute);
    // The new values are resolved against the palette being overridden, before the two are joined.
    // With a=red b=blue present, "a=b b=a" therefore swaps the colours instead of pointing in a
    // circle.
    for (auto& [name, value] : result.entries)
        value = Resolve(value);
    // insert leaves existing keys alone, so the recipe's entries win over the present ones.
    result.entries.insert(entries.begin(), entries.end());
    return result;
}

Palette Palette::WithDefaults(const Recipe& recipe) const
{
    Palette result = *this;
    // merge takes over only the names that are not present, the opposite preference to Overridden.
    result.entries.merge(ReadPalette(recipe, "palette").entries);
    return result;
}

std::string Palette::Resolve(std::string_view written) const
{
    std::string text(written);
    std::vector<const std::string*> used;
    while (true) {
        // The search starts at 1, so a "*" or ":" in first place belongs to the name. Only the
        // part before the mark is replaced: with trim=red*0.5, "trim*0.8" becomes "red*0.5*0.8".
        const std::size_t length = std::min(text.find_first_of("*:", 1), text.size());
        const auto entry = entries.find(std::string_view(text).substr(0, length));
        // An entry is followed once at most, which ends circles: with a=b b=a, "a" goes to "b",
        // back to "a" and stops there.
        if (entry == entries.end() || std::ranges::count(used, &entry->first))
            return text;
        used.push_back(&entry->first);
        text.replace(0, length, entry->second);
    }
}

Pixel Palette::ColorOf(std::string_view written, const Recipe& blamed) const
{
    const std::vector<std::string> factors = Pieces(Resolve(written), "*");
    std::string digits = factors.empty() ? "" : factors.front();
    // Looked up once, after the palette, so a palette can lead to a shared colour but a shared
    // colour cannot lead back to a palette name.
    if (const std::string* shared = SharedColors().Find(digits))
        digits = *shared;
    // Doubles each digit of the short form: "#1af" becomes "#11aaff".
    if (digits.size() == 4)
        digits = {digits[0], digits[1], digits[1], digits[2], digits[2], digits[3], digits[3]};
    Color color;
    try {
        ParseValue(digits, color);
    } catch (const std::exception&) {
        blamed.Fail(fmt::format("unknown colour \"{}\"", written));
    }
    // The factors multiply: "red*0.5*0.8" ends at 0.4 of red.
    for (std::size_t i = 1; i < factors.size(); ++i)
        color = color * blamed.ToNumber(factors[i]);
    return ToPixel(color);
}
