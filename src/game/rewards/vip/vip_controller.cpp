/*
 * Keeps the player's VIP status: it loads the level table and the stored state, answers questions
 * about bonuses, and starts, extends or ends a level. After loading, buying, setting and expiry
 * all pass through Begin, which stores the status, renews the timer and then tells the displays.
 * The timer calls ResetVip, which leads back into Begin with level 0. ReadStored has to run first,
 * because FindLevel searches the table that it fills.
 */
#include "game/rewards/vip/vip_controller.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/content.h"
#include "game/player_data/exchange_w_db.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/notifications/notification_controller.h"
#include "game/shop/shop_purchase_manager.h"
#include "platform/base/enum_names.h"
#include "platform/base/math.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace VipSystem {
namespace {

// One list serves both loading and sending, so the two cannot drift apart.
std::vector<std::string> FieldNames()
{
    return {content::FIELD_VIP_LEVEL, content::FIELD_VIP_POINTS, content::VipTimer};
}

Level ReadLevel(const GameRecord& record)
{
    Level level{.id = record.GetInt("ID"), .duration = record.GetInt("Hours"), .price = record.GetInt("Price")};
    for (const auto& [name, value] : record.fields) {
        // A field whose name matches a Bonus::Type becomes a bonus and other names are passed
        // over, so a new bonus in the data needs just an enumerator of the same name.
        if (const std::optional<Bonus::Type> type = EnumFromName<Bonus::Type>(name))
            level.bonuses.push_back({*type, record.GetInt(name)});
    }
    std::ranges::sort(level.bonuses, {}, &Bonus::type);
    return level;
}

} // namespace

int Level::ValueOf(Bonus::Type type) const
{
    const auto found = std::ranges::find(bonuses, type, &Bonus::type);
    return found == bonuses.end() ? 0 : found->value;
}

// The pointer leads into `levels` and is valid until ReadStored fills the table again, so it
// should not be kept.
const Level* VipController::FindLevel(int id) const
{
    const auto found = std::ranges::find(levels, id, &Level::id);
    return found == levels.end() ? nullptr : &*found;
}

int VipController::GetBonusIntValue(Bonus::Type ofType, int onVipLevel) const
{
    // A negative level stands for the player's own.
    const Level* level = FindLevel(onVipLevel < 0 ? myData.level : onVipLevel);
    return level ? level->ValueOf(ofType) : 0;
}

int VipController::GetMatesBonus(const std::vector<VirtualPlayerPtr>& players, const VirtualPlayerPtr& player,
    Bonus::Type bonusType, VirtualPlayerPtr* mate) const
{
    VirtualPlayerPtr best;
    if (player && players.size() > 1 && !ModeController::isDeathMode && !ModeController::isBattleRoyale) {
        for (const VirtualPlayerPtr& other : players) {
            // Strictly greater, so of equal mates the first one wins: with levels 1, 3 and 3 it is
            // the earlier 3.
            if (other->Id != player->Id && other->Team == player->Team && (!best || other->Vip > best->Vip))
                best = other;
        }
    }
    // Written in every case, so the caller gets null when no mate counts.
    if (mate)
        *mate = best;
    // The lower bound of 0 matters: a negative level would make GetBonusIntValue answer with the
    // local player's own bonus.
    return best ? GetBonusIntValue(bonusType, std::max(best->Vip, 0)) : 0;
}

int VipController::GetVipPointsReward(MatchResult matchResult) const
{
    const bool earned = ModeController::isOnline && !ModeController::isBattleRoyale && matchResult != MatchResult::Lose;
    return earned ? PropManager::GetConfigInt("VipPointsReward") : 0;
}

void VipController::AddPoints(int count, bool saveData, CurrencyLogCategory logCategory)
{
    Currency& points = Currency::VipPoints;
    // The sum stops at the limit instead of overflowing.
    if (count != 0)
        points.SetUserBalance(Currency::SaturatingAdd(points.GetUserBalance(), count));
    // The displays hear of the points once the new status is stored.
    if (count > 0 && saveData) {
        // SaveMyData reads the points back from the currency, so the balance has to be set before
        // this.
        SaveMyData();
        Events::VipStatusUpdate();
        Events::ChangeCurrencyEvent(Price::GetPrice(count, points));
    }
    LogCurrency::Write(count, logCategory, points);
}

