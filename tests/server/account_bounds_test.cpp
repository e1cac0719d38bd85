/*
 * Checks the bounds that the server sets for one address and one account: how fast accounts are
 * made, how many bytes one holds, how many friends and invitations it has, and how many logins
 * lead to it. Requests go to the running server, while bulk rows are written straight into its
 * file, server.db, through short-lived connections of the tests' own. Two tests stop the server,
 * take the file back to an earlier state and check that opening it again makes up what is missing.
 */
#include "served_test.h"
#include "support/raw_socket.h"

#include "server/api/new_account_pace.h"
#include "server/store/accounts.h"
#include "server/store/database.h"

#include <fmt/core.h>

using namespace testing;

namespace {

// Sends its requests over raw sockets, because a test has to choose the address that it comes
// from: to the server, different loopback addresses are different clients.
class AccountBounds : public ServedTest {
protected:
    /// The body of the answer to a form post from 127.0.0.`from`.
    std::string PostFrom(int from, const std::string& path, const WebForm& form) const
    {
        const std::string body = form.Encode();
        const RawSocket client = RawSocket::Connect(port, from);
        // `Connection: close` has the server close the connection after its answer, which marks
        // where the answer ends.
        client.Send("POST /" + path
            + " HTTP/1.1\r\nHost: a\r\nConnection: close\r\nContent-Type: "
              "application/x-www-form-urlencoded\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n\r\n" + body);
        const std::string answer = client.Receive();
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 200"));
        // The body starts behind the blank line that ends the headers; 4 is the length of that
        // separator.
        return answer.substr(answer.find("\r\n\r\n") + 4);
    }

    JsonValue EntityFrom(int from, const JsonValue& request) const
    {
        // The request travels as encrypted JSON in one form field, and the answer is decrypted in
        // the same way. Form logins below send and receive plain JSON.
        const WebForm form{{"data", Transport::CryptRC4::Encrypt(request.dump())}};
        return JsonValue::parse(Transport::CryptRC4::Decrypt(PostFrom(from, "", form)));
    }

    JsonValue FormLoginFrom(int from, const std::string& action, const std::string& login) const
    {
        // One password serves for every login, so that a login registered from one address can be
        // entered from another.
        const JsonValue data = {{"Login", login}, {"Password", "open sesame"}};
        return JsonValue::parse(PostFrom(from, "api/FLogin/" + action, {{"data", data.dump()}, {"token", ""}}));
    }

    JsonValue AuthFrom(int from, const std::string& outerId) const
    {
        return EntityFrom(from, {{"entity", "Auth"}, {"sender", 0}, {"outerId", outerId}});
    }
};

} // namespace

TEST(NewAccountPace, GivesANumberAtOnceAndThenOneAnInterval)
{
    using server::NewAccountPace;
    NewAccountPace pace;
    const NewAccountPace::Time start;
    for (int account = 0; account < NewAccountPace::accountsAtOnce; ++account)
        ASSERT_TRUE(pace.Take("10.0.0.1", start)) << account;
    EXPECT_FALSE(pace.Take("10.0.0.1", start));
    EXPECT_TRUE(pace.Take("10.0.0.2", start)) << "another address";

    // Follows the burst that used everything up at `start`. Half an interval is too little, and
    // being refused there does not restart the wait, since the full interval still gives one. That
    // one is spent at once, so by three intervals two more have come due and the third try fails.
    const std::pair<NewAccountPace::Time, bool> later[] = {
        {start + NewAccountPace::interval / 2, false},
        {start + NewAccountPace::interval, true},
        {start + NewAccountPace::interval, false},
        {start + NewAccountPace::interval * 3, true},
        {start + NewAccountPace::interval * 3, true},
        {start + NewAccountPace::interval * 3, false},
    };
    for (const auto& [time, taken] : later)
        EXPECT_EQ(pace.Take("10.0.0.1", time), taken) << (time - start).count();

    // Everything was spent at three intervals, so `accountsAtOnce` intervals later exactly that
    // many are due again, and not one more.
    const NewAccountPace::Time rested = start + NewAccountPace::interval * (NewAccountPace::accountsAtOnce + 3);
    for (int account = 0; account < NewAccountPace::accountsAtOnce; ++account)
        ASSERT_TRUE(pace.Take("10.0.0.1", rested)) << account;
    EXPECT_FALSE(pace.Take("10.0.0.1", rested));
}

