#pragma once

#include "game/match/virtual_player.h"
#include "platform/base/json.h"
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
inline void Event(std::string_view newEvent, const Json& value) {}
inline void Event(std::string_view newEvent, std::string_view parameter, const Json& value) {}
inline void EventFirstMatches(std::string_view newEvent, const std::vector<Json::Member>& parameters = {}) {}
inline void EventMatchStarted(GameMode mode, std::string_view map) {}
inline void EventMatchCompleted(MatchResult result, GameMode mode, std::string_view map) {}
inline int GetMatchCount() { return 0; }

} // namespace AnalyticsManager
