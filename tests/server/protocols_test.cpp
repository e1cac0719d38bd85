/*
 * Checks what clients of the server see through its three ways in: entity requests, which name
 * their sender by id, actions, which carry a token, and the session socket, which takes a token in
 * its first message. Accounts come first in a test: Auth makes one, and LogIn gives the token that
 * the later calls need. Operator commands set up states that would take long to reach, and a
 * restart on the same folder shows what was stored. The last database tests write files in an
 * older layout and check that the server brings them up to date, even when it is killed on the
 * way.
 */
#include "served_test.h"
#include "support/socket_probe.h"

#include "platform/base/date_time.h"
#include "platform/base/guid.h"
#include "server/store/database.h"

#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing;

using EntityServer = ServedTest;
using MainServer = ServedTest;

TEST_F(EntityServer, AnAccountIsMadeOnceAndStartsAgainWhenWiped)
{
    EXPECT_EQ(Auth("phone"), R"({"error":0,"Id":1,"exists":false,"Ban":0,"BanId":0,"BanTypeId":0})"_message);
    EXPECT_EQ(Auth("tablet")["Id"], 2);
    EXPECT_EQ(Auth("phone")["exists"], true);

    // Written out by hand because the order of the keys and the spaces matter here: the entity is
    // not the first key and the Id comes last.
    EntityText(
        R"({"type":"set", "entity":"User", "sender":1, "users":[ {"Level":7, "Coins":3, "Weapons":[ ], "Id":1} ]})");
    Entity(1, "SetBR", {{"data", "progress"}});
    Entity(1, "DemandMapSet", {{"id", 1}, {"active", 1}, {"data", "{}"}});
    EXPECT_EQ(Field(1, "Level"), 7);
    // The write named user 1 alone, so the other account keeps its first level.
    EXPECT_EQ(Field(2, "Level"), 1);

    // Takes the account back to what a new one has but keeps its id. The checks below cover plain
    // fields, lists, nested data, records and saved maps, all of which must start again.
    Entity(1, "DemandFullClear");
    for (const char* field : {"Level", "Skin", "TrainingState"})
        EXPECT_EQ(Field(1, field), 1);
    EXPECT_EQ(Field(1, "Coins"), 100);
    EXPECT_EQ(Field(1, "Skins"), JsonValue::array({1}));
    EXPECT_EQ(Field(1, "Weapons").size(), 3);
    EXPECT_EQ(Field(1, "WeaponData")["currentWeapons"], JsonValue({23, 14, 1}));
    EXPECT_EQ(Field(1, "VipTimer"), "2000-01-01 01:01:01");
    // The first session is dated anew, so it has to lie within the last day.
    EXPECT_GT(DateTime::Parse(Field(1, "Info")["FirstSession"].get<std::string>()), DateTime::UtcNow().AddDays(-1));
    // A record that was never set, or was cleared, reads as an empty object and not as an error.
    EXPECT_EQ(Entity(1, "GetBR"), JsonValue::object());
    EXPECT_EQ(Entity(1, "DemandMap", {{"id", 1}}), JsonValue::object());
}

