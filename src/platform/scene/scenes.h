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
/// Raised when a load is asked for, before the scene is built: what it will need can be made on other threads while the
/// loading screen is drawn.
Event<const std::shared_ptr<SceneLoad>&>& OnQueued();

using SurveyVisit = std::function<void(std::string_view component, std::string_view attribute, std::string_view value)>;
/// Goes through what building the scene would read, and builds nothing: `visit` gets each attribute of each component
/// element, its parameters replaced. It follows uses, not the templates that fields name. Reading content alone, it may
/// run on any thread; a mistake throws ContentError, as building would.
void Survey(std::string_view name, const SurveyVisit& visit);

} // namespace Scenes