TEST_F(AccountBounds, OneAddressMakesAccountsOnlySoFastAndTheirPlayersGoOnLoggingIn)
{
    // Ids are handed out from 1 in order of creation, so each new account's id equals the counter.
    for (int account = 1; account <= server::NewAccountPace::accountsAtOnce; ++account)
        ASSERT_EQ(AuthFrom(2, "bot " + std::to_string(account))["Id"], account);
    const JsonValue refused = AuthFrom(2, "one bot too many");
    EXPECT_EQ(refused["error"], 130);
    EXPECT_EQ(refused["descr"], "this address has made too many accounts of late");

    EXPECT_EQ(FormLoginFrom(2, "Registration", "botmaker")["error"], 130) << "a form login makes an account";
    EXPECT_EQ(AuthFrom(2, "bot 1")["Id"], 1) << "a known account is no new one";
    EXPECT_EQ(FormLoginFrom(3, "Registration", "neighbour")["State"], 7);
    // Address 2 may make nothing new at this moment, but entering a login that exists is not
    // counted.
    EXPECT_EQ(FormLoginFrom(2, "Enter", "neighbour")["State"], 7);
    // The form registration of `neighbour` and the refused tries have taken no id, so this account
    // follows directly on the first burst, and the operator's account comes next.
    EXPECT_EQ(AuthFrom(3, "a player next door")["Id"], server::NewAccountPace::accountsAtOnce + 1);
    EXPECT_EQ(Operate("account console"), std::to_string(server::NewAccountPace::accountsAtOnce + 2));
}

