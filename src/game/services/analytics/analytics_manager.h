#pragma once

#include "game/core/game_mode.h"
#include "platform/base/json.h"
#include "platform/scene/event.h"

#include <string_view>

enum class CurrencyLogCategory;
enum class MatchResult;
enum class PrizeType : std::uint8_t;
class Currency;
struct IAP_ItemData;
struct Price;
namespace Scripts::Advertising {
enum class AdViewCategory;
}

/// An analytics back end.
class BaseAnalyticsAdapter {
public:
    virtual ~BaseAnalyticsAdapter() = default;
    virtual void Init() {}
    virtual void Event(std::string_view newEvent, const std::vector<Json::Member>& parameters) {}

    bool IsReady = false;
};

/// Logs game events and passes them to the adapters. The game itself adds none, so nothing leaves the device.
namespace AnalyticsManager {

using Parameters = std::vector<Json::Member>;

inline ::Event<> onInitialized;

/// Before `Initialization`.
void AddAdapter(std::shared_ptr<BaseAnalyticsAdapter> adapter);
/// Raises `onInitialized` once the adapters are ready.
void Initialization();
/// Once a run: counts the session and starts the play-time events.
void NewGameSession();
int GetSessionCount();
int GetMatchCount();

void Send(std::string_view newEvent, const Parameters& parameters);
inline void Event(std::string_view newEvent) { Send(newEvent, {}); }
inline void Event(std::string_view newEvent, const Json& value) { Send(newEvent, {{"VALUE", value}}); }
inline void Event(std::string_view newEvent, std::string_view parameter, const Json& value)
{
    Send(newEvent, {{std::string(parameter), value}});
}
/// Only while at most three matches are counted.
void EventFirstMatches(std::string_view newEvent, const Parameters& parameters = {});

void EventMatchStarted(GameMode mode, std::string_view map);
/// Also advances and saves the win-rate record.
void EventMatchCompleted(MatchResult result, GameMode mode, std::string_view map);
/// The event with the mode played and how the match ended.
void MatchEventHelper(std::string_view eventToFire, MatchResult Result, GameMode Mode);
void EventLevelUp(int level);
void EventNewProgress();
void EventItemUpgrade(std::string_view itemName, int itemLevel);
void EventItemGet(std::string_view itemName, CurrencyLogCategory log);
void EventItemUse(std::string_view itemName);
void EventConsumeItem(std::string_view itemId);
void EventBuyOffer(std::string_view inAppId);
void EventBuyItem(std::string_view productId, const Price& price);
/// Hooks for every logged gain and spending of a currency; no back end takes them yet, so they send nothing.
void EventAddCurrency(CurrencyLogCategory cause, int count, const Currency& typeCurrency);
void EventConsumeCurrency(CurrencyLogCategory cause, int count, const Currency& typeCurrency);
/// Also stores the date of the purchase.
void EvenBuyIAP(const IAP_ItemData& iap);
/// Throws `std::out_of_range` for a category that has no advert type, and sends nothing then.
void EventViewADS(Scripts::Advertising::AdViewCategory adsCategory);
void EventGetMarathonReward(int day, PrizeType rewardType, int rewardCount);
// A negative `adRefresh`, `upLevel` or `price` is left out.
void EventSoftTask(
    std::string_view newEvent, std::string_view name, PrizeType rewardType, int rewardCount, int adRefresh);
void EventVip(std::string_view newEvent, int vipLevel, int upLevel, int price);

} // namespace AnalyticsManager
