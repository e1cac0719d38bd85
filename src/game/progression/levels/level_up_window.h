#pragma once

#include "game/ui/popups/popup_handlers.h"
#include "platform/audio/sound_clip.h"

#include <optional>

class Label;

namespace Assets::Scripts::UI {

struct LevelUpPopupData final : ::Scripts::UI::Popup::PopupData {
    LevelUpPopupData();

    const int Level; ///< The player's level when the popup was asked for.
};

/// Pays a level's reward and shows it.
class LevelUpWindowController final : public Component {
public:
    void Describe(Fields& fields) override;

    void ShowWindow(int level) { ShowLevelInfo(level); }
    void ShowLevelInfo(int level);
    void CloseButtonCallback();
    /// Lets the currency displays count up by what was paid.
    void ShowClosingAnimation() const;

    Event<> OnClosed;

private:
    void SetLevelBonusToPlayer(int level);

    Ref<Label> _levelText, _coinsPlusText, _energyPlusText;
    Ref<SceneObject> _coinsBlock, _energyBlock;
    std::optional<Vec3> coinsPlace; ///< Where the coins stand beside the gems.
    SoundClip _showSound, _hideSound;
    int _appendCoinsCount = 0, _appendEnergyCount = 0;
};

class LevelUpPopupHandler final : public ::Scripts::UI::Popup::PopupNGuiHandler {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void Show(std::shared_ptr<::Scripts::UI::Popup::PopupData> windowData) override;
    void CloseWindow() override;

private:
    void OnWindowClosed() { CloseWindow(); }

    Ref<LevelUpWindowController> _levelUpController;
};

} // namespace Assets::Scripts::UI
