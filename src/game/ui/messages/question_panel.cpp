/*
 * Hands a panel's arguments over by position: a static `Show` packs them into `MenuParams` and
 * opens the menu, and `OnShow` reads them back by index, so both sides must change together. An
 * answer runs its own callback first and then `Close`, which runs the close callback before the
 * base class closes the menu.
 */
#include "game/ui/messages/question_panel.h"

#include "game/core/time/date_manager.h"
#include "game/core/util/extenders.h"
#include "platform/base/numbers.h"
#include "platform/storage/texts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"

namespace {

std::string TextOr(std::string text, std::string_view key) { return text.empty() ? Texts::Get(key) : text; }

} // namespace

void QuestionPanel::Show(std::string question, std::string textYes, std::string textNo, std::string textTitle,
    Callback<> onYes, Callback<> onNo, Callback<> onClose, float closeAfter, std::string textSpecial,
    Callback<> onSpecial)
{
    // The order differs from the parameter list above: `closeAfter` is at index 6 and `onClose` at
    // 7, as `OnShow` expects.
    MenuEvents::OpenMenuEvent(MenuType::Question,
        MenuParams::Of(question, textYes, textNo, textTitle, onYes, onNo, closeAfter, onClose, textSpecial, onSpecial));
}

void QuestionPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_labelTitle", _labelTitle);
    fields.Add("_labelQuestion", _labelQuestion);
    fields.Add("_labelButtonYes", _labelButtonYes);
    fields.Add("_labelButtonNo", _labelButtonNo);
    fields.Add("_labelButtonSpecial", _labelButtonSpecial);
    fields.Add("_buttonSpecial", _buttonSpecial);
    fields.Add("_widgetFrame", _widgetFrame);
    fields.Action("OnPressYes", &QuestionPanel::OnPressYes);
    fields.Action("OnPressNo", &QuestionPanel::OnPressNo);
    fields.Action("OnPressSpecial", &QuestionPanel::OnPressSpecial);
}

void QuestionPanel::OnShow()
{
    _labelQuestion->SetText(Params.Get<std::string>(0));
    _labelButtonYes->SetText(TextOr(Params.Get<std::string>(1), "0099"));
    _labelButtonNo->SetText(TextOr(Params.Get<std::string>(2), "0098"));
    _labelTitle->SetText(Params.Get<std::string>(3));
    _onYes = Params.Get<Callback<>>(4);
    _onNo = Params.Get<Callback<>>(5);
    _onClose = Params.Get<Callback<>>(7);
    _labelButtonSpecial->SetText(Params.Get<std::string>(8));
    _onSpecial = Params.Get<Callback<>>(9);

    // Replacing the owner also drops a countdown left from an earlier showing, even when the new
    // question has no time limit.
    autoClose = std::make_unique<Tracked>();
    // The default of -1 starts no countdown, and neither does 0.
    if (const float closeAfter = Params.Get<float>(6); closeAfter > 0)
        DateManager::Instance()->SetTimeCounter(closeAfter, {autoClose.get(), [this] { Close(); }});

    if (!_labelButtonSpecial->Text().empty()) {
        _widgetFrame->SetWidth(_widgetSizeWide);
        _buttonSpecial->SetActive(true);
    }
}

void QuestionPanel::Answer(const Callback<>& action)
{
    action();
    Close();
}

void QuestionPanel::Close()
{
    // Cancelled before the callback runs, so that the countdown cannot close a panel that is
    // already answered.
    autoClose.reset();
    _onClose();
    MenuBase::Close();
}

void QuestionBuyPanel::Show(
    std::string question, Price price, Callback<int> onYes, Callback<> onClose, bool NonConsumable)
{
    MenuEvents::OpenMenuEvent(MenuType::QuestionBuy, MenuParams::Of(question, price, onYes, onClose, NonConsumable));
}

void QuestionBuyPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_labelQuestion", _labelQuestion);
    fields.Add("_labelPrice", _labelPrice);
    fields.Add("_labelCount", _labelCount);
    fields.Add("_scrollBar", _scrollBar);
    fields.Add("_buttonBuy", _buttonBuy);
    fields.Action("OnPressYes", &QuestionBuyPanel::OnPressYes);
}

void QuestionBuyPanel::OnShow()
{
    _labelQuestion->SetText(Params.Get<std::string>(0));
    _price = Params.Get<Price>(1);
    _onYes = Params.Get<Callback<int>>(2);
    _onClose = Params.Get<Callback<>>(3);

    // One step for each unit that the balance covers, but at least one: 250 at a price of 100
    // gives 2, and 50 still gives 1. A price of zero also gets one step, which avoids dividing by
    // it.
    int steps = _price.Value > 0 ? std::max(_price.Currency->GetUserBalance() / _price.Value, 1) : 1;
    // Only one unit can be bought, so the count goes and the button moves to x = 0 of its parent.
    if (Params.Get<bool>(4)) {
        steps = 1;
        _labelCount->Object().SetActive(false);
        _buttonBuy->SetLocalPosition(VectorExtender::ChangeAxis(_buttonBuy->LocalPosition(), AxisName::x, 0));
    }
    _scrollBar->SetSteps(steps);
    _scrollBar->Object().SetActive(steps > 1);
    TransformExtender::ActivateOnlyOneChild(&_labelPrice->Object(), EnumName(_price.Currency->Type));
    // Sets `_count` and both labels at once, so that neither shows or sells what an earlier
    // question left behind.
    OnUpdate();
}

void QuestionBuyPanel::OnUpdate()
{
    // Turns the slider's value into a count that starts at 1: with 5 steps, 0.5 gives 0.5 * 4 + 1
    // = 3, and 1 gives 5. With a single step the factor is 0, so the count stays 1.
    _count = RoundToInt(_scrollBar->Value() * static_cast<float>(std::max(_scrollBar->Steps() - 1, 0))) + 1;
    _labelCount->SetText(ToText(_count) + " x");
    _labelPrice->SetText(ToText(_price.Value * _count));
}

void QuestionBuyPanel::OnPressYes()
{
    // Passes on the count of the latest update, the one that the labels show.
    _onYes(_count);
    Close();
}

void QuestionBuyPanel::Close()
{
    _onClose();
    MenuBase::Close();
}

void PanelInfo::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_text", _text);
    fields.Add("_headerText", _headerText);
    fields.Add("_buttonText", _buttonText);
    fields.Action("OnButtonClick", &PanelInfo::OnButtonClick);
}

void PanelInfo::OnShow()
{
    // The stored texts stand in for parameters that the opener left out.
    _text->SetText(Params.Get<std::string>(0, Texts::Get("0074")));
    _headerText->SetText(Params.Get<std::string>(1, Texts::Get("0050")));
    _buttonText->SetText(Params.Get<std::string>(2, Texts::Get("0073")));
}

void CloseMessage::Describe(Fields& fields)
{
    fields.Add("goMessage", goMessage);
    fields.Action("Close", &CloseMessage::Close);
}

void Message::Describe(Fields& fields)
{
    fields.Add("message", message);
    fields.Add("messageGO", messageGO);
}
