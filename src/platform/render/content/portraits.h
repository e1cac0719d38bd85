#pragma once

#include "platform/render/content/recipe.h"
#include "platform/render/content/still.h"

class BlockGrid;
struct BoxModel;

// The picture steps that show a model, a template or a map.
Canvas PaintModelPortrait(const Recipe& step, const Palette& palette, glm::ivec2 size, int depth);
Canvas PaintMapPortrait(const Recipe& step, glm::ivec2 size);
Canvas PaintMinimap(const Recipe& step, glm::ivec2 size);

/// At rest, without its hidden bones.
std::vector<StillPiece> ModelPieces(const BoxModel& model, const Canvas& skin);
/// What the active mesh renderers of a template show. Main thread only.
std::vector<StillPiece> TemplatePieces(std::string_view name);
std::vector<StillPiece> MapPieces(const BlockGrid& grid);

/// Fitted and smoothed, with the camera turned by `angles` and the light coming over its shoulder.
Canvas DrawPortrait(const std::vector<StillPiece>& pieces, Vec3 angles, glm::ivec2 size, float margin, float outline);
/// A model as item icons show it, in the quarter view, wearing a skin that is no recipe, such as a painted one.
std::shared_ptr<Texture> PaintSkinnedIcon(std::string_view model, const Texture& skin, glm::ivec2 size);
/// Smoothed, in daylight.
Canvas DrawLandscape(const std::vector<StillPiece>& pieces, const StillCamera& camera, glm::ivec2 size);
