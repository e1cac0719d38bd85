/*
 * Stores bytes, text and textures as files named "cache/NAME.EXTENSION" in the profile. The text
 * and texture functions only convert and choose an extension; reading and writing go through
 * LoadFileFromCache and CacheFile. Text is written as given and normalised only when it is read.
 */
#include "game/core/assets/cache_system.h"

#include "platform/base/text.h"
#include "platform/render/texture.h"
#include "platform/storage/profile_files.h"

namespace CacheSystem {
namespace {

std::string PathOf(std::string_view fileName, std::string_view fileExtension)
{
    return FormatText("{0}/{1}.{2}", CacheFolderPath, fileName, fileExtension);
}

} // namespace

void CacheFile(std::string_view bytes, std::string_view fileName, std::string_view fileExtension)
{
    ProfileFiles::Write(PathOf(fileName, fileExtension), bytes);
}

void CacheString(std::string_view text, std::string_view fileName) { CacheFile(text, fileName, TextExtension); }

void CacheTexture(const Texture& texture, std::string_view fileName)
{
    CacheFile(texture.ToPng(), fileName, TextureExtension);
}

std::optional<std::string> LoadFileFromCache(std::string_view fileName, std::string_view fileExtension)
{
    return ProfileFiles::Read(PathOf(fileName, fileExtension));
}

std::optional<std::string> LoadStringFromCache(std::string_view fileName)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::optional<std::string> text = LoadFileFromCache(fileName, TextExtension);
    if (!text)
        return text;
    if (text->starts_with(byteOrderMark))
        text->erase(0, byteOrderMark.size());
    // CR LF is replaced first, or each pair would become two line breaks. "a CR LF b CR" becomes
    // "a LF b LF", loses its last LF and returns as "a CR LF b". Only one final break is dropped.
    std::string lines = Replace(Replace(*text, "\r\n", "\n"), "\r", "\n");
    if (lines.ends_with('\n'))
        lines.pop_back();
    return Replace(lines, "\n", "\r\n");
}

std::shared_ptr<Texture> LoadTextureFromCache(std::string_view fileName)
{
    return Texture::FromPng(LoadFileFromCache(fileName, TextureExtension).value_or(""));
}

bool FileExistInCache(std::string_view fileName, std::string_view fileExtension)
{
    // Reads the whole file just to test it, so a check costs as much as a load.
    return !LoadFileFromCache(fileName, fileExtension).value_or("").empty();
}

bool StringExistInCache(std::string_view fileName) { return FileExistInCache(fileName, TextExtension); }
bool TextureExistInCache(std::string_view fileName) { return FileExistInCache(fileName, TextureExtension); }

} // namespace CacheSystem
