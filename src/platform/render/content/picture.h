#pragma once

#include "platform/render/texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The shared texture of a recipe in content/pictures (see docs/art.md); copy it before painting on it.
/// Throws ContentError for an unknown name or a malformed recipe. A picture of a map is painted in the
/// background: it has its final size at once and its pixels some frames later.
std::shared_ptr<Texture> LoadPicture(std::string_view name);

/// LoadPicture, but null for an unknown name.
std::shared_ptr<Texture> FindPicture(std::string_view name);

/// Waits for the pictures that are being painted in the background.
void FinishPictures();
