/*
 * Parses the text form of a ramp; both overloads share one template, which relies on ParseValue
 * for the value type.
 */
#include "platform/render/ramp.h"

#include "platform/base/parse_value.h"

#include <algorithm>
#include <stdexcept>

namespace {

template <class T>
void ParseRamp(std::string_view text, Ramp<T>& ramp)
{
    const std::vector<std::string_view> items = ParseList(text);
    if (items.empty())
        throw std::invalid_argument("expected at least one value");
    // Filled aside and moved in at the end, so a bad text leaves the ramp as it was.
    std::vector<typename Ramp<T>::Key> keys(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::vector<std::string_view> valueAndPlace = ParseList(items[i], '@');
        if (valueAndPlace.empty() || valueAndPlace.size() > 2)
            throw std::invalid_argument("expected a value, and perhaps @ and its place");
        ParseValue(valueAndPlace[0], keys[i].value);
        // The default place follows from the index alone: "0, 1 @0.2, 0" gives 0, 0.2 and 1. The
        // max avoids dividing by zero for a single value.
        keys[i].at = static_cast<float>(i) / std::max<float>(items.size() - 1, 1);
        if (valueAndPlace.size() == 2)
            ParseValue(valueAndPlace[1], keys[i].at);
        // Equal places pass and make a sudden step.
        if (i > 0 && keys[i].at < keys[i - 1].at)
            throw std::invalid_argument("the places must rise");
    }
    ramp.keys = std::move(keys);
}

} // namespace

void ParseValue(std::string_view text, Ramp<float>& ramp) { ParseRamp(text, ramp); }

void ParseValue(std::string_view text, Ramp<Color>& ramp) { ParseRamp(text, ramp); }
