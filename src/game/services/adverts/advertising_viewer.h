#pragma once

#include "game/core/singleton.h"
#include "platform/scene/event.h"

namespace Scripts::Advertising {

enum class AdViewCategory { MULTIPLE_BATTLE_REWARD = 1, ARENA_RESPAWN = 7, FAST_RESPAWN = 8 };

/// Shows adverts.
// TODO(services): everything; this is the call that matches make.
class AdvertisingViewer final : public DesignPatterns::PersistentSingleton<AdvertisingViewer> {
public:
    static Ref<AdvertisingViewer> Singleton() { return Instance(); }

    void PrepareToShow(AdViewCategory category, Callback<> success, Callback<> failure = {}, Callback<> error = {})
    {
        error();
    }
};

} // namespace Scripts::Advertising
