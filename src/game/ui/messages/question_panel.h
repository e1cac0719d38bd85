#pragma once

#include "game/shop/currency.h"
#include "game/ui/menus/menu_base.h"

class Label;
class Slider;
class Widget;

/// A yes-or-no question, with a third button if that has a caption.
class QuestionPanel final : public MenuBase {
public:
    /// Empty captions keep the usual ones. `onClose` runs however the panel closes, after the button's own action.
    /// With `closeAfter` above 0 it closes by itself after so many seconds.
    static void Show(std::string question, std::string textYes = {}, std::string textNo = {},
        std::string textTitle = {}, Callback<> onYes = {}, Callback<> onNo = {}, Callback<> onClose = {},
        float closeAfter = -1, std::string textSpecial = {}, Callback<> onSpecial = {});

    void OnPressYes() { Answer(_onYes); }
    void OnPressNo() { Answer(_onNo); }
    void OnPressSpecial() { Answer(_onSpecial); }

    MenuType Type() const override { return MenuType::Question; }
    void OnShow() override;
    void Close() override;
    void Describe(Fields& fields) override;

private:
    static constexpr float _widgetSizeWide = 470;

    void Answer(const Callback<>& action);

    Ref<Label> _labelTitle, _labelQuestion, _labelButtonYes, _labelButtonNo, _labelButtonSpecial;
    Ref<SceneObject> _buttonSpecial;
    Ref<Widget> _widgetFrame;
    Callback<> _onYes, _onNo, _onClose, _onSpecial;
    std::unique_ptr<Tracked> autoClose; ///< Owns the running countdown: dropping it cancels that.
};

/// Asks how many units to buy.
class QuestionBuyPanel final : public MenuBase {
public:
    /// `price` is that of one unit, and `onYes` gets the count.
    static void Show(
        std::string question, Price price, Callback<int> onYes, Callback<> onClose = {}, bool NonConsumable = false);

    void OnPressYes();

    MenuType Type() const override { return MenuType::QuestionBuy; }
    void OnShow() override;
    void Close() override;
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    Ref<Label> _labelQuestion, _labelPrice, _labelCount;
    Ref<Slider> _scrollBar;
    Ref<SceneObject> _buttonBuy;
    Price _price;
    Callback<int> _onYes;
    Callback<> _onClose;
    int _count = 1;
};

/// A text with one button. Parameters, each optional: the text, the header, the button's caption.
class PanelInfo final : public MenuBase {
public:
    void OnButtonClick() { Close(); }

    MenuType Type() const override { return MenuType::InfoPanel; }
    void OnShow() override;
    void Describe(Fields& fields) override;

private:
    Ref<Label> _text, _headerText, _buttonText;
};

class CongratulationPanel final : public PlainMenu<MenuType::Congratulation> {};

/// Hides a message box.
class CloseMessage final : public Component {
public:
    void Close() { goMessage->SetActive(false); }
    void Describe(Fields& fields) override;

private:
    Ref<SceneObject> goMessage;
};

/// A text and the box that it belongs to.
class Message final : public Component {
public:
    void Describe(Fields& fields) override;

    std::string message;
    Ref<SceneObject> messageGO;
};
