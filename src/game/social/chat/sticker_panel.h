#pragma once

#include "game/social/chat/chat_customization.h"
#include "game/ui/menus/menu_base.h"
#include "game/ui/widgets/buttons.h"
#include "platform/audio/sound_clip.h"

class Label;

namespace GlobalChat {

/// Hands a press of a sticker menu's button, with the id of its `OnButtonID`, to the menu's handler of its kind.
class StickerPanelButton final : public Component {
public:
    enum class Kind { Set, Sticker, Colour, Buy, BuyGems };

    void Describe(Fields& fields) override;
    void OnClick();

private:
    Kind kind = Kind::Set;
};

/// Picks a sticker to send or the chat's text colour, and sells the sets of them for gems.
class StickerPanelUI final : public MenuBase {
public:
    static constexpr char PRICE_KEY[] = "ChatPrice_";

    MenuType Type() const override { return MenuType::StickerPanel; }
    void Describe(Fields& fields) override;
    void OnShow() override;

    void Init();
    void OpenStickerPack(int setNum);
    void SetPurchaseButton(int setNum);
    void OnBotoomButtonClick(Ref<OnButtonID> button);
    void OnStickerClick(Ref<OnButtonID> button);
    void OnTextMessClick(Ref<OnButtonID> button);
    void OnButtonBuyClick(Ref<OnButtonID> button);
    void OnButtonBuyGemsClick(Ref<OnButtonID> button);

    /// The gem price of a set; none when the configuration gives no number.
    static std::optional<int> GemPrice(int setId);

private:
    void Bought(int setId);
    void MarkColours();

    Ref<SceneObject> _stickersSelectGrid, _textSelectGrid, _bottomButtomsGrid;
    Ref<SceneObject> _stickerExample, _textExample, _buttonExample;
    Ref<OnButtonID> _buttonBuy, _buttonBuyZelm;
    Ref<Label> _labelSticker, _labelText;
    SoundClip _coinsSound;
    std::vector<Ref<OnButtonID>> _bottomButtoms;
    int shownSet = 0;
};

} // namespace GlobalChat
