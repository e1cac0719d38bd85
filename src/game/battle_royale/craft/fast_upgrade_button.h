#pragma once

#include "game/battle_royale/blueprints/item.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

class TextureWidget;

namespace BattleRoyale {

/// A quick-make button of the battle HUD: it offers the lowest item of its slot that the resources pay for.
class FastUpgradeButton final : public Component {
public:
    enum class State { DISABLED = 0, READY = 1, NO_PRINTS = 2 };

    void Describe(Fields& fields) override;

    /// Chooses what it offers.
    void Refresh();
    void OnClick();
    State GetState() const { return _state; }
    const ItemPtr& Offered() const { return _myItem; }

    PrizeType type = PrizeType::GUN;
    int slot = 0;
    Ref<SceneObject> objectButton, objectNoPrints;
    Ref<TextureWidget> textureItem;

private:
    SoundClip _clipCreate;
    State _state = State::DISABLED;
    ItemPtr _myItem;
    std::vector<std::string> _alreadyShowed; ///< Items whose missing print was told in this match.
};

} // namespace BattleRoyale
