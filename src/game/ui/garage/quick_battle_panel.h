#pragma once

#include "game/ui/menus/menu_base.h"
#include "platform/scene/event.h"

class Button;
class Label;
class TextureWidget;

/// Starts a match of one of the modes that need no further choice.
class QuickBattlePanel final : public MenuBase {
public:
    void OnArenaClick();
    void OnBotDeathmatchClick();
    void OnCapturePointClick();
    void OnBattleRoyaleClick();
    /// The battle royale's own menu, from which its matches start.
    void ShowBattleRoyaleStart();
    void ShowSelectMissions();
    void OnBuildingClick();

    MenuType Type() const override;
    void OnShow() override;
    void Describe(Fields& fields) override;

private:
    Ref<SceneObject> craftTutorialStarter;
};

namespace Scripts::UI::BattleMode {

/// One mode of a choice, which shows its details or waits to be clicked.
class ChoiceModeHub final : public Component {
public:
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

    void Describe(Fields& fields) override;
    void OnEnable() override;

    Event<Ref<ChoiceModeHub>> OnShowModeButtonClick;

private:
    void SetShown(bool shown);

    bool _defaultSelect = false;
    Ref<Button> _modeSwitchButton;
    Ref<SceneObject> _roomsListOpenButton, _modeDescriptionLabel, _modeButtonSelection;
};

} // namespace Scripts::UI::BattleMode

namespace Assets::Scripts::UI::BattleMode {

class SelectMapItemHandler final : public Component {
public:
    void SetMapName(const std::string& name);
    void SetTextureName(const std::string& name);
    void Describe(Fields& fields) override;

private:
    Ref<Label> _mapNameLabel;
    Ref<TextureWidget> _mapPreviewTexture;
};

} // namespace Assets::Scripts::UI::BattleMode