TEST_F(EntityServer, ARefusalIsAnErrorCodeAndStoresNothing)
{
    Auth("phone");
    Auth("tablet");
    // Only users 1 and 2 exist, so sender 3 is unknown. The list with two users names the sender's
    // own account first and a stranger's second. The 90000 brackets are well formed and closed;
    // their depth alone gets the code that broken JSON gets, where a parser without a bound could
    // run out of stack.
    const std::pair<std::string, int> cases[] = {
        {R"({"entity":"GetBR","sender":3})", 803},
        {R"({"entity":"GetBR","sender":1.5})", 10},
        {R"({"entity":"Nonsense","sender":1})", 6005},
        {R"({"entity":"Auth","outerId":""})", 10},
        {R"({"entity":"User","type":"set","sender":1,"users":[{"Coins":5,"Id":1},{"Coins":5,"Id":2}]})", 121},
        {R"({"entity":"SetBR","sender":1,"data":")", 6002},
        {R"({"entity":"SetBR","sender":1,"data":)" + std::string(90'000, '[') + std::string(90'000, ']') + "}", 6002},
        {"", 900},
    };
    for (const auto& [request, error] : cases)
        EXPECT_EQ(EntityText(request)["error"], error) << request.substr(0, 80);
    // The refused request had a permitted change in front of the forbidden one. That the coins are
    // still 100 shows that nothing is stored before the whole list has been checked.
    EXPECT_EQ(Field(1, "Coins"), 100) << "what a new account starts with";
    EXPECT_EQ(Field(2, "Coins"), 100);
}

TEST_F(EntityServer, RecordsAreEchoedMergedOrListedAndRepeatsAreHarmless)
{
    Auth("phone");
    // One exchange: what is sent to the setter, and what the getter must answer afterwards.
    struct Step {
        const char *setter, *request, *getter, *answer;
    };
    // The order counts, since each step builds on the ones before. Suites are echoed as sent,
    // while block amounts are merged by id: after 5:3 and 6:1, sending 6:9 leaves 5 at 3. Chest
    // prizes add up until their chest is cleared, which leaves those of other chests.
    const Step steps[] = {
        {"SetSuites", R"({"Suits":[0,3],"Current":3})", "GetSuites", R"({"Suits":[0,3],"Current":3})"},
        {"SoftTask", R"({"data":"{\"a\":1}"})", "GetSoftTask", R"({"data":"{\"a\":1}"})"},
        {"NeoCraftSet", R"({"items":[]})", "DemandBlocks", R"({"Items":[]})"},
        {"NeoCraftSet", R"({"items":[{"Id":5,"Amount":3},{"Id":6,"Amount":1}]})", "DemandBlocks",
            R"({"Items":[{"id":5,"amount":3},{"id":6,"amount":1}]})"},
        {"NeoCraftSet", R"({"items":[{"Id":6,"Amount":9}]})", "DemandBlocks",
            R"({"Items":[{"id":5,"amount":3},{"id":6,"amount":9}]})"},
        {"AddChestPrize", R"({"Prize":4,"Chest":1,"Order":0})", "GetChestPrize",
            R"({"Items":[{"Prize":4,"Chest":1,"Order":0}]})"},
        {"AddChestPrize", R"({"Prize":2,"Chest":2,"Order":0})", "GetGemsMigration", "{}"},
        {"ClearChestPrize", R"({"Chest":1})", "GetChestPrize", R"({"Items":[{"Prize":2,"Chest":2,"Order":0}]})"},
    };
    for (const Step& step : steps) {
        // Sent twice, as a client does that lost the first answer; a prize that was added twice
        // must still be listed once. The sender 1.0 counts as the whole number 1, whereas 1.5 is
        // refused elsewhere.
        for (int repeat = 0; repeat < 2; ++repeat)
            EXPECT_EQ(Entity(1.0, step.setter, JsonValue::parse(step.request))["error"], 0);
        EXPECT_EQ(Entity(1, step.getter), JsonValue::parse(step.answer)) << step.setter;
    }

    EntityText(R"({"entity":"Currency","userId":1,"amount":5})");
    // The log keeps the request without its entity name, which is the kind it is looked up by.
    EXPECT_EQ(Operate("log 1 Currency"), R"({"amount":5,"userId":1})");
}

TEST_F(EntityServer, AMissionKeepsItsBestStarsAndSessionsFitAByte)
{
    Auth("phone");
    EXPECT_EQ(Entity(1, "StatQuest")["items"], JsonValue::array());
    // Puts the counter just below the top of a byte, so two starts are enough to see it turn over:
    // 254 is followed by 255, then by 1. Zero is never given out.
    Operate(R"(set-record 1 StatQuest {"lastSession":254})");
    for (const auto& [session, star] : {std::pair{255, 1}, {1, 0}}) {
        EXPECT_EQ(Entity(1, "StatQuestStart", {{"id", 7}})["outer_id"], session);
        // The first run earns star1 and star3, that is 2 stars, and the second only star1. The
        // mission keeps 2, the better result, not the later one and not the sum.
        Entity(1, "StatQuestEnd", {{"id", session}, {"star1", 1}, {"star2", 0}, {"star3", star}, {"end", 95}});
    }
    EXPECT_EQ(Entity(1, "StatQuest")["items"], R"([{"id":7,"stars":2}])"_message);
    // No session 9 was started, so there is no mission to which its stars could belong.
    EXPECT_NE(Entity(1, "StatQuestEnd", {{"id", 9}})["error"], 0);
}

TEST_F(EntityServer, ASavedMapKeepsItsIdAndIsBlockedByFivePlayers)
{
    for (int user = 1; user <= 5; ++user)
        Auth("phone" + std::to_string(user));
    // The id sent is the player's own number for the map, the same for both players. User 1 gets
    // map 1 and user 2 gets map 2, and saving again keeps 2 where a new row would have made it 3.
    for (const int user : {1, 2, 2})
        Entity(user, "DemandMapSet", {{"id", 1}, {"name", "Fort"}, {"active", 1}, {"data", R"({"idMap":0,"sky":2})"}});
    const JsonValue saved = Entity(2, "DemandMap", {{"id", 1}});
    EXPECT_EQ(saved["name"], "Fort");
    // The server writes its own id into the map's data: 0 was sent and 2 comes back, with the rest
    // unchanged.
    EXPECT_EQ(JsonValue::parse(saved["data"].get<std::string>()), R"({"idMap":2,"sky":2})"_message);

    // User 1 votes twice but counts once. After the vote of user 4 there are four voters and the
    // map stays open; the vote of user 5 makes five and blocks it.
    for (const int user : {1, 1, 2, 3, 4, 5})
        EXPECT_EQ(Entity(user, "DemandMapVoite", {{"id", 2}, {"voite", -1}})["blocked"], user == 5 ? 1 : 0);
}

TEST_F(EntityServer, ARelinkLeadsTheOldIdToTheKeptAccount)
{
    Auth("device");
    Auth("social");
    // The old id is pointed at the account of the other one, so a login with "device" now gives
    // user 2.
    Entity(0, "DemandLoginRelink", {{"outer_id", "social"}, {"outer_id_old", "device"}});
    EXPECT_EQ(Auth("device")["Id"], 2);
    // Linking to an id that has no account must fail, or the device would lead nowhere.
    EXPECT_EQ(Entity(0, "DemandLoginRelink", {{"outer_id", "nobody"}, {"outer_id_old", "device"}})["error"], 803);
}

TEST_F(MainServer, ATokenNeedsTheOwnersAccountOutlastsARestartAndEndsWithABan)
{
    const std::string token = LogIn("phone");
    Auth("thief");
    // Always asks for user 1 and varies only the account id, which is what proves that the caller
    // owns it.
    const auto force = [&](const char* account) {
        return Action("Authorization/Force", "", {{"account_uid", account}, {"user_id", 1}});
    };
    EXPECT_EQ(force("thief")["error"], 216);
    EXPECT_EQ(force("phone")["user_id"], 1);
    EXPECT_EQ(Action("Friend/List", "guess", {})["error"], 1000);

    Restart();
    // The token was given out before the restart, so it must have been stored.
    EXPECT_EQ(Action("Friend/List", token, {})["error"], 0);
    // With a valid token the unknown action itself is the error; a bad token gets 1000 whatever is
    // asked.
    EXPECT_EQ(Action("Nonsense", token, {})["error"], 6005);

    Operate("ban 1 2");
    EXPECT_EQ(Auth("phone")["Ban"], 1);
    EXPECT_EQ(Auth("phone")["BanTypeId"], 2);
    EXPECT_EQ(force("phone")["error"], 216);
    // A ban has to end the tokens already given out as well as refuse new ones, or a player who is
    // logged in would play on.
    EXPECT_EQ(Action("Friend/List", token, {})["error"], 1000);
    Operate("unban 1");
    EXPECT_EQ(force("phone")["error"], 0);
}

TEST_F(MainServer, AFormLoginChecksThePasswordAndStoresNoSecretInClear)
{
    const auto send = [&](const char* action, const char* login, const char* password) {
        return Action(std::string("FLogin/") + action, "", {{"Login", login}, {"Password", password}});
    };
    const JsonValue registered = send("Registration", "pat", "open sesame");
    EXPECT_EQ(registered["State"], 7);
    // The login is taken, so another password neither registers it again nor replaces the first.
    EXPECT_EQ(send("Registration", "pat", "other")["State"], 1);
    EXPECT_EQ(send("Registration", "pa", "other")["State"], 6);
    // Compared whole, to show that a wrong password gets no UID.
    EXPECT_EQ(send("Enter", "pat", "other"), R"({"error":0,"descr":"","State":2})"_message);
    EXPECT_EQ(send("Enter", "pat", "open sesame")["UID"], registered["UID"]);

    const std::string token = LogIn(registered["UID"]);
    // Closes the database first, so that what was written is in the file itself and not in a
    // journal beside it.
    gameServer.reset();
    std::ifstream file(folder.Path() + "/server.db");
    const std::string stored(std::istreambuf_iterator<char>(file), {});
    // Finding the login proves that the search reaches the stored accounts. Without it, the
    // absence of the password and the token would prove nothing.
    EXPECT_TRUE(stored.find("pat") != std::string::npos);
    EXPECT_TRUE(stored.find("open sesame") == std::string::npos && stored.find(token) == std::string::npos);
}

TEST_F(MainServer, AFriendshipNeedsBothSides)
{
    const std::string tokens[] = {LogIn("ann"), LogIn("bob")};
    // Gives 0 for an empty list. With just two players the first item is the only one there can
    // be.
    const auto stateSeenBy = [&](int user) {
        const JsonValue items = Action("Friend/List", tokens[user - 1], {})["Items"];
        return items.empty() ? 0 : items[0]["State"].get<int>();
    };
    // Who does what to the other, the error that this gives, and the state that Ann and Bob each
    // see afterwards.
    struct Step {
        int user, act, error, ann, bob;
    };
    // Act 1 asks, and the two sides then see 1 and 2. Act 2 agrees, which only the one who was
    // asked can do: Bob fails before there is a request, and Ann fails on her own. Act 3 turns a
    // request down and act 5 ends a friendship. Agreeing a second time changes nothing and is no
    // error.
    const Step steps[] = {{2, 2, 136, 0, 0}, {1, 1, 0, 1, 2}, {1, 2, 136, 1, 2}, {2, 3, 0, 0, 0}, {2, 1, 0, 2, 1},
        {1, 2, 0, 3, 3}, {1, 2, 0, 3, 3}, {2, 5, 0, 0, 0}};
    for (const Step& step : steps) {
        // 3 minus the user is the other of the two: 1 gives 2 and 2 gives 1.
        const WebForm form{{"act", std::to_string(step.act)}, {"friendId", std::to_string(3 - step.user)}};
        EXPECT_EQ(Action("Friend/Act", tokens[step.user - 1], {}, form)["error"], step.error);
        EXPECT_EQ(std::pair(stateSeenBy(1), stateSeenBy(2)), std::pair(step.ann, step.bob));
    }

    Operate("set 2 myName Bob the Bold");
    Operate("set 2 Wins 4");
    // User 99 does not exist and is left out of the answer without an error. The name keeps its
    // spaces, and the four wins come back as the rate.
    EXPECT_EQ(Entity(1, "FriendInfo", {{"items", {2, 99}}}),
        R"([{"id":2,"Level":1,"MyName":"Bob the Bold","Rate":4}])"_message);
}

TEST_F(MainServer, ACachedMapIsThereForEveryoneUntilItsOwnerClearsIt)
{
    const std::string host = LogIn("host"), guest = LogIn("guest");
    // The map's text holds +, / and =, which a form encodes specially; a plus sign read as a space
    // would spoil it.
    const std::string id = Action("MapCache/Save", host, {{"MapData", "eJw+/="}})["MapId"].dump();
    EXPECT_EQ(Action("MapCache/Load", guest, {}, {{"itemId", id}})["Map"], "eJw+/=");
    // The second way to load names the id differently, mapId in place of itemId, and gives the
    // same map.
    EXPECT_EQ(Action("MapCache/Load/FromType", guest, {}, {{"mapId", id}, {"typeId", "3"}})["Map"], "eJw+/=");

    // Every player of the room asks to clear it when the match ends; only the host's request does.
    const JsonValue refused = Action("MapCache/Clear", guest, {}, {{"itemId", id}});
    EXPECT_EQ(refused["error"], 121);
    EXPECT_EQ(refused["descr"], "only its owner clears a cached map");
    EXPECT_EQ(Action("MapCache/Load", guest, {}, {{"itemId", id}})["Map"], "eJw+/=");

    // The second round finds nothing left to clear and still succeeds, so a host may repeat a
    // request whose answer was lost.
    for (int repeat = 0; repeat < 2; ++repeat)
        EXPECT_EQ(Action("MapCache/Clear", host, {}, {{"itemId", id}})["error"], 0) << repeat;
    EXPECT_EQ(Action("MapCache/Load", guest, {}, {{"itemId", id}})["error"], 214);
    // Even a guest gets no error once the map is gone, because there is no owner left to protect.
    EXPECT_EQ(Action("MapCache/Clear", guest, {}, {{"itemId", id}})["error"], 0);
}

TEST_F(MainServer, AnAccountsShareOfTheMapCacheIsBounded)
{
    const std::string builder = LogIn("builder"), other = LogIn("other");
    const auto save = [&](const std::string& token, size_t bytes) {
        return Action("MapCache/Save", token, {{"MapData", std::string(bytes, 'a')}});
    };
    // Asks with the other player's token, since loading is open to everyone and only clearing
    // looks at the owner.
    const auto isKept = [&](const JsonValue& saved) {
        return Action("MapCache/Load", other, {}, {{"itemId", saved["MapId"].dump()}})["error"] == 0;
    };

    // More than the editor's largest map packs into even uncompressed; the account goes on working.
    const JsonValue refused = save(builder, (1 << 20) + 1);
    EXPECT_EQ(refused["error"], 10);
    EXPECT_EQ(refused["descr"], "the map is larger than the map cache takes");

    // Saved before all of the builder's maps, so it would be the first to go if the bound were
    // shared by all accounts.
    const JsonValue othersMap = save(other, 10);
    std::vector<JsonValue> saved;
    // One map more than an account may keep: of 17 the first goes and the second stays, which
    // leaves 16.
    for (int i = 0; i < 17; ++i)
        saved.push_back(save(builder, 10));
    EXPECT_FALSE(isKept(saved[0]));
    EXPECT_TRUE(isKept(saved[1]));
    EXPECT_TRUE(isKept(othersMap));

    // Entries of the largest size that is taken: the account keeps the latest 4 MB of them.
    saved.clear();
    for (int i = 0; i < 6; ++i)
        saved.push_back(save(builder, 1 << 20));
    // Six maps of 1 MB against a bound of 4 MB: those at 0 and 1 are gone and 2 to 5 stay. Six are
    // far below the bound of 16 maps, so it is the size that decides here.
    EXPECT_FALSE(isKept(saved[1]));
    EXPECT_TRUE(isKept(saved[2]));
    EXPECT_TRUE(isKept(othersMap));
}

TEST_F(MainServer, KeepsTheMapCacheOfAFileFromBeforeItCountedEachAccountsShare)
{
    const std::string token = LogIn("builder");
    gameServer.reset();
    {
        // Lives only within these braces, so the connection is closed before the server opens the
        // file again.
        server::Database file(folder.Path() + "/server.db");
        file.Run("DROP TABLE mapCache");
        // The older table has no column for the owner, so the entry in it belongs to no account.
        file.Run("CREATE TABLE mapCache (id INTEGER PRIMARY KEY AUTOINCREMENT, value TEXT)");
        file.Run("INSERT INTO mapCache (value) VALUES ('eJw=')");
    }
    Restart();
    EXPECT_EQ(Action("MapCache/Load", token, {}, {{"itemId", "1"}})["Map"], "eJw=");
    // The numbering goes on after the old entry, so no id is given out twice.
    EXPECT_EQ(Action("MapCache/Save", token, {{"MapData", "eJx="}})["MapId"], 2);
    EXPECT_EQ(Action("MapCache/Clear", token, {}, {{"itemId", "1"}})["error"], 121) << "it is nobody's";
    EXPECT_EQ(Action("MapCache/Load", token, {}, {{"itemId", "1"}})["Map"], "eJw=");
}

namespace {

/// Opens the database in a child that dies, as a killed server does, as it is about to run its `statement`th SQL
/// statement. False when it opened the database before it got that far.
bool DiesOpening(const std::string& file, int statement)
{
    // The callbacks below go to SQLite as plain function pointers and cannot capture anything, so
    // the count has to be static. It is set before the fork, and the child counts down its own
    // copy.
    static int statementsLeft = 0;
    statementsLeft = statement;
    const pid_t child = fork();
    if (child == 0) {
        // Makes SQLite call this for each connection opened from now on, which reaches the one
        // inside the database class. It is registered in the child only, so the servers started
        // later in the parent are not traced.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(+[](sqlite3* connection, char**, const void*) {
            // Reports a statement as it begins to run, so the child dies with the statements
            // before it done and this one not begun.
            sqlite3_trace_v2(
                connection, SQLITE_TRACE_STMT,
                [](unsigned, void*, void*, void*) {
                    // Leaves without running destructors or closing the connection, so the file
                    // and its journal stay as a killed process would leave them.
                    if (--statementsLeft == 0)
                        _exit(9);
                    return 0;
                },
                nullptr);
            return SQLITE_OK;
        }));
        try {
            server::Database opened(file);
        } catch (...) {
            // A code of its own, so the parent can tell an error while opening from the planned
            // death with 9.
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1) << statement;
    // True means that there was a statement of this number to die at, so the caller goes on to the
    // next one.
    return WEXITSTATUS(status) == 9;
}

} // namespace

