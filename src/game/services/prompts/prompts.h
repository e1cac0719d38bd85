#pragma once

#include "platform/scene/component.h"

class Button;
class Label;
class Toggle;

namespace Assets::Scripts::UI::Rate {

/// Asks the player to rate the game. Only with the setting "rateMe", and then at most every twelve hours.
class RateMeController final : public Component {
public:
    static void SetRate();
    static std::string GetMarketLink();

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OkButtonClick();
    void CloseButtonClick();

private:
    Routine CallRate();
};

} // namespace Assets::Scripts::UI::Rate

/// The consent screen before a first start.
class PrivacyPolicy final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void ButtonOnOff();
    void LoadFirstStartScene();

private:
    Ref<Toggle> toggle;
    Ref<Button> buttonAgree;
    Ref<Label> labelText; ///< The agree button's caption, dimmed with its sprite.
};
