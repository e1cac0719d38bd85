#pragma once

#include <memory>

namespace gpu {

/// Something that lives in the graphics driver.
struct Resource {
    virtual ~Resource() = default;
};

/// Where the drawing code keeps its copy of a texture or mesh. A copy of the owner starts with an empty slot.
struct Slot {
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&)
    {
        resource.reset();
        return *this;
    }

    std::unique_ptr<Resource> resource;
};

} // namespace gpu
