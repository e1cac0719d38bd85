#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Material;
class Texture;

namespace PropManager {

/// From Base64 of a PNG, which may come from a peer: null for bad or oversized data.
std::shared_ptr<Texture> ConverStringToTexture(std::string_view text);
std::string ConvertTextureToString(const Texture& texture);
/// A character's material with that painted skin, or with the default skin when the data is bad.
std::shared_ptr<Material> ConverStringToMaterial(std::string_view skin);

/// A copy that can be changed without touching a shared picture.
std::shared_ptr<Texture> ConvertToReadEnabled(const Texture& texture);
/// A copy of the background with the watermark blended over its top rows.
std::shared_ptr<Texture> GetMergedTexture(const Texture& background, const Texture& watermark);

} // namespace PropManager

namespace TextureExtender {

/// Blends the overlay over the target's top rows by its alpha.
Texture& CombineWithTexture(Texture& target, const Texture& overlay);

} // namespace TextureExtender
