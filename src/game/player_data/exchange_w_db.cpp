/*
 * Sends named user fields from the preferences to the server and writes downloaded ones back.
 * Before the login, or on request, a send only leaves its names in the retry store; a later send
 * picks them up. SendPostponed empties that store in a few rounds.
 */
#include "game/player_data/exchange_w_db.h"

#include "game/player_data/items/weapon_data.h"
#include "game/player_data/postpone_controller.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"

#include <algorithm>
#include <ranges>

namespace DataTransfer::ExchangeWDb {

using Postpone::PostponeController;
using SynchronizationDb::Field;

void SendPrefsUserToDB(const std::vector<std::string>& aUserFields) { SendPrefsUserToDB(false, aUserFields); }
void SendPrefsUserToDB() { SendPrefsUserToDB(false, Field::GetAllFieldsNamesForWrite()); }

void SendPrefsUserToDB(bool postpone, const std::vector<std::string>& aUserFields)
{
    // Without a user id there is no account to send to, so only the names are kept.
    if (postpone || !Transport::Settings::Go::HasMyUserId())
        return PostponeController::AddToFieldToSync(aUserFields);

    // Requested names come first, then waiting ones not yet listed: Coins with Coins and Skin
    // waiting gives Coins, Skin. The values are read from the preferences at this moment, not when
    // a name began to wait.
    std::vector<std::string> names = aUserFields;
    if (PostponeController::NeedFieldUpdate()) {
        for (const std::string& name : PostponeController::GetFieldsToSync()) {
            if (std::ranges::count(names, name) == 0)
                names.push_back(name);
        }
    }
    User::SetUserToDb(User::GetUserFromPrefs(User::GetCurrentUserId(), names));
}

namespace {

/// The worker hands a failed task's names to the retry store from the last to the first, so these go from the last to
/// the first as well: should the send fail again, the names wait in the order in which they waited.
void ResendWaitingFields()
{
    std::vector<std::string> names;
    // A, B, C waiting are sent as C, B, A, and a failure hands them back as A, B, C.
    for (const std::string& name : std::views::reverse(PostponeController::GetFieldsToSync())) {
        if (std::ranges::count(names, name) == 0)
            names.push_back(name);
    }
    User::SetUserToDb(User::GetUserFromPrefs(User::GetCurrentUserId(), names));
}

} // namespace

Routine SendPostponed(bool keepOrder)
{
    constexpr int attempts = 3;
    TransferController& transfer = TransferController::Instance();
    for (int attempt = 1;; ++attempt) {
        // The empty list adds nothing of its own, so just the waiting names go.
        if (PostponeController::NeedFieldUpdate())
            keepOrder ? ResendWaitingFields() : SendPrefsUserToDB(false, {});
        transfer.ResendDirectLines();
        // Whether anything failed shows in the retry store only once the queue has run dry, so the
        // check below must follow this wait.
        co_await Until([&] { return transfer.IsIdle(); });
        // Three rounds have at most two pauses, as the last ends without one.
        if (attempt == attempts
            || (!PostponeController::NeedFieldUpdate() && !PostponeController::NeedDirectLineUpdate()))
            co_return;
        co_await RealSeconds(TransferController::DEFAULT_TIMEOUT);
    }
}

Routine DownLoadFieldData() { return GetPrefsFromDbWait({}, Field::GetAllFieldsNamesForRead()); }

// Takes the names by value, since the routine may still run when the caller's list is gone.
Routine GetPrefsFromDbWait(Callback<> done, std::vector<std::string> fields)
{
    const auto store = [](const User* user) {
        if (user)
            User::SetUserToPrefs(*user);
    };
    co_await User::GetUserFromDbWait({Tracked::Process(), store}, User::GetCurrentUserId(), fields);
    // Runs even when no user came back, so it is no sign of success.
    done();
}

std::string GetRequestAllFieds()
{
    return User::GetFieldsRequestString({User::GetCurrentUserId()}, Field::GetAllFieldsNamesForRead());
}

} // namespace DataTransfer::ExchangeWDb

void FastSyncParams::OnStart()
{
    if (WeaponData::IsWaitUpdate)
        DataTransfer::ExchangeWDb::SendPrefsUserToDB({WeaponData::FIELD_NAME});
}
