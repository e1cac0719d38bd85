/*
 * Turns a text such as "top 16 right 16" into an `Anchor`, and an `Anchor` into a rectangle placed
 * against its target. Parsing splits the text into words, pairs a word with the distance behind
 * it, and lets `Hold` store the pair in one or more spans. `Place` later works out the two axes
 * independently from those spans, so one parsed anchor serves again when the target moves or
 * changes size.
 */
#include "platform/widgets/anchor.h"

#include "platform/base/parse_value.h"

#include <cctype>
#include <stdexcept>

namespace {

// Whatever does not start with a letter counts, so "16", "-8" and "50%" do. The word must not be
// empty, as its first character is read; `ParseValue` removes empty words beforehand.
bool IsDistance(std::string_view word) { return !std::isalpha(static_cast<unsigned char>(word[0])); }

/// "12", "50%" or "50%-8".
Anchor::Distance ReadDistance(std::string_view word)
{
    Anchor::Distance distance;
    if (const std::size_t percent = word.find('%'); percent != word.npos) {
        ParseValue(word.substr(0, percent), distance.share);
        distance.share /= 100;
        word.remove_prefix(percent + 1);
    }
    // A plus is taken off, while a minus stays with the number: "50%-8" gives a share of 0.5 and
    // -8 units.
    if (word.starts_with('+'))
        word.remove_prefix(1);
    if (!word.empty())
        ParseValue(word, distance.units);
    return distance;
}

void Hold(Anchor& anchor, std::string_view word, Anchor::Distance distance)
{
    Anchor::Span &across = anchor.axes[0], &up = anchor.axes[1];
    if (word == "left")
        across.low = distance;
    else if (word == "right")
        across.high = distance;
    else if (word == "bottom")
        up.low = distance;
    else if (word == "top")
        up.high = distance;
    else if (word == "x")
        across.middle = distance;
    else if (word == "y")
        up.middle = distance;
    else if (word == "wide")
        across.low = across.high = distance;
    else if (word == "tall")
        up.low = up.high = distance;
    else if (word == "fill")
        across.low = across.high = up.low = up.high = distance;
    else if (word == "center")
        across.middle = up.middle = distance;
    else if (word == "screen")
        anchor.toScreen = true;
    else if (word == "none")
        anchor = {};
    else
        throw std::invalid_argument("\"" + std::string(word)
            + "\" is not one of left, right, top, bottom, x, y, center, wide, tall, fill, screen, none");
}

} // namespace

Rect Anchor::Place(const Rect& target, Vec2 size) const
{
    Vec2 start;
    for (int axis = 0; axis < 2; ++axis) {
        const Span& span = axes[axis];
        const float low = target.Min()[axis], high = target.Max()[axis];
        const auto units = [&](Distance distance) { return distance.share * (high - low) + distance.units; };
        // In a target 100 wide, "wide 8" gives 100 - 8 - 8 = 84, whatever size was asked for.
        // Distances that add up to more than the target give 0, not a negative size.
        if (span.Stretches())
            size[axis] = std::max(0.f, high - low - units(*span.low) - units(*span.high));
        // `low` wins over `high`, and `middle` counts only without both. With "right 16", a
        // rectangle 20 wide in a target from 0 to 100 starts at 100 - 16 - 20 = 64.
        if (span.low)
            start[axis] = low + units(*span.low);
        else if (span.high)
            start[axis] = high - units(*span.high) - size[axis];
        else if (span.middle)
            start[axis] = (low + high - size[axis]) / 2 + units(*span.middle);
    }
    return {start.x, start.y, size.x, size.y};
}

void ParseValue(std::string_view text, Anchor& anchor)
{
    std::vector<std::string_view> words = ParseList(text, ' ');
    std::erase(words, "");
    // Nothing of the earlier anchor survives a new text, not even `toScreen`.
    anchor = {};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // The distance is optional and is consumed along with its word. A distance with no word
        // before it, as in "16 top", reaches `Hold` as a word and throws.
        const bool hasDistance = i + 1 < words.size() && IsDistance(words[i + 1]);
        Hold(anchor, word, hasDistance ? ReadDistance(words[++i]) : Anchor::Distance{});
    }
}
