#pragma once

#include "platform/base/math.h"

#include <string>
#include <string_view>
#include <vector>

struct ClipData;

/// Key frames on named bones, from content/clips (docs/animation.md). A cheap handle; it may be empty.
class Clip {
public:
    Clip() = default;

    /// Empty when there is none. Throws ContentError for a mistake in it.
    static Clip Find(std::string_view resource);
    /// Throws std::invalid_argument when there is none.
    static Clip Get(std::string_view resource);

    explicit operator bool() const { return data; }
    bool operator==(const Clip&) const = default;

    /// The last part of the resource's name: "reload" for "guns/rifle/reload".
    std::string Name() const;
    /// Seconds at speed 1; 0 for an empty handle.
    float Length() const;
    bool Loops() const;
    const ClipData& Data() const { return *data; }

private:
    const ClipData* data = nullptr;
};

/// A resource's name, or "none".
void ParseValue(std::string_view resource, Clip& clip);
