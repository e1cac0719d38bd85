#pragma once

#include "game/rewards/prize.h"
#include "game/ui/menus/menu_base.h"

class Label;
class TextureWidget;

/// The menu `GetPrize`, which shows what has been granted. Its parameters: the `PrizeType`, the count, and optionally
/// the item's key, a picture, whether a tap beside the button is ignored, how often the prize may be doubled for an
/// advert, and a heading.
class PanelGetPrize final : public PlainMenu<MenuType::GetPrize> {
public:
    void Describe(Fields& fields) override;
    void OnShow() override;
    void OnHide() override;

private:
    void ShowPrize() const;
    void OnTap();
    void Double();

    Ref<Label> heading, title;
    Ref<TextureWidget> picture;
    Ref<SceneObject> doubleButton;

    Prize prize;
    bool staysOnTap = false;
    int doublingsLeft = 0;
    double shownAt = 0; ///< Real time.
};
