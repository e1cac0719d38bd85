/*
 * Fills a menu with a tab per chat set and the buttons of the open set, then sends a sticker,
 * switches the text colour or buys the set when one is pressed. Buttons are copies of templates
 * that carry an id; StickerPanelButton finds the panel above it and passes that id to the handler
 * for its kind. Init builds the tabs once per showing, while OpenStickerPack refills the grids at
 * each change of tab. The field shownSet ties late payment results to the set on screen, and
 * ChatCustomization decides ownership and holds the chosen colour.
 */
#include "game/social/chat/sticker_panel.h"

#include "game/core/config/config_readers.h"
#include "game/core/util/messages.h"
#include "game/core/util/scene_helpers.h"
#include "game/shop/purchases/products.h"
#include "game/shop/purchases/purchase_controller.h"
#include "game/shop/shop_purchase_manager.h"
#include "game/social/chat/chat_panel.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/parse_value.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/sprite.h"

namespace GlobalChat {
namespace {

using Item = ChatCustomization::ChatCustomData;
using Kind = ChatCustomization::CustomType;

/// A button made from a template, shown under a grid, that hands its id to the panel.
Ref<OnButtonID> MakeButton(const Ref<SceneObject>& original, const Ref<SceneObject>& grid, int id)
{
    // The template is copied rather than used itself, so the copy has to be switched on here in
    // case the template is kept hidden in the scene.
    const Ref<SceneObject> copy = Instantiate(original, grid);
    copy->SetName(original->Name() + ToText(id));
    copy->SetActive(true);
    const Ref<OnButtonID> button = copy->Get<OnButtonID>();
    // This id is what the click handlers later receive: a set id for the tabs, a record id for
    // stickers and colours.
    button->ID = id;
    if (button->SelectGameObject)
        button->SelectGameObject->SetActive(false);
    return button;
}

void Relayout(const Ref<SceneObject>& grid)
{
    if (const Ref<ChildLayout> layout = grid->Get<ChildLayout>())
        layout->Reposition();
}

// A button without a selection object is passed over, so a template may leave the mark out.
void Mark(const Ref<OnButtonID>& button, bool on)
{
    if (button && button->SelectGameObject)
        button->SelectGameObject->SetActive(on);
}

} // namespace

void StickerPanelButton::Describe(Fields& fields)
{
    fields.Add("kind", kind);
    fields.Action("OnClick", &StickerPanelButton::OnClick);
}

void StickerPanelButton::OnClick()
{
    // The panel is searched for among the parents, but the OnButtonID has to sit on the same
    // object as this component. If either is absent the press does nothing.
    const Ref<StickerPanelUI> panel = Object().GetInParents<StickerPanelUI>();
    const Ref<OnButtonID> button = Object().Get<OnButtonID>();
    if (!panel || !button)
        return;
    // Inside this class Kind means the nested enum of button kinds, not the file-level alias for
    // the chat item types that the panel's methods use.
    switch (kind) {
    case Kind::Set: return panel->OnBotoomButtonClick(button);
    case Kind::Sticker: return panel->OnStickerClick(button);
    case Kind::Colour: return panel->OnTextMessClick(button);
    case Kind::Buy: return panel->OnButtonBuyClick(button);
    case Kind::BuyGems: return panel->OnButtonBuyGemsClick(button);
    }
}

void StickerPanelUI::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_stickersSelectGrid", _stickersSelectGrid);
    fields.Add("_textSelectGrid", _textSelectGrid);
    fields.Add("_bottomButtomsGrid", _bottomButtomsGrid);
    fields.Add("_stickerExample", _stickerExample);
    fields.Add("_textExample", _textExample);
    fields.Add("_buttonExample", _buttonExample);
    fields.Add("_buttonBuy", _buttonBuy);
    fields.Add("_buttonBuyZelm", _buttonBuyZelm);
    fields.Add("_labelSticker", _labelSticker);
    fields.Add("_labelText", _labelText);
    fields.Add("_coinsSound", _coinsSound);
}

// The key is PRICE_KEY followed by the set's packInfo, so a packInfo of "abc" is looked up as
// "ChatPrice_abc". A value of "120" gives 120, while "0" and "-5" give none just as a text without
// a number does, which keeps OnButtonBuyGemsClick from charging nothing or a negative amount.
std::optional<int> StickerPanelUI::GemPrice(int setId)
{
    const Item first = ChatCustomization::GetCustomDataBySetID(setId);
    if (first.packInfo.empty())
        return std::nullopt;
    const std::optional<int> price =
        TryParseInt(PropManager::GetConfigurationStringByPlatform(std::string(PRICE_KEY) + first.packInfo, [] {}));
    return price && *price > 0 ? price : std::nullopt;
}

