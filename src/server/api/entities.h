#pragma once

#include "server/api/new_account_pace.h"
#include "server/store/accounts.h"

namespace server {

/// The entity protocol, in clear: the login, the user fields and the features' records.
class Entities {
public:
    Entities(Database& database, Accounts& accounts, NewAccountPace& newAccounts)
        : database(database), accounts(accounts), newAccounts(newAccounts)
    {
    }

    /// Throws a `Refusal`. Answering the same request twice does no harm. `client` is the address of the client that
    /// sent it, whose new accounts are paced; the operator's requests name none.
    Message Answer(const Message& request, const std::string& client = "");

    /// The name under which a record is stored, given the entity that reads or writes it; empty for any other.
    static std::string RecordName(std::string_view entity);

    /// Makes the login report a new account as one that existed, so that the game offers to recover it.
    bool newAccountsAreKnown = false;

private:
    Message LogIn(const Message& request, const std::string& client);
    Message Relink(const Message& request);
    Message GetUsers(const Message& request);
    Message SetUser(UserId sender, const Message& request);
    Message FriendInfo(const Message& request);
    Message SaveMap(UserId sender, const Message& request);
    Message LoadMap(UserId sender, const Message& request);
    Message VoteForMap(UserId sender, const Message& request);
    Message StartMission(UserId sender, const Message& request);
    Message AnswerForRecord(UserId sender, const std::string& entity, const Message& request);
    UserId Sender(const Message& request, const char* member);
    static std::vector<UserId> DistinctUsers(const Message& ids);

    Database& database;
    Accounts& accounts;
    NewAccountPace& newAccounts;
};

} // namespace server
