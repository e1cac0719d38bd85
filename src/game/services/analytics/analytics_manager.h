#pragma once

#include "platform/scene/event.h"

#include <string_view>

/// Passes game events to the registered analytics adapters.
// TODO(services): everything; these are the calls that the start makes.
namespace AnalyticsManager {

inline ::Event<> onInitialized;

/// Raises `onInitialized` once the adapters are ready.
inline void Initialization() { onInitialized.Raise(); }
inline void NewGameSession() {}
inline void EventNewProgress() {}
inline void EventConsumeItem(std::string_view itemId) {}
inline void Event(std::string_view newEvent) {}

} // namespace AnalyticsManager
