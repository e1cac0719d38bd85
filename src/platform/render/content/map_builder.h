#pragma once

#include "platform/render/content/blocks.h"
#include "platform/render/content/recipe.h"

/// Carries out a map's operations. The result is the same on every machine. Any thread may call it.
BlockGrid BuildBlockGrid(const Recipe& map);

/// A stamp alone, to be looked at.
BlockGrid BuildStampGrid(const Recipe& stamp);
