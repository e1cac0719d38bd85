/*
 * Shows a prize that was granted before the window opened, and can grant it again in return for an
 * advert. OnShow unpacks the menu parameters into fields, ShowPrize draws from those fields, and
 * the callback made in Double changes them and draws again.
 */
#include "game/rewards/panel_get_prize.h"

#include "game/progression/levels/level_controller.h"
#include "game/rewards/prize_manager.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/shop/currency.h"
#include "platform/audio/sound.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

void PanelGetPrize::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("heading", heading);
    fields.Add("title", title);
    fields.Add("picture", picture);
    fields.Add("doubleButton", doubleButton);
    fields.Action("OnTap", &PanelGetPrize::OnTap);
    fields.Action("Double", &PanelGetPrize::Double);
}

void PanelGetPrize::OnShow()
{
    // Parameters are read by position, in the order in which PrizeManager::Show packs them: the
    // count is 1 and the key 2, unlike the order of the fields in Prize.
    prize = {.type = Params.Get<PrizeType>(0, PrizeType::NONE),
        .prizeId = Params.Get<std::string>(2),
        .forcedTexture = Params.Get<std::string>(3),
        .count = Params.Get<int>(1)};
    staysOnTap = Params.Get<bool>(4);
    doublingsLeft = Params.Get<int>(5);
    const std::string forcedTitle = Params.Get<std::string>(6);
    heading->SetText(forcedTitle.empty() ? Texts::Get("prize.heading") : forcedTitle);
    shownAt = Time::Real();
    ShowPrize();
}

void PanelGetPrize::ShowPrize() const
{
    title->SetText(PrizeManager::GetLocalizedTitle(prize.type, prize.count, prize.prizeId));
    picture->SetTexture(PrizeManager::GetTexture(prize.type, prize.prizeId, prize.forcedTexture));
    doubleButton->SetActive(doublingsLeft > 0);
    Sound::Play(SoundClip::Get("reward"));
}

void PanelGetPrize::OnHide() { ExpController::RefreshIfPresent(); }

void PanelGetPrize::OnTap()
{
    // The tap that opened the window may have been a double one.
    if (!staysOnTap && Time::Real() > shownAt + 0.5)
        Close();
}

void PanelGetPrize::Double()
{
    using namespace Scripts::Advertising;
    // `again` is a copy made at the press, so doublings compound: 100 becomes 200, and a second
    // one grants 200 more and shows 400.
    const auto grantAgain = [panel = Ref<PanelGetPrize>(this), again = prize] {
        // The grant comes before the check of the panel, so the reward arrives even if the window
        // is gone. A failed grant uses up no doubling.
        if (!again.ApplyReward(CurrencyLogCategory::AD_GARAGE) || !panel)
            return;
        --panel->doublingsLeft;
        panel->prize.count += again.count;
        panel->ShowPrize();
    };
    AdvertisingViewer::Singleton()->PrepareToShow(
        AdViewCategory::DUBLICATE_REWARD_IN_PRIZE, {Tracked::Process(), grantAgain});
}
