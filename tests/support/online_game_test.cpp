/*
 * Runs a GameServer on a loopback port within the test and signs in to it through the game's own
 * API calls. The constructor points the web and session hosts at the server's port before it signs
 * in. Finish drives each routine by stepping the world, and sign-in and CacheMap both go through
 * it.
 */
#include "support/online_game_test.h"

#include "game/core/time/date_manager.h"
#include "game/data_layer/api/account_api.h"
#include "game/data_layer/api/match_api.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/player_data/transfer_controller.h"
#include "platform/base/text.h"
#include "server/game_server.h"

namespace {

namespace Settings = Transport::Settings;

// Signs in twice: the id from the legacy account is what the main authorization is asked with, and
// the token kept is the main one's.
Routine SignIn()
{
    const auto legacy = DAL::Gorvash::Legacy::AccountAPI::Authorization();
    co_await legacy;
    Settings::Go::SetMyUserId(legacy.Data()->Id);
    const auto main = DAL::Common::AccountAPI::AuthorizationForce(legacy.Data()->Id);
    co_await main;
    Settings::SetMyUserId(main.Data()->user_id);
    Settings::MyToken = main.Data()->token;
}

// A failed call leaves `id` untouched, so CacheMap then gives 0. The caller's variable must
// outlive the routine, as it is held by reference.
Routine Cache(std::string packed, std::int64_t& id)
{
    const auto call = DAL::Gorvash::MapCacheAPI::Save(packed);
    co_await call;
    if (call.Succeeded())
        id = call.Data()->MapId;
}

} // namespace

OnlineGameTest::OnlineGameTest() : server(std::make_unique<GameServer>(serverFolder.Path(), "127.0.0.1", 0))
{
    using namespace Tessarin::Common;
    DataTransfer::TransferController::Install();
    const std::string host = FormatText("://127.0.0.1:{0}/", server->Port());
    Settings::SetWebHost("http" + host);
    Settings::Go::SetWebHost("http" + host);
    Settings::SetSessionServerHost("ws" + host + "session");
    Settings::SetAccountId("test-account");
    Settings::SetDeviceId("test-device");
    Settings::SetMyPlatform(Platform::SorvaniID);
    Settings::SetMyStore(Store::Sorvani);
    Settings::SetMyLanguage(Language::English);
    Finish(SignIn());
}

// The session closes while the server still runs, since members are destroyed after this body.
OnlineGameTest::~OnlineGameTest() { CloseSession(); }

std::string OnlineGameTest::Server(const std::string& command)
{
    std::vector<std::string> lines = SplitNonEmpty(server->Command(command), '\n');
    // The last line is the verdict and is not part of the result: "3", "ok" gives "3".
    if (lines.back() != "ok")
        throw std::runtime_error(command + ": " + lines.back());
    lines.pop_back();
    return Join(lines, "\n");
}

void OnlineGameTest::Finish(Routine routine)
{
    // Long enough for a few requests to use up all their attempts.
    constexpr float maxSeconds = 900;
    const RoutineHandle running = DateManager::Instance()->Run(std::move(routine));
    EXPECT_TRUE(RunUntil([&] { return running.IsDone(); }, maxSeconds));
}

std::int64_t OnlineGameTest::CacheMap(const std::string& packed)
{
    std::int64_t id = 0;
    Finish(Cache(packed, id));
    return id;
}

void OnlineGameTest::WaitUntilSent()
{
    EXPECT_TRUE(RunUntil([] { return DataTransfer::TransferController::Instance().IsIdle(); }));
    Step();
}
