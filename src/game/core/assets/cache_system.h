#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Texture;

/// Files in the profile's folder "cache". They never expire, and an empty one counts as missing. Writes throw
/// std::runtime_error when the disk refuses them or the name leads outside the folder.
namespace CacheSystem {

inline constexpr std::string_view CacheFolderPath = "cache";
inline constexpr std::string_view TextureExtension = "texture";
inline constexpr std::string_view TextExtension = "QKRT";

void CacheFile(std::string_view bytes, std::string_view fileName, std::string_view fileExtension);
void CacheString(std::string_view text, std::string_view fileName);
void CacheTexture(const Texture& texture, std::string_view fileName);

std::optional<std::string> LoadFileFromCache(std::string_view fileName, std::string_view fileExtension);
/// Its lines joined by CR LF, without a final line break.
std::optional<std::string> LoadStringFromCache(std::string_view fileName);
std::shared_ptr<Texture> LoadTextureFromCache(std::string_view fileName);

bool FileExistInCache(std::string_view fileName, std::string_view fileExtension);
bool StringExistInCache(std::string_view fileName);
bool TextureExistInCache(std::string_view fileName);

} // namespace CacheSystem
