#pragma once

#include "platform/scene/event.h"

#include <string>
#include <string_view>

/// A scene on its way. A routine can `co_await` it.
struct SceneLoad {
    std::string name;
    bool additive = false;
    /// While false, the load rests at a progress of 0.9 and the old scene stays.
    bool allowActivation = true;
    float progress = 0; ///< 0..1.

    bool IsDone() const { return progress >= 1; }
};

/// The scenes of content/scenes. A load takes effect between two frames: it destroys every root object that is not
/// kept across scenes (unless it is additive), then creates and enables the new objects and announces the scene.
/// Asking for an unknown scene throws std::invalid_argument.
namespace Scenes {

enum class Mode { Replace, Additive };

/// The scene is there in the next frame.
void Load(std::string_view name, Mode mode = Mode::Replace);
void Load(int index);
void Reload();
/// Lets a few frames pass first, so that a loading screen gets drawn.
std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, Mode mode = Mode::Replace);

bool Exists(std::string_view name);
bool IsLoading();
/// The last scene that replaced another; empty before the first.
const std::string& ActiveName();

/// Raised with the scene's name after its `OnEnable` hooks and before its `OnStart` hooks.
Event<const std::string&>& OnLoaded();

} // namespace Scenes
