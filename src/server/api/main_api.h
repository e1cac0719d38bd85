#pragma once

#include "server/store/accounts.h"

class WebForm;

namespace server {

class NewsDesk;

/// The actions under "api/".
class MainApi {
public:
    MainApi(Database& database, Accounts& accounts, NewsDesk& news) : database(database), accounts(accounts), news(news)
    {
    }

    /// `action` is the path after "api/", `host` how the client reached the server. Throws a `Refusal`; the
    /// caller adds "error" to any other answer.
    Message Answer(std::string_view action, const WebForm& form, const std::string& host);

    /// Applies a `FriendshipAct` number to both users' lists.
    void ChangeFriendship(UserId user, UserId other, int64_t act);

private:
    Message LogIn(const Message& request);
    Message AnswerFormLogin(const Message& request, bool isRegistration);
    Message FriendList(UserId user);
    Message CacheMap(UserId user, const Message& request);
    void ClearCachedMap(UserId user, int64_t id);
    Message CachedMap(int64_t id);

    Database& database;
    Accounts& accounts;
    NewsDesk& news;
};

} // namespace server
