#include "platform/base/png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stdexcept>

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
    if (!bytes.starts_with("\x89PNG\r\n\x1A\n"))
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
