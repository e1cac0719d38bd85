#pragma once

#include "server/api/new_account_pace.h"
#include "server/store/accounts.h"

#include <variant>

class WebForm;

namespace server {

class NewsDesk;

/// What a form login needs done with its password. It needs no database, and so may run on any thread between
/// `MainApi::StartFormLogin` and `MainApi::FinishFormLogin`.
struct PasswordCheck {
    bool isRegistration = false;
    std::string login;
    std::string password;
    std::string hash; ///< The stored one when entering; the new one once a registration's check has run.
    std::string outerId; ///< The stored one when entering.
    bool matches = false;
    std::string failure; ///< Why it could not be done.

    /// Slow on purpose. Never throws.
    void Run();
};

/// The actions under "api/".
class MainApi {
public:
    MainApi(Database& database, Accounts& accounts, NewsDesk& news, NewAccountPace& newAccounts)
        : database(database), accounts(accounts), news(news), newAccounts(newAccounts)
    {
    }

    /// `action` is the path after "api/", `host` how the client reached the server, `client` its address, whose
    /// registrations count among its new accounts. Throws a `Refusal`; the caller adds "error" to any other answer.
    /// The form logins ("FLogin/...") go through the two steps below instead.
    Message Answer(std::string_view action, const WebForm& form, const std::string& host, const std::string& client);

    /// Either the answer at once, or the password check to run before `FinishFormLogin`. Throws a `Refusal`.
    std::variant<Message, PasswordCheck> StartFormLogin(
        const Message& request, bool isRegistration, const std::string& client);
    Message FinishFormLogin(const PasswordCheck& check);

    /// Applies a `FriendshipAct` number to both users' lists.
    void ChangeFriendship(UserId user, UserId other, int64_t act);

private:
    Message LogIn(const Message& request);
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
