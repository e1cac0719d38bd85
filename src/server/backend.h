#pragma once

#include "server/api/entities.h"
#include "server/api/main_api.h"
#include "server/api/sessions.h"
#include "server/files/news_desk.h"
#include "server/files/served_files.h"
#include "server/web/mishaps.h"
#include "server/web/web_listener.h"

namespace server {

/// Everything behind the TCP port, without the sockets. For one thread at a time.
class Backend final : public WebHandler {
public:
    explicit Backend(const std::string& databaseFile) : database(databaseFile) {}

    WebAnswer OnCall(const WebCall& call) override;
    void OnSocketMessage(SocketPeer& peer, const std::string& bytes) override;
    void OnSocketClosed(SocketPeer& peer) override;

    Database database;
    Clock clock;
    Accounts accounts{database, clock};
    ServedFiles files;
    NewsDesk news{database};
    Entities entities{database, accounts};
    MainApi mainApi{database, accounts, news};
    Sessions sessions{accounts};
    Mishaps mishaps;

private:
    WebAnswer AnswerEntity(const WebCall& call);
    WebAnswer AnswerAction(const WebCall& call);
    WebAnswer AnswerFile(const WebCall& call);
    Message Decipher(const WebCall& call);
    WebAnswer Transact(const std::function<Message()>& answer);
    WebAnswer Attempt(const std::string& name, const std::function<WebAnswer()>& answer);

    bool warnedOfCipherKey = false;
};

} // namespace server