void StickerPanelUI::OnShow()
{
    // A payment delivered while the panel is open takes the Buy button of its set away.
    Event<const std::string&, bool>& paid = PurchaseController::Instance().onPurchaseResult;
    // Dropping the earlier subscription first keeps a panel that is shown again from reacting
    // twice to one payment.
    paid.Unsubscribe(this);
    paid.Subscribe(this, [this](const std::string&, bool success) {
        if (success && shownSet != 0)
            SetPurchaseButton(shownSet);
    });
    Init();
}

void StickerPanelUI::Init()
{
    const std::vector<int> sets = ChatCustomization::SetIds();
    // Without sets there is nothing to open, so the grids, labels and shownSet stay as they are.
    if (sets.empty())
        return;
    const int setNum = ChatCustomization::GetMostSuitableSet();
    for (const int setId : sets) {
        const Ref<OnButtonID> button = MakeButton(_buttonExample, _bottomButtomsGrid, setId);
        // One record stands for the whole set and gives the tab its picture, type and colour.
        const Item first = ChatCustomization::GetCustomDataBySetID(setId);
        if (const Ref<TextureWidget> picture = button->Object().GetInChildren<TextureWidget>())
            picture->SetTexture(ChatCustomization::GetStickerById(first.id));
        // The swatch is found by its object name, so renaming "Swatch" in the template would
        // silently lose the colour preview on the tabs.
        if (const Ref<Sprite> swatch = button->Object().FindDescendant("Swatch")
                ? button->Object().FindDescendant("Swatch")->Get<Sprite>()
                : Ref<Sprite>()) {
            // The swatch is switched off for sticker sets too, since each tab comes from the same
            // template.
            swatch->Object().SetActive(first.type == Kind::TEXT_COLOR);
            Color color;
            if (first.type == Kind::TEXT_COLOR && !first.colors.empty()) {
                try {
                    // Colours are stored without the leading "#", so it is added before parsing. A
                    // text that fails to parse throws, and the swatch then keeps the template's
                    // colour instead of stopping the loop that builds the tabs.
                    ParseValue("#" + first.colors[0], color);
                    swatch->SetColor(color);
                } catch (const std::exception&) {
                }
            }
        }
        Mark(button, setId == setNum);
        _bottomButtoms.push_back(button);
    }
    Relayout(_bottomButtomsGrid);
    OpenStickerPack(setNum);
}

// Adds buttons to the grids without emptying them, so a caller that changes the set must clear
// them first, as OnBotoomButtonClick does.
void StickerPanelUI::OpenStickerPack(int setNum)
{
    // From here on a successful payment refreshes the Buy button for this set.
    shownSet = setNum;
    const std::vector<Item> records = ChatCustomization::GetAllStickersInSet(setNum);
    const Item first = ChatCustomization::GetCustomDataBySetID(setNum);
    _labelSticker->SetText(Texts::Get(first.localizationKey));
    _labelText->SetText(Texts::Get(first.localizationKey));
    const bool isColour = first.type == Kind::TEXT_COLOR;
    // The grids and their labels follow the set's type, so a colour set hides the sticker side and
    // a sticker set hides the colour side.
    _textSelectGrid->SetActive(isColour);
    _labelText->Object().SetActive(isColour);
    _stickersSelectGrid->SetActive(first.type == Kind::STICKER);
    _labelSticker->Object().SetActive(first.type == Kind::STICKER);
    for (const Item& record : records) {
        if (first.type == Kind::STICKER) {
            const Ref<OnButtonID> button = MakeButton(_stickerExample, _stickersSelectGrid, record.id);
            if (const Ref<TextureWidget> picture = button->Object().GetInChildren<TextureWidget>())
                picture->SetTexture(ChatCustomization::GetStickerById(record.id));
        } else if (isColour) {
            const Ref<OnButtonID> button = MakeButton(_textExample, _textSelectGrid, record.id);
            Mark(button, record.id == ChatCustomization::TextId());
            // A record may list fewer colours than the button uses: with two entries, place 1
            // gives the second and place 2 an empty string rather than a read past the end.
            const auto text = [&](std::size_t place) {
                return place < record.colors.size() ? record.colors[place] : std::string();
            };
            Color color;
            // Place 0 tints the button's sprite, and places 1 and 2 go into the label's text. The
            // label is set after the catch, so a bad tint does not cost the button its text.
            try {
                ParseValue("#" + text(0), color);
                if (const Ref<Sprite> sprite = button->Object().Get<Sprite>())
                    sprite->SetColor(color);
            } catch (const std::exception&) {
            }
            if (const Ref<Label> label = button->Object().GetInChildren<Label>())
                label->SetText(Texts::Format("1201", text(1), text(2)));
        }
    }
    SetPurchaseButton(setNum);
    Relayout(_stickersSelectGrid);
    Relayout(_textSelectGrid);
}

