/*
 * Converts pictures between Base64 text, textures and materials, and blends one over another.
 * Incoming text passes a length limit, Base64 decoding and a PNG check before a texture is made;
 * bad data gives null, which ConverStringToMaterial replaces with the default skin. Merging works
 * on a copy, so the background stays as it was.
 */
#include "game/core/util/texture_helpers.h"

#include "platform/base/codecs.h"
#include "platform/base/log.h"
#include "platform/base/png.h"
#include "platform/render/content/picture.h"
#include "platform/render/material.h"

namespace {

// Room for a painted skin and for a map's preview.
constexpr int maxPictureSide = 1024;
// This is 6,291,456 characters. Base64 turns four of them into three bytes, so up to 4,718,592
// bytes fit, above the 4,194,304 that 1024 x 1024 pixels take at four bytes each.
constexpr std::size_t maxTextBytes = 6 << 20;

} // namespace

namespace PropManager {

std::shared_ptr<Texture> ConverStringToTexture(std::string_view text)
{
    if (text.size() > maxTextBytes)
        return nullptr;
    try {
        const std::string bytes = DecodeBase64(text);
        // This decoding serves as a check of validity and side length; its result is not kept.
        return DecodePng(bytes, maxPictureSide) ? Texture::FromPng(bytes) : nullptr;
    } catch (const FormatError&) {
        return nullptr;
    }
}

std::string ConvertTextureToString(const Texture& texture) { return EncodeBase64(texture.ToPng()); }

std::shared_ptr<Material> ConverStringToMaterial(std::string_view skin)
{
    const std::shared_ptr<Texture> painted = ConverStringToTexture(skin);
    // Empty text gets the default skin without a warning.
    if (!painted && !skin.empty())
        Log::Warning("A painted skin of {} characters is not a picture: the default skin stands in", skin.size());
    return std::make_shared<Material>(Shader::Diffuse, painted ? painted : LoadPicture("Skins/skin1"));
}

std::shared_ptr<Texture> ConvertToReadEnabled(const Texture& texture)
{
    auto copy = std::make_shared<Texture>(texture.Width(), texture.Height(), texture.GetPixels());
    copy->filter = texture.filter;
    return copy;
}

std::shared_ptr<Texture> GetMergedTexture(const Texture& background, const Texture& watermark)
{
    std::shared_ptr<Texture> merged = ConvertToReadEnabled(background);
    TextureExtender::CombineWithTexture(*merged, watermark);
    return merged;
}

} // namespace PropManager

Texture& TextureExtender::CombineWithTexture(Texture& target, const Texture& overlay)
{
    // The top rows have the highest y: a 64-row overlay on 256 rows covers rows 192 to 255.
    const int offset = target.Height() - overlay.Height();
    for (int y = 0; y < overlay.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            const Color over = overlay.GetPixel(x, y);
            target.SetPixel(x, offset + y, Lerp(target.GetPixel(x, offset + y), over, over.a));
        }
    }
    return target;
}
