#pragma once

#include "platform/base/math.h"

#include <string_view>
#include <vector>

/// A value that changes along 0..1, in straight lines between its keys.
template <class T>
struct Ramp {
    struct Key {
        float at;
        T value;
    };

    Ramp(T constant = {}) : keys{{0, constant}} {}
    Ramp(T first, T last) : keys{{0, first}, {1, last}} {}

    T At(float t) const
    {
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (t < keys[i].at)
                return Lerp(keys[i - 1].value, keys[i].value, InverseLerp(keys[i - 1].at, keys[i].at, t));
        }
        return keys.back().value;
    }

    std::vector<Key> keys; ///< At least one, in rising order.
};

/// Comma-separated values, evenly spread unless they name their place: "0, 1 @0.2, 0" or "#ffffff, #ff000000".
void ParseValue(std::string_view text, Ramp<float>& ramp);
void ParseValue(std::string_view text, Ramp<Color>& ramp);
