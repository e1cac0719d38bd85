#pragma once

#include "platform/scene/event.h"
#include "platform/scene/routine.h"

class SceneObject;

// Small routines to run on any live component. Times are game seconds.

namespace PropManager {

/// Runs the action in the next frame.
Routine WaitWhile(Callback<> action);
Routine WaitWhile(float time, Callback<> action);
/// Once the condition is false, waits `time` more: a frame for 0, not at all below 0.
Routine WaitWhile(std::function<bool()> condition, Callback<> action, float time = 0);

/// Brings the object to a uniform scale. Ends early when the object goes.
Routine Scale(Ref<SceneObject> object, float result, float time);

/// Ends when the connectivity host's name resolves.
Routine WaitInternetConnection();

} // namespace PropManager
