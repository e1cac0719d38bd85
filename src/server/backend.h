#pragma once

#include "server/api/entities.h"
#include "server/api/main_api.h"
#include "server/api/sessions.h"
#include "server/files/news_desk.h"
#include "server/files/served_files.h"
#include "server/web/mishaps.h"
#include "server/web/request_log.h"
#include "server/web/web_listener.h"

namespace server {

/// Everything behind the TCP port, without the sockets. For one thread at a time.
class Backend final : public WebHandler {
public:
    /// `requestLogFile` receives a line for each HTTP request.
    Backend(const std::string& databaseFile, const std::string& requestLogFile)
        : database(databaseFile), requestLog(requestLogFile)
    {
    }

    WebAnswer OnCall(const WebCall& call) override;
    void OnSocketMessage(SocketPeer& peer, const std::string& bytes) override;
    void OnSocketClosed(SocketPeer& peer) override;

    Database database;
    Clock clock;
    Accounts accounts{database, clock};
    ServedFiles files;
    NewsDesk news{database};
    /// A form login's registration counts as an account of its own.
    NewAccountPace newAccounts;
    Entities entities{database, accounts, newAccounts};
    MainApi mainApi{database, accounts, news, newAccounts};
    Sessions sessions{accounts};
    Mishaps mishaps;

private:
    WebAnswer Answer(const WebCall& call);
    /// The request as the request log shows it, without secrets.
    std::string Describe(const WebCall& call);
    std::string DescribeForm(const WebForm& form);
    WebAnswer AnswerEntity(const WebCall& call);
    WebAnswer AnswerAction(const WebCall& call);
    WebAnswer AnswerFormLogin(const WebForm& form, bool isRegistration, const std::string& client);
    WebAnswer AnswerFile(const WebCall& call);
    Message Decipher(const WebCall& call);
    WebAnswer Transact(const std::function<Message()>& answer);
    WebAnswer Attempt(const std::string& name, const std::function<WebAnswer()>& answer);
    /// A failure is answered with 500, which makes the client send the request again.
    WebAnswer Guarded(const std::function<WebAnswer()>& answer);

    RequestLog requestLog;
    bool warnedOfCipherKey = false;
};

} // namespace server