TEST(DatabaseUpgrade, EveryKillWhileAFileIsBroughtUpToDateLeavesOneThatSavesMaps)
{
    // A file of the first version, and one that a kill left between the statements that bring it up to date.
    const std::pair<const char*, const char*> files[] = {
        {"first version", "CREATE TABLE mapCache (id INTEGER PRIMARY KEY AUTOINCREMENT, value TEXT)"},
        {"half brought up to date",
            "CREATE TABLE mapCache (id INTEGER PRIMARY KEY AUTOINCREMENT, value TEXT, user INTEGER)"},
    };
    for (const auto& [name, mapCache] : files) {
        int killed = 0;
        // Dies one statement later in each round until the opening gets through. With 25
        // statements, rounds 1 to 25 are killed and round 26 is not, so the count ends at 26. That
        // last round checks an upgrade that nothing disturbed.
        for (bool dies = true; dies; ++killed) {
            // A new folder for each round, so every kill meets the same old file and not one that
            // an earlier round has changed.
            const TemporaryFolder folder;
            const std::string file = folder.Path() + "/server.db";
            sqlite3* old = nullptr;
            sqlite3_open(file.c_str(), &old);
            // The file is made with bare SQLite, as the database class would create the newest
            // layout. The user_version of 1 marks it as old, also in the case where the owner's
            // column is there already.
            const std::string script = std::string("PRAGMA journal_mode = WAL; ") + mapCache
                + "; INSERT INTO mapCache (value) VALUES ('eJw='); PRAGMA user_version = 1;";
            ASSERT_EQ(sqlite3_exec(old, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            // Closed before the fork, because an SQLite connection must not be carried into a
            // child process.
            sqlite3_close(old);

            dies = DiesOpening(file, killed + 1);
            // Opens the file that the kill left and has to finish the upgrade. It is declared
            // after the folder, so it ends before the folder is removed.
            GameServer started(folder.Path(), "127.0.0.1", 0);
            const ServerClient client{started.Port()};
            const std::string token = client.LogIn("builder");
            const JsonValue saved = client.Action("MapCache/Save", token, {{"MapData", "eJx="}});
            EXPECT_EQ(saved["MapId"], 2) << name << ", killed before statement " << killed + 1;
            EXPECT_EQ(client.Action("MapCache/Load", token, {}, {{"itemId", "1"}})["Map"], "eJw=") << name;
            EXPECT_EQ(client.Action("MapCache/Load", token, {}, {{"itemId", "2"}})["Map"], "eJx=") << name;
        }
        // Guards the test itself: if the trace never fired, the first round would end the loop at
        // 1 and no kill would have been tried.
        EXPECT_GT(killed, 20) << name;
    }
}

class SessionServer : public ServedTest {
protected:
    // Returns the probe after the first message is sent but before its answer is read, so the
    // caller judges the answer. The connection lasts as long as the pointer.
    std::unique_ptr<SocketProbe> Open(const std::string& firstMessage)
    {
        auto socket = std::make_unique<SocketProbe>("ws://127.0.0.1:" + std::to_string(port) + "/session");
        EXPECT_EQ(socket->Next(), "open");
        socket->client.SendBinary(firstMessage);
        return socket;
    }

    std::string Operation(int operation, JsonValue more = JsonValue::object())
    {
        // Written over the caller's values, so the token and the operation are the ones meant here
        // even if the rest holds such keys.
        more.update({{"token", token}, {"operation", operation}});
        return more.dump();
    }

    // Logs in while the fixture is built, so user 1 exists before the body of a test begins.
    const std::string token = LogIn("phone");
};

TEST_F(SessionServer, ResumesOnlyTheUsersOwnLastSession)
{
    const auto registered = [&](JsonValue more) -> std::string {
        // The probe is a temporary and ends with this statement, so each session has lost its
        // socket before the next one registers.
        return JsonValue::parse(Open(Operation(100, more))->Next())["message"];
    };
    const std::string first = registered(JsonValue::object());
    EXPECT_TRUE(Guid::TryParse(first));
    Restart();
    // The id is known again after a restart, so the last session of a user is stored with the
    // account.
    EXPECT_EQ(registered({{"rec", 1}, {"sesId", first}}), first);
    // An id that the server never gave out is not taken over; the player gets a new session
    // instead of an error.
    EXPECT_THAT(registered({{"rec", 1}, {"sesId", "made up"}}), AllOf(Ne(first), Ne("made up")));
}

TEST_F(SessionServer, CarriesTheOperatorsEventsUntilTheExit)
{
    EXPECT_THAT(gameServer->Command("kick 1"), StartsWith("error: user 1 is not online"));
    const auto socket = Open(Operation(100));
    EXPECT_THAT(socket->Next(), HasSubstr(R"("Event":50)"));

    // Compared as text, so the order of the keys counts. A quote in a message is escaped, while
    // the last command sends its text as it is, even if it is no JSON. It also arrives after the
    // kick, which is an event and does not close the socket.
    const std::pair<const char*, const char*> cases[] = {
        {"message 1 Back in \"5\"", R"({"Event":5,"message":"Back in \"5\""})"},
        {"refresh last", R"({"Event":4,"message":""})"},
        {"kick 1", R"({"Event":1,"message":""})"},
        {"socket 1 {broken", "{broken"},
    };
    for (const auto& [command, message] : cases) {
        Operate(command);
        EXPECT_EQ(socket->Next(), message);
    }
    // Sent as text where the first message was binary, so the server has to read both kinds.
    socket->client.SendText(Operation(99));
    EXPECT_EQ(socket->Next(), "closed");
    // The account stays in the list after its socket has gone; it has no name yet.
    EXPECT_EQ(Operate("users"), R"(1 offline "")");
}

TEST_F(SessionServer, AnAccountKeepsItsLatestFourSockets)
{
    std::vector<std::unique_ptr<SocketProbe>> sockets;
    for (int i = 0; i < 6; ++i) {
        sockets.push_back(Open(Operation(100)));
        // Waiting for the event before the next socket opens makes sure that they register in the
        // order of the loop.
        EXPECT_THAT(sockets.back()->Next(), HasSubstr(R"("Event":50)")) << i;
    }
    Operate("message 1 hello");
    // Six sockets against four that are kept: 0 and 1 were closed to let 4 and 5 in, and the
    // message reaches 2 to 5.
    for (size_t i = 0; i < sockets.size(); ++i)
        EXPECT_EQ(sockets[i]->Next(), i < 2 ? "closed" : R"({"Event":5,"message":"hello"})") << i;
}

TEST_F(SessionServer, ClosesOnAnythingItCannotTrust)
{
    // Well formed and with a valid token, so its size of over 5000 bytes is the only reason to
    // refuse it.
    const std::string oversized = Operation(100, {{"padding", std::string(5000, 'x')}});
    for (const std::string& message :
        {std::string(R"({"token":"guess","operation":100})"), std::string("\xff{"), oversized})
        EXPECT_THAT(Open(message)->Next(), AnyOf(Eq("closed"), StartsWith("error: ")));
}
