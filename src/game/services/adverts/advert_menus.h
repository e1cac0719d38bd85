#pragma once

#include "game/ui/menus/menu_base.h"

/// Offers the reward-multiplying advert once more. Its parameter is the `AdsReminderAction` that closing it takes.
class PanelAdsReminder final : public PlainMenu<MenuType::AdsReminder> {
public:
    void Describe(Fields& fields) override;
    void Close() override;
    /// Leaves the player on the finish panel.
    void OnShowAdsClick();
};

/// Offers an advert before a battle, which starts whatever comes of it. Its parameters are the mode's number and,
/// online, whether to play on a player's map.
class AdvPropositionPanel final : public PlainMenu<MenuType::AdvProposition> {
public:
    void Describe(Fields& fields) override;
    void WatchAdvertisement();
    void StraightToBattle();
};
