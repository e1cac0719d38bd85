#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

/// Sets a player-built map up for a match.
// TODO(builder): the scene's set-up.
class NetworkBuilderController final : public Component {
public:
    /// Downloads the room's map. In a room with a regular map `action` gets the empty text at once.
    static void GetJSonMap(Callback<const std::string&> action, Callback<> onFail = {});
};
