#pragma once

#include "server/api/new_account_pace.h"
#include "server/store/accounts.h"

class WebForm;

namespace server {

class NewsDesk;

/// The actions under "api/".
class MainApi {
public:
    MainApi(Database& database, Accounts& accounts, NewsDesk& news, NewAccountPace& newAccounts)
        : database(database), accounts(accounts), news(news), newAccounts(newAccounts)
    {
    }

    /// `action` is the path after "api/", `host` how the client reached the server, `client` its address, whose
    /// registrations count among its new accounts. Throws a `Refusal`; the caller adds "error" to any other answer.
    Message Answer(std::string_view action, const WebForm& form, const std::string& host, const std::string& client);

    /// Applies a `FriendshipAct` number to both users' lists.
    void ChangeFriendship(UserId user, UserId other, int64_t act);

private:
    Message LogIn(const Message& request);
    Message AnswerFormLogin(const Message& request, bool isRegistration, const std::string& client);
    Message FriendList(UserId user);
    Message CacheMap(UserId user, const Message& request);
    void ClearCachedMap(UserId user, int64_t id);
    Message CachedMap(int64_t id);

    Database& database;
    Accounts& accounts;
    NewsDesk& news;
    NewAccountPace& newAccounts;
};

} // namespace server
