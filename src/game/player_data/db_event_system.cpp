/*
 * Listens for the broadcast that ends a battle, raises the battle counts of the owned armour and
 * weapons, saves both stores and queues an event for the server. SendEvent is also open to other
 * callers. The AuthoriData methods only name the members of their records.
 */
#include "game/player_data/db_event_system.h"

#include "game/core/events.h"
#include "game/player_data/content.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "platform/base/record.h"

namespace Assets::Scripts::DataTransfer {
namespace {

void CountFinishedBattle(const std::string& command)
{
    // The broadcast carries other commands too.
    if (command != content::Finish)
        return;
    UserArmors& armors = UserArmors::Instance();
    for (const auto& piece : armors.Have())
        ++piece->equipBattleCnt;
    armors.SaveToPrefs();

    UserWeapons& weapons = UserWeapons::Instance();
    for (const auto& weapon : weapons.MyWeapons)
        ++weapon->equipBattleCnt;
    weapons.SaveToPrefs();

    DbEventSystem::SendEvent("FinishBattle");
}

} // namespace

void DbEventSystem::RegisterEvents()
{
    // Kept between calls, so that a second registration replaces the first handler; with two, a
    // battle would count twice.
    static Subscription subscription = Subscription::None;
    Events::broadcastString.Unsubscribe(subscription);
    subscription = Events::broadcastString.Subscribe(Tracked::Process(), CountFinishedBattle);
}

void DbEventSystem::SendEvent(const std::string& eventName)
{
    const int sender = ::DataTransfer::User::GetCurrentUserId();
    const Json event = Json::Object({{"entity", "Event"}, {"sender", sender}, {"Name", eventName}});
    ::DataTransfer::TransferController::Instance().EnqueueTask(event.ToString());
}

void AuthoriData::Demand::Describe(RecordFields& fields) { fields.Add("entity", entity).Add("sender", sender); }
void AuthoriData::Answer::Describe(RecordFields& fields) { fields.Add("error", error); }

void AuthoriData::DemandItem::Describe(RecordFields& fields)
{
    // Puts entity and sender beside id in one flat record, not in a nested one.
    demand.Describe(fields);
    fields.Add("id", id);
}

} // namespace Assets::Scripts::DataTransfer
