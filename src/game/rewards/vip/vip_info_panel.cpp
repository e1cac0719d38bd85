/*
 * Draws the bank's VIP page by copying one prototype card for each level above 0 and by rewriting
 * the status line on each update. The cards come from the controller's level table, and buying
 * goes back through the controller. A status event only marks the cards stale, and the next
 * OnUpdate rebuilds them, so cards are not removed while the event's sender is still running.
 */
#include "game/rewards/vip/vip_info_panel.h"

#include "game/core/events.h"
#include "game/core/time/server_date_time.h"
#include "game/rewards/prize_manager.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/shop/bank/bank_panel.h"
#include "game/shop/menu/item_figures.h"
#include "game/shop/menu/shop_slot.h"
#include "platform/base/text.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace VipSystem {
namespace {

// Lines follow the table's order, not the order of the level's bonuses. ExpLose and MatesExp have
// no line here.
std::string BonusLines(const Level& level)
{
    using enum Bonus::Type;
    constexpr std::pair<Bonus::Type, const char*> lines[] = {{CoinsWin, "vip.coins"}, {ExpWin, "vip.experience"},
        {CoinsLose, "vip.lost"}, {FastRespawn, "vip.respawn"}, {RoomCreator, "vip.rooms"}, {MatesCoins, "vip.mates"},
        {GemsWin, "vip.gems"}};
    std::vector<std::string> shown;
    for (const auto& [type, key] : lines) {
        // ValueOf gives 0 for a bonus that the level lacks, so such a bonus leaves neither a line
        // nor a blank gap.
        if (level.ValueOf(type) > 0)
            shown.push_back(Texts::Format(key, level.ValueOf(type)));
    }
    return Join(shown, "\n");
}

std::string Clock(TimeSpan left)
{
    // Days are folded into the hours: 2 days, 3 hours, 4 minutes and 5 seconds read 51:04:05.
    return fmt::format("{}:{:02}:{:02}", left.Days() * 24 + left.Hours(), left.Minutes(), left.Seconds());
}

} // namespace

void VipInfoPanel::ShowInfo() { BankPanel::Open(CurrencyType::VIP_POINTS); }

void VipInfoPanel::Describe(Fields& fields)
{
    fields.Add("card", card);
    fields.Add("status", status);
}

void VipInfoPanel::OnEnable()
{
    instance = this;
    Events::onVipStatusUpdated.Subscribe(this, [this] { isStale = true; });
    Refresh();
}

void VipInfoPanel::OnDisable()
{
    instance = {};
    Events::onVipStatusUpdated.Unsubscribe(this);
}

void VipInfoPanel::OnUpdate()
{
    // The flag is cleared before the rebuild, so several events between two updates cost one
    // Refresh, and an event raised during it is kept for the next update.
    if (std::exchange(isStale, false))
        Refresh();
    const VipData& mine = VipController::Instance().myData;
    // An end time that has passed while the level is still set shows as 0:00:00, not as a negative
    // time.
    const TimeSpan left = std::max(mine.dateEnd - GetServerDateTime::dtm, TimeSpan());
    status->SetText(mine.level > 0 ? Texts::Format("vip.running", mine.level, Clock(left)) : Texts::Get("vip.none"));
}

void VipInfoPanel::Refresh()
{
    ClearCopies(card);
    for (const Level& level : VipController::Instance().levels) {
        // Level 0 means no VIP, so it gets no card.
        if (level.id > 0)
            AddCard(level);
    }
}

void VipInfoPanel::AddCard(const Level& level)
{
    const int mine = VipController::Instance().myData.level;
    const Ref<SceneObject> copy = AddCopy(card, fmt::format("Vip{}", level.id));
    const auto label = [&](std::string_view path) { return copy->FindChild(path)->Get<Label>(); };

    // The player's own level is tested first: with level 4 running, card 4 is green, card 5 gold
    // and card 3 purple.
    copy->Get<Sprite>()->SetSprite(level.id == mine ? "card_green" : level.id > 3 ? "card_gold" : "card_purple");
    label("Name")->SetText(Texts::Format("vip.level", level.id));
    // Only whole days above one are shown as days: 48 gives 2 days, while 24 and 36 stay in hours.
    label("Duration")
        ->SetText(level.duration > 24 && level.duration % 24 == 0 ? Texts::Format("vip.days", level.duration / 24)
                                                                  : Texts::Format("vip.hours", level.duration));
    label("List/Bonuses")->SetText(BonusLines(level));
    ShowPrice(*label("Take/Label"), Price::GetPrice(level.price, Currency::VipPoints));
    const Ref<Button> take = copy->FindChild("Take")->Get<Button>();
    // Mirrors the rule of BuyLevel: the running level can be extended, a lower one is refused.
    // Without VIP every card can be taken.
    take->SetInteractable(level.id >= mine);
    take->onClick.Add(this, [this, id = level.id] { Take(id); });
}

void VipInfoPanel::Take(int id)
{
    // The window that opens also takes the second half of a double click.
    if (VipController::Instance().BuyLevel(id))
        PrizeManager::Show(
            {.type = PrizeType::NONE, .forcedTexture = "Prizes/VIP_POINT"}, Texts::Format("vip.level", id));
}

} // namespace VipSystem
