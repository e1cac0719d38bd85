#pragma once

#include "platform/render/content/canvas.h"
#include "platform/render/content/recipe.h"

/// The size that a picture recipe asks for.
glm::ivec2 PictureSize(const Recipe& picture);

/// Carries out a picture recipe. Any thread may call it, unless the recipe shows a template.
/// `depth` counts the recipes that led here.
Canvas PaintPicture(const Recipe& picture, const Palette& palette = {}, int depth = 0);
