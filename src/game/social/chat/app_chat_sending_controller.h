#pragma once

#include "game/match/virtual_player.h"
#include "platform/scene/component.h"

namespace Assets::Scripts::ApplicationChat {

/// The chat of a battle scene.
// TODO(social): everything; this is the call that matches make.
class AppChatSendingController final : public Component {
public:
    static inline Ref<AppChatSendingController> Instance;

    void BroadcastOfflineKillMessage(const VirtualPlayer& killer, const VirtualPlayer& target) {}
};

} // namespace Assets::Scripts::ApplicationChat
