#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

class Texture;

/// Content side by side in one picture, for its authors to look at.
struct ContactSheet {
    /// The words are those of the driver's `view` command (see docs/art.md). Throws for one that it cannot show.
    explicit ContactSheet(std::span<const std::string> words);

    std::shared_ptr<Texture> picture;
    std::vector<std::string> captions; ///< Row by row.
    int columns = 0;
};
