#include "platform/base/png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stdexcept>
#include <zlib.h>

namespace {

constexpr std::string_view signature = "\x89PNG\r\n\x1A\n";

uint32_t ReadBigEndian(std::string_view bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[i]);
    return value;
}

/// The decoder never checks the chunks' checksums, so it would show a damaged picture as if it were whole. Every chunk
/// up to the end chunk must be complete and carry its checksum, with the header first.
bool HasSoundChunks(std::string_view bytes)
{
    constexpr size_t framing = 12; // length, type and checksum
    for (size_t at = signature.size(); bytes.size() - at >= framing;) {
        const uint32_t length = ReadBigEndian(bytes, at);
        if (length > bytes.size() - at - framing)
            return false;
        const std::string_view typeAndData = bytes.substr(at + 4, 4 + size_t{length});
        const auto* checked = reinterpret_cast<const Bytef*>(typeAndData.data());
        if (crc32_z(0, checked, typeAndData.size()) != ReadBigEndian(bytes, at + 8 + length))
            return false;
        const std::string_view type = typeAndData.substr(0, 4);
        if (at == signature.size() && (type != "IHDR" || length != 13))
            return false;
        if (type == "IEND")
            return true;
        at += framing + length;
    }
    return false;
}

} // namespace

std::string EncodePng(const PngImage& image)
{
    if (image.width < 1 || image.height < 1 || std::ssize(image.rgba) != int64_t{4} * image.width * image.height)
        throw std::invalid_argument("The pixels do not fill the picture");
    std::string bytes;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return bytes;
}

std::optional<PngImage> DecodePng(std::string_view bytes, int maxSide)
{
    // The decoder knows other formats too, and pictures arrive from other players.
    if (!bytes.starts_with(signature) || !HasSoundChunks(bytes))
        return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());

    PngImage image;
    if (!stbi_info_from_memory(data, size, &image.width, &image.height, nullptr) || image.width > maxSide
        || image.height > maxSide)
        return std::nullopt;
    stbi_uc* pixels = stbi_load_from_memory(data, size, &image.width, &image.height, nullptr, 4);
    if (!pixels)
        return std::nullopt;
    image.rgba.assign(pixels, pixels + int64_t{4} * image.width * image.height);
    stbi_image_free(pixels);
    return image;
}
