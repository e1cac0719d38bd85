#pragma once

#include "platform/base/json.h"
#include "support/game_test.h"
#include "support/temporary_folder.h"

class GameServer;

/// A `GameTest` that is signed in, with a new account, at a server of its own.
class OnlineGameTest : public GameTest {
protected:
    OnlineGameTest();
    ~OnlineGameTest() override;

    /// Runs an operator command (docs/server.md), in which the account is `last`, and gives its output. Throws when the
    /// server refuses it.
    std::string Server(const std::string& command);
    Json ServerJson(const std::string& command) { return Json::ParseOrNull(Server(command)); }

    /// Runs the routine to its end, or fails the test.
    void Finish(Routine routine);
    /// Stores the packed text in the server's map cache, as the creator of a room does, and gives its id.
    std::int64_t CacheMap(const std::string& packed);
    /// Steps until the transfer worker has tried everything that is queued.
    void WaitUntilSent();

private:
    TemporaryFolder serverFolder;
    std::unique_ptr<GameServer> server;
};