bool VipController::BuyLevel(int id)
{
    const Level* level = FindLevel(id);
    // Buy comes last because it takes the payment: an unknown level or one below the current is
    // turned down before anything is spent. The current level passes, as a renewal.
    if (!level || id < myData.level
        || !ShopPurchaseManager::Buy(
            Price::GetPrice(level->price, Currency::VipPoints), CurrencyLogCategory::VIP_POINT, {}, ItemType::VIP))
        return false;
    // Logged before Begin overwrites `myData.level`, which is reported here as the old level. A
    // renewal counts as "VipGet", like a first purchase.
    if (myData.level > 0 && id > myData.level)
        AnalyticsManager::EventVip("VipUpgrade", myData.level, id, level->price);
    else
        AnalyticsManager::EventVip("VipGet", id, -1, level->price);
    // A renewal adds to the time left: with 10 hours remaining, a 24-hour level ends 34 hours from
    // now. A different level starts from now, and the rest of the old one is not carried over. The
    // maximum covers an end date that has already passed.
    Begin(*level, id == myData.level ? std::max(myData.dateEnd, GetServerDateTime::dtm) : GetServerDateTime::dtm);
    return true;
}

void VipController::SetLevel(int id)
{
    if (id == 0)
        ResetVip();
    else if (const Level* level = FindLevel(id))
        Begin(*level, GetServerDateTime::dtm);
}

void VipController::ResetVip()
{
    // Without a level 0 in the table an empty Level takes its place, so the reset always goes
    // through.
    Begin(FindLevel(0) ? *FindLevel(0) : Level(), GetServerDateTime::dtm);
    AnalyticsManager::EventVip("VipClose", 0, 0, -1);
}

void VipController::Begin(const Level& level, DateTime from)
{
    myLevel = level;
    myData.level = level.id;
    myData.dateEnd = from.AddHours(level.duration);
    // Level and end date must both be set by now, since the save and the timer read them. The
    // event comes last so that listeners find the finished state.
    SaveMyData();
    CheckTimeCounters();
    Events::VipStatusUpdate();
}

Routine VipController::LoadMyData()
{
    co_await DataTransfer::ExchangeWDb::GetPrefsFromDbWait({}, FieldNames());
    ApplyStoredData();
}

void VipController::ReadStored()
{
    levels.clear();
    for (const std::string& key : GameData::Keys("VipLevels"))
        levels.push_back(ReadLevel(*GameData::Find(key)));
    std::ranges::sort(levels, {}, &Level::id);

    myData.level = Preferences::GetInt(content::FIELD_VIP_LEVEL);
    myData.points = Preferences::GetInt(content::FIELD_VIP_POINTS);
    myData.dateEnd = DateTime::TryParse(Preferences::GetString(content::VipTimer)).value_or(content::minDate);
    // A stored level that the table lacks leaves `myLevel` empty, and bonus queries for it give 0.
    myLevel = FindLevel(myData.level) ? *FindLevel(myData.level) : Level();
}

void VipController::ApplyStoredData()
{
    ReadStored();
    // ResetVip already handles the timer and the event through Begin, so the steps below are
    // skipped.
    if (IsVip() && DateTimeExtension::IsThisPast(myData.dateEnd))
        return ResetVip();
    CheckTimeCounters();
    Events::VipStatusUpdate();
}

void VipController::SaveMyData()
{
    // The currency balance is the authority on points, and `myData` merely takes a copy. The
    // preferences are written before the send, which is given nothing but field names.
    myData.points = Currency::VipPoints.GetUserBalance();
    Preferences::SetInt(content::FIELD_VIP_LEVEL, myData.level);
    Preferences::SetInt(content::FIELD_VIP_POINTS, myData.points);
    Preferences::SetString(content::VipTimer, myData.dateEnd.ToString());
    DataTransfer::ExchangeWDb::SendPrefsUserToDB(FieldNames());
}

void VipController::CheckTimeCounters()
{
    // Removing the counter keeps an earlier expiry from firing once the status has ended.
    if (!IsVip())
        return DateManager::Instance()->RemoveTimeCounter(TimeCounterType::VipEnd);
    DateManager::Instance()->SetTimeCounter(TimeCounterType::VipEnd, myData.dateEnd, {this, &VipController::ResetVip});
    Remind();
}

void VipController::Remind()
{
    using namespace NotificationController;
    // Measured against server time, like the end date. With 30 hours left, or 108000 seconds, the
    // hour reminder gets a delay of 104400 seconds and the day reminder one of 21600.
    const double secondsLeft = (myData.dateEnd - GetServerDateTime::dtm).TotalSeconds();
    SendNotification(NotificationType::VipHourLost, Texts::Get("1221"), Texts::Get("1222"), secondsLeft - 3600);
    SendNotification(NotificationType::VipDayLost, Texts::Get("1219"), Texts::Get("1220"), secondsLeft - 86400);
}

} // namespace VipSystem
