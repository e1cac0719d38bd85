#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace Tessarin::Gorvash::Legacy {
struct AuthorizationLegacyResponse;
}

/// Moves user fields between the preferences and the server.
namespace DataTransfer::ExchangeWDb {

/// The legacy login's answer; null before it.
inline std::shared_ptr<const Tessarin::Gorvash::Legacy::AuthorizationLegacyResponse> AuthResponse;

/// Call after changing these fields in the preferences. Fields that wait in the retry store go with them.
void SendPrefsUserToDB(const std::vector<std::string>& aUserFields);
inline void SendPrefsUserToDB(std::initializer_list<std::string> aUserFields)
{
    SendPrefsUserToDB(std::vector<std::string>(aUserFields));
}
/// With `postpone` the fields wait in the retry store for the next send or start, as they do before the login.
void SendPrefsUserToDB(bool postpone, const std::vector<std::string>& aUserFields);
/// Sends the whole account.
void SendPrefsUserToDB();

/// Sends all that waits in the retry store, and ends when the queue is empty. Gives up after a few attempts. With
/// `keepOrder`, field names whose send fails again wait in the order in which they waited; else they are sent as the
/// start sends them, and a failure puts them back from the last to the first.
Routine SendPostponed(bool keepOrder = false);

/// Loads all of the player's data, after `SendPostponed`. One of the callbacks runs at the end: `failed` when the
/// account could not be downloaded and the preferences hold none either, so that the game must not be opened.
Routine InitData(Callback<> done = {}, Callback<> failed = {});

/// These download fields into the preferences. When no user comes back they write nothing.
Routine DownLoadFieldData();
Routine GetPrefsFromDbWait(Callback<> done, std::vector<std::string> fields);

std::string GetRequestAllFieds();

} // namespace DataTransfer::ExchangeWDb

/// Sends the loadout when its scene starts, if that has been changed.
class FastSyncParams final : public Component {
public:
    void OnStart() override;
};