TEST_F(AccountBounds, OneAccountHoldsAtMostEightMegabytesOfFieldsRecordsAndMaps)
{
    Auth("builder");
    Auth("neighbour");
    // What the account holds, as the server counts it and as it is.
    const auto stored = [&](int user = 1) {
        server::Database file(folder.Path() + "/server.db");
        const auto counted = file.Number("SELECT bytes FROM storedBytes WHERE user = ?", {user});
        const auto held = file.Number("SELECT sum(length(CAST(value AS BLOB))) FROM (SELECT value FROM fields WHERE"
                                      " user = ?1 UNION ALL SELECT value FROM records WHERE user = ?1 UNION ALL SELECT"
                                      " value FROM maps WHERE user = ?1)",
            {user});
        EXPECT_EQ(counted, held);
        return counted.value_or(-1);
    };
    // Rows as the server's own requests would write them, without the time that a request of each takes.
    const auto write = [&](const char* sql) { server::Database(folder.Path() + "/server.db").Run(sql); };

    // Eight slots of maps as large as the editor makes them are kept.
    std::string blocks;
    for (int block = 0; blocks.size() < 547'000; ++block)
        blocks += fmt::format(R"({{"t":{},"x":{},"y":{},"z":{}}},)", block % 40, block % 90, block % 30, block % 70);
    // Each block ends in a comma, so an empty object closes the array and keeps the JSON valid.
    const std::string largestMap = R"({"name":"Den","blocks":[)" + blocks + "{}]}";
    ASSERT_EQ(Entity(1, "DemandMapSet", {{"id", 1}, {"active", 1}, {"data", largestMap}})["error"], 0);
    // Copies slot 1 into slots 2 to 7. The eighth goes through the server again, to show that a
    // request still passes with seven slots filled.
    write("INSERT INTO maps (user, slot, value) SELECT 1, column1, (SELECT value FROM maps WHERE slot = 1) FROM"
          " (VALUES (2), (3), (4), (5), (6), (7))");
    ASSERT_EQ(Entity(1, "DemandMapSet", {{"id", 8}, {"active", 1}, {"data", largestMap}})["error"], 0);
    EXPECT_GT(stored(), 8 * 547'000);

    // Beyond the bound a write is refused and stores nothing.
    const int64_t room = server::Accounts::maxStoredBytes - stored();
    // The filler with its two quotes is 149,998 bytes short of the room left. Below, 200,000 bytes
    // therefore do not fit, while 100,000 do.
    write(
        fmt::format("INSERT INTO records VALUES (1, 'GetOffers', '\"{}\"')", std::string(room - 150'000, 'o')).c_str());
    const int64_t full = stored();
    const JsonValue refused = Entity(1, "SetBR", {{"data", std::string(200'000, 'x')}});
    EXPECT_EQ(refused["error"], 10);
    EXPECT_EQ(refused["descr"], "the account would hold more than the server keeps of one");
    EXPECT_EQ(Entity(1, "GetBR"), JsonValue::object());
    // A replacement counts only by its difference from the old map. Counted in full, these 547,000
    // bytes would not fit into what is left.
    EXPECT_EQ(Entity(1, "DemandMapSet", {{"id", 8}, {"active", 1}, {"data", largestMap + " "}})["error"], 0);
    EXPECT_EQ(stored(), full) << "a slot replaced in place";
    // Twice the blocks make the slot grow by about 547,000 bytes, so replacing is refused as well
    // when the difference is too large.
    EXPECT_EQ(Entity(1, "DemandMapSet",
                  {{"id", 8}, {"active", 1}, {"data", R"({"blocks":[)" + blocks + blocks + "{}]}"}})["error"],
        10);
    EXPECT_EQ(Entity(1, "SetBR", {{"data", std::string(100'000, 'x')}})["error"], 0);

    // Another account's share is its own.
    write("INSERT INTO maps (user, slot, value) SELECT 2, slot, value FROM maps WHERE user = 1");
    write("INSERT INTO records SELECT 2, name, value FROM records WHERE user = 1 AND name = 'GetOffers'");
    EXPECT_EQ(Entity(2, "SetShards", {{"data", std::string(100'000, 'x')}})["error"], 0);

    // A wipe gives back all but the starting fields; the same write again takes its room once.
    Entity(1, "DemandFullClear");
    EXPECT_LT(stored(), 4096);
    for (int repeat = 0; repeat < 2; ++repeat)
        EXPECT_EQ(Entity(1, "SetBR", {{"data", std::string(200'000, 'x')}})["error"], 0) << repeat;
    // The starting fields and one record stay below this, while two records counted side by side
    // would come to 400,000.
    EXPECT_LT(stored(), 210'000);

    // A file from before the server counted is counted once at start.
    const int64_t before = stored(2);
    // The server must be down while its tables are taken away, so that its next start meets the
    // file in the earlier state.
    gameServer.reset();
    {
        server::Database file(folder.Path() + "/server.db");
        // Removes the nine triggers, from fieldAdded to mapChanged, that keep the count.
        for (const char* table : {"field", "record", "map"}) {
            for (const char* change : {"Added", "Removed", "Changed"})
                file.Run(fmt::format("DROP TRIGGER {}{}", table, change).c_str());
        }
        file.Run("DROP TABLE storedBytes");
        // The version tells the server which upgrades the file still needs; 2 makes the next start
        // build the count anew.
        file.Run("PRAGMA user_version = 2");
    }
    Restart();
    EXPECT_EQ(stored(2), before);
    // The bound holds against the rebuilt count too, not just against rows written after the
    // restart.
    EXPECT_EQ(Entity(2, "SetBR", {{"data", std::string(200'000, 'x')}})["error"], 10);
}

TEST_F(AccountBounds, AFriendsListHoldsTwoHundredFriendsAndAHundredInvitationsEachWay)
{
    // The id equals the number in the name, so below player102 is simply 102.
    for (int account = 1; account <= 203; ++account)
        ASSERT_EQ(Operate("account player" + std::to_string(account)), std::to_string(account));
    const std::string first = LogIn("player1"), second = LogIn("player2"), victim = LogIn("player102");
    // As used below, act 1 invites, 2 accepts an invitation, 3 takes one back and 5 ends a
    // friendship.
    const auto act = [&](const std::string& token, int act, int other) {
        const WebForm form{{"act", std::to_string(act)}, {"friendId", std::to_string(other)}};
        return Action("Friend/Act", token, {}, form);
    };
    // Links that players' requests made, without the time that a request of each takes.
    const auto link = [&](int from, int to, int fromState, int toState) {
        server::Database(folder.Path() + "/server.db")
            .Run(
                fmt::format("INSERT INTO friends VALUES ({0}, {1}, {2}), ({1}, {0}, {3})", from, to, fromState, toState)
                    .c_str());
    };
    const auto unlinkAll = [&] { server::Database(folder.Path() + "/server.db").Run("DELETE FROM friends"); };

    // One account that invites everyone.
    for (int other = 2; other <= 101; ++other)
        link(1, other, 1, 2);
    const JsonValue refused = act(first, 1, 102);
    EXPECT_EQ(refused["error"], 239);
    EXPECT_EQ(refused["descr"], "too many invitations are waiting");
    EXPECT_EQ(act(first, 3, 2)["error"], 0) << "taking one back makes room";
    EXPECT_EQ(act(first, 1, 102)["error"], 0);

    // One account that everyone invites: it can still invite, and answer.
    unlinkAll();
    for (int other = 103; other <= 202; ++other)
        link(other, 102, 1, 2);
    // player1 has sent none by now; it is the hundred waiting at player102 that refuse this one.
    EXPECT_EQ(act(first, 1, 102)["error"], 239);
    EXPECT_EQ(act(victim, 2, 103)["error"], 0);
    // Invitations sent are counted apart from those received, so being flooded does not keep
    // player102 from inviting.
    EXPECT_EQ(act(victim, 1, 1)["error"], 0);

    // A full friends list takes no new friend, from either side.
    unlinkAll();
    for (int other = 3; other <= 202; ++other)
        link(1, other, 3, 3);
    // An invitation may wait at a full list. Accepting it is what fails, until act 5 brings the
    // list down to 199.
    EXPECT_EQ(act(second, 1, 1)["error"], 0);
    EXPECT_EQ(act(first, 2, 2)["error"], 238);
    EXPECT_EQ(act(first, 1, 2)["error"], 238);
    EXPECT_EQ(act(second, 1, 1)["error"], 0) << "a repeat changes nothing";
    EXPECT_EQ(act(first, 5, 3)["error"], 0);
    EXPECT_EQ(act(first, 2, 2)["error"], 0);
}

TEST_F(AccountBounds, AnAccountIsReachedByItsThirtyTwoLatestDevicesAndSignIns)
{
    Auth("phone");
    for (int old = 1; old <= 40; ++old) {
        // The ids share their first 240 characters, so only comparing them whole tells them apart.
        const JsonValue relink = {{"outer_id", "phone"}, {"outer_id_old", std::string(240, 'o') + std::to_string(old)}};
        ASSERT_EQ(Entity(1, "DemandLoginRelink", relink)["error"], 0);
    }
    // What remains is `phone`, which every relink names again, and the 31 old ids from 10 to 40.
    EXPECT_EQ(server::Database(folder.Path() + "/server.db").Number("SELECT count(*) FROM logins WHERE user = 1"), 32);
    EXPECT_EQ(Auth("phone")["Id"], 1);
    EXPECT_EQ(Auth(std::string(240, 'o') + "40")["Id"], 1);
    EXPECT_EQ(Auth(std::string(240, 'o') + "10")["Id"], 1);
    // An id that no longer leads to account 1 is taken for a new device and gets an account of its
    // own.
    EXPECT_EQ(Auth(std::string(240, 'o') + "9")["Id"], 2) << "the oldest leads nowhere";
}

TEST_F(AccountBounds, APlayerOfAFileFromBeforeIsKnownByTheBattlesThatItLogged)
{
    const std::string player = LogIn("player");
    LogIn("newcomer");
    Action("GVO/Log/BattleAction", player, {{"RoomId", "1b4e28ba-2fa1-11d2-883f-0016d3cca427"}});
    gameServer.reset();
    {
        // The block closes this connection before the file is opened again below.
        server::Database file(folder.Path() + "/server.db");
        // With the table emptied and the version set back, opening the accounts has to find out
        // from the logged battles who has played. Only the first player has logged one.
        file.Run("DELETE FROM players");
        file.Run("PRAGMA user_version = 3");
    }
    server::Database file(folder.Path() + "/server.db");
    server::Clock clock;
    server::Accounts accounts(file, clock);
    EXPECT_TRUE(accounts.HasPlayed(1));
    EXPECT_FALSE(accounts.HasPlayed(2));
}
