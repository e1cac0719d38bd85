#include "platform/render/content/picture.h"

#include <stdexcept>
#include <string>

std::shared_ptr<Texture> LoadPicture(std::string_view name)
{
    // TODO(render/content): paint the pictures of content/pictures.
    throw std::invalid_argument("there is no picture \"" + std::string(name) + "\"");
}