void StickerPanelUI::SetPurchaseButton(int setNum)
{
    const Item first = ChatCustomization::GetCustomDataBySetID(setNum);
    // OnButtonBuyClick reads the set back from this id, so it must change together with the set on
    // screen.
    _buttonBuy->ID = setNum;
    _buttonBuyZelm->Object().SetActive(false);
    _buttonBuy->Object().SetActive(!ChatCustomization::IsUserHaveSet(setNum));
    // A product that the store does not price shows the shop's fallback text.
    if (const Ref<Label> label = _buttonBuy->Object().GetInChildren<Label>())
        label->SetText(PricesCollector::GetPriceLocalized(first.packInfo));
}

void StickerPanelUI::OnBotoomButtonClick(Ref<OnButtonID> button)
{
    // The old buttons go before OpenStickerPack adds new ones; otherwise the stickers or colours
    // of both sets would stand together.
    PropManager::DestroyAllChildren(_stickersSelectGrid);
    PropManager::DestroyAllChildren(_textSelectGrid);
    for (const Ref<OnButtonID>& setButton : _bottomButtoms)
        Mark(setButton, setButton->ID == button->ID);
    OpenStickerPack(button->ID);
}

void StickerPanelUI::OnStickerClick(Ref<OnButtonID> button)
{
    // The button holds a record id, but ownership belongs to the set, so the record is looked up
    // to get its setId.
    const Item item = ChatCustomization::GetCustomData(button->ID);
    if (!ChatCustomization::IsUserHaveSet(item.setId))
        return PropManager::SendGlobalMessage(Texts::Get("1152"), 3);
    // With no chat panel open nothing is sent, yet the sticker menu still closes.
    if (ChatPanel::instance)
        ChatPanel::instance->SendNewSticker(ToText(item.id));
    Close();
}

// Compares each colour button with the current TextId instead of moving one mark, so it gives the
// right result whichever colour was chosen before.
void StickerPanelUI::MarkColours()
{
    for (const Ref<OnButtonID>& colour : _textSelectGrid->GetAllInChildren<OnButtonID>())
        Mark(colour, colour->ID == ChatCustomization::TextId());
}

void StickerPanelUI::OnTextMessClick(Ref<OnButtonID> button)
{
    const Item item = ChatCustomization::GetCustomData(button->ID);
    if (!ChatCustomization::IsUserHaveSet(item.setId))
        return PropManager::SendGlobalMessage(Texts::Get("1152"), 3);
    // Pressing the chosen colour again takes it off: with 7 chosen, a press on 7 stores 0, while a
    // press on 9 stores 9.
    ChatCustomization::SetupTextID(item.id == ChatCustomization::TextId() ? 0 : item.id);
    MarkColours();
}

// Both ways of paying end here, and so the set may or may not be owned already on entry.
void StickerPanelUI::Bought(int setId)
{
    // The chat sets take a set paid for with money as soon as the store reports the payment.
    if (!ChatCustomization::IsUserHaveSet(setId))
        ChatCustomization::BuyPack(setId);
    InterfaceSoundController::PlaySound(_coinsSound);
    const Item first = ChatCustomization::GetCustomDataBySetID(setId);
    // A new colour set is put to use at once with its representative record; a sticker set has
    // nothing to choose.
    if (first.type == Kind::TEXT_COLOR) {
        ChatCustomization::SetupTextID(first.id);
        MarkColours();
    }
    // The player may have moved to another tab before the payment finished. The Buy button then
    // belongs to that other set and must not be changed; reopening the bought set refreshes it
    // anyway.
    if (setId == shownSet)
        SetPurchaseButton(setId);
}

void StickerPanelUI::OnButtonBuyClick(Ref<OnButtonID> button)
{
    const int setId = button->ID;
    // The set may have become owned since the button was drawn, so the button is refreshed instead
    // of starting a second payment.
    if (ChatCustomization::IsUserHaveSet(setId))
        return SetPurchaseButton(setId);
    const std::string product = ChatCustomization::GetCustomDataBySetID(setId).packInfo;
    // The callback keeps its own copy of setId, because the button's ID changes when another tab
    // is opened during the payment.
    PurchaseController::Instance().Purchase(product, {this, [this, setId](const std::string&) { Bought(setId); }});
}

void StickerPanelUI::OnButtonBuyGemsClick(Ref<OnButtonID> button)
{
    const int setId = button->ID;
    const std::optional<int> value = GemPrice(setId);
    if (!value || ChatCustomization::IsUserHaveSet(setId))
        return;
    const Price price = Price::GetPrice(*value, Currency::Energy);
    const std::string packInfo = ChatCustomization::GetCustomDataBySetID(setId).packInfo;
    // Nothing is granted unless the purchase manager accepts the price; a refusal leaves the set
    // and the button as they were.
    if (!ShopPurchaseManager::Buy(price, CurrencyLogCategory::CHAT_VISUAL_PACK, packInfo, ItemType::CHAT_ITEMS, 1))
        return;
    Bought(setId);
}

} // namespace GlobalChat
