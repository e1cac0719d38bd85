/*
 * Tests a game server from the outside, then the launcher code that picks one. Those built on the
 * served fixture send HTTP or socket requests to the server it holds and give operator commands to
 * that same server, so what a command changes shows in the next request. The ServerProgram tests
 * run the server as a process of its own, because they look at its exit code, its first line or
 * what a kill leaves behind. Accounts get ids counted from 1 in the order they are made, which is
 * why a test that makes one account goes on to speak of user 1.
 */
#include "served_test.h"
#include "support/raw_socket.h"
#include "support/scene_test.h"
#include "support/server_process.h"
#include "support/socket_probe.h"

#include "apps/launcher/server_choice.h"
#include "game/data_layer/crypt_rc4.h"
#include "platform/base/codecs.h"
#include "platform/base/date_time.h"
#include "platform/base/log.h"
#include "platform/base/png.h"
#include "platform/base/settings.h"
#include "platform/base/xml.h"
#include "platform/storage/game_data.h"
#include "platform/storage/served_content.h"
#include "server/files/served_files.h"
#include "server/local_server.h"
#include "server/store/database.h"
#include "server/web/web_listener.h"

#include <filesystem>
#include <fstream>
#include <thread>

using namespace testing;

class FileServer : public ServedTest {
protected:
    // Takes the host as a parameter because the addresses in the document depend on the name the
    // server was asked by. An absent element gives "missing" and an empty one gives "", so a test
    // can tell an emptied setting from one that is not there.
    std::string Configured(const std::string& key, const std::string& host = "127.0.0.1")
    {
        const std::string url = "http://" + host + ":" + std::to_string(port) + "/config_" + version + ".xml";
        const XmlElement document = XmlElement::Parse(Download(url));
        return document.Child(key) ? document.Child(key)->text : "missing";
    }

    // Takes a full address, as found in the configuration, and returns the body whatever the
    // status was. An error therefore shows up as unexpected content.
    static std::string Download(const std::string& url) { return SendBlocking(HttpRequest::Get(url)).body; }

    // Part of the configuration's file name, so a client of another version, such as 0.0.1 below,
    // finds no configuration at all.
    const std::string version = AppSettings::Get("version");
};

TEST_F(FileServer, TheConfigurationLeadsToEveryFileThroughTheHostThatWasAsked)
{
    EXPECT_EQ(Get("config_0.0.1.xml").status, 404);
    // A path that climbs out of the served folder must look like any other unknown file.
    EXPECT_EQ(Get("../config/settings.xml").status, 404);
    EXPECT_EQ(Configured("AdressServerDALAndroid"), Url());
    // The same server asked as localhost has to name localhost in its addresses, since a client
    // may not reach it under any other name.
    EXPECT_EQ(
        Configured("AdressServerSessionAndroid", "localhost"), "ws://localhost:" + std::to_string(port) + "/session");
    // The configuration holds only the front part of the archive's address; the client adds the
    // version and the ending itself.
    EXPECT_EQ(UnpackText(Download(Configured("PathBlocksParamsAndroid") + "_" + version + ".zip")), GameDataText());
    EXPECT_EQ(Download(Configured("LocalizationPath")), LocalizationText());
    EXPECT_THAT(XmlElement::Parse(Get("badwords.xml").body).children, Not(IsEmpty()));

    // The clock is moved by a number of seconds, not set to a time: 172800 / 3600 = 48 hours
    // ahead. The time is served encrypted, and the tolerance of 0.1 hours leaves six minutes for a
    // slow run.
    Operate("clock 172800");
    const std::string time = Transport::CryptRC4::Decrypt(Download(Configured("ipv6AdressServerAndroid") + "timed"));
    EXPECT_NEAR((DateTime::Parse(time) - DateTime::UtcNow()).TotalHours(), 48, 0.1);
}

TEST_F(FileServer, TheOperatorOverridesConfigurationAndTheOfferedVersion)
{
    // The value has spaces and a character that XML reserves, so it comes back whole only if the
    // server takes the rest of the line and escapes it.
    Operate("config GarageAdsPeriodAndroid 5 < 6");
    // A key without a value empties the setting; it does not bring back the default.
    Operate("config LocalizationPath");
    // An element name cannot be escaped as a value can, so a key that is no XML name has to be
    // refused before it spoils the whole document.
    EXPECT_THAT(gameServer->Command("config a<b 1"), StartsWith("error: "));
    EXPECT_EQ(Configured("GarageAdsPeriodAndroid"), "5 < 6");
    EXPECT_EQ(Configured("LocalizationPath"), "");

    // Downloads the document anew on each call, so every check sees the state after the latest
    // command.
    const auto offered = [&](const char* name) {
        return XmlElement::Parse(Get("China/Update.xml").body).Child(name)->text;
    };
    EXPECT_EQ(offered("Active"), "0");
    Operate("version 1.2.0 http://example.org/?a&b");
    EXPECT_EQ(offered("Active"), "1");
    EXPECT_EQ(offered("Version"), "1.2.0");
    EXPECT_EQ(offered("Link"), "http://example.org/?a&b");
}

TEST(GameDataOverride, ChangesOneFieldOfAKnownRecord)
{
    // The neighbouring field holds an escaped character and the second record sits in a group of
    // its own, to show that the rewriting neither escapes twice nor loses what it does not change.
    const std::string original = R"(<GameData><Guns><Record _key="A" Damage="1" Name="a &amp; b"/></Guns>
        <Guns><Record _key="B" Damage="2"/></Guns></GameData>)";
    // The bar in the new value reads back as a line break, so an override can hold several lines
    // although it is given as one.
    GameData::Initialize(server::WithGameDataField(original, "A", "Damage", "5|6"));
    EXPECT_EQ(GameData::Find("A")->GetString("Damage"), "5\n6");
    EXPECT_EQ(GameData::Find("A")->GetString("Name"), "a & b");
    EXPECT_EQ(GameData::Find("B")->GetInt("Damage"), 2);
    // An unknown key or a misspelt field throws instead of adding something that no reader would
    // ever look up.
    EXPECT_THROW(server::WithGameDataField(original, "C", "Damage", "1"), std::invalid_argument);
    EXPECT_THROW(server::WithGameDataField(original, "A", "Damge", "1"), std::invalid_argument);
}

TEST_F(FileServer, NewsComeInThePlayersLanguageWithPicturesThatLoad)
{
    const std::string token = LogIn("phone");
    const auto news = [&](const char* language) {
        return Action("News/Get/Alone", token, {}, {{"lang", language}})["Items"];
    };
    const JsonValue english = news("1");
    ASSERT_EQ(english.size(), 3);
    // Language 10 has texts of its own, while language 3 gets the English ones in place of an
    // empty list.
    EXPECT_NE(news("10")[0]["Note"], english[0]["Note"]);
    EXPECT_EQ(news("3")[0]["Note"], english[0]["Note"]);
    for (const JsonValue& item : english) {
        EXPECT_EQ(item["ActivePicture"], true);
        // Decoding the download proves more than a status would: the link leads to a real picture.
        EXPECT_TRUE(DecodePng(Download(item["PictureLink"])));
    }

    // The answer is the id of the new item. It has a link but no picture, hence an active button
    // and an inactive picture below.
    EXPECT_EQ(Operate(R"(news {"Note":"Party","Type":1,"Lang":1,"ButtonLink":"http://example.org"})"), "1000");
    // Restarting before the first look shows that the item was stored and not just kept in memory.
    Restart();
    JsonValue added = news("1")[0];
    EXPECT_EQ(JsonValue({added["Note"], added["Type"], added["ActiveButton"], added["ActivePicture"]}),
        JsonValue({"Party", 1, true, false}));
    // The item was added for language 1 only, so the list for language 10 keeps its three.
    EXPECT_EQ(news("10").size(), 3);
}

using ServerOperator = ServedTest;

TEST_F(ServerOperator, PreparesAccountsThatAreYetToBeMade)
{
    // Made before the defaults are changed, to show that these touch later accounts only.
    Auth("early");
    Operate("set default Coins 500");
    // A null takes the field out of new accounts, so the second user's answer below has no Gender
    // at all.
    Operate("set default Gender null");
    Operate(R"(set-record default SetSuites {"Suits":[0,2],"Current":2})");
    // From here on even the first login of a new account answers that it exists.
    Operate("new-accounts known");

    EXPECT_EQ(Auth("late")["exists"], true);
    EXPECT_EQ(Entity(2, "User", {{"type", "get"}, {"users", {1, 2}}, {"data", {"Coins", "Gender"}}})["users"],
        R"([{"Id":1,"Coins":100,"Gender":0},{"Id":2,"Coins":500}])"_message);
    EXPECT_EQ(Entity(2, "GetSuites")["Current"], 2);
    // Enough build modules for the blocks of a first map.
    EXPECT_EQ(Entity(1, "NeoCraftInfoGet")["Modules"], 100);
    EXPECT_EQ(Entity(2, "NeoCraftInfoGet")["Modules"], 100);
    // "last" stands for the latest account, here user 2 with the 500 coins of the changed default.
    EXPECT_EQ(Operate("get last Coins"), "500");
    // The record given to new accounts was not added to the account that was there already.
    EXPECT_EQ(Operate("get-record 1 GetSuites"), "null");
    EXPECT_EQ(Operate("account late"), "2");

    // The pattern allows one line break, at the end, so each refusal is exactly one line. Among
    // the cases are unknown commands, users, fields and records, values of the wrong kind, and too
    // few or too many words.
    for (const char* wrong : {"", "frobnicate", "set 9 Coins 1", "set 1 Coinz 1", "set 1 Coins lots", "set 1",
             "ban 1 2 3", "set-record 1 Nonsense {}", "set-record 1 GetBR 5", "clock soon", "news {}"})
        EXPECT_THAT(gameServer->Command(wrong), MatchesRegex("error: [^\n]+\n")) << wrong;
    // "ban 1 2 3" has one word too many and must be refused as a whole, not carried out as "ban 1
    // 2".
    EXPECT_EQ(Auth("early")["Ban"], 0);
}

TEST_F(ServerOperator, MakesChosenRequestsGoWrong)
{
    Auth("phone");
    // Gives the HTTP status, or 0 when the connection ended without an answer.
    const auto setCoins = [&](int coins) {
        const JsonValue request = {
            {"entity", "User"}, {"type", "set"}, {"sender", 1}, {"users", {{{"Id", 1}, {"Coins", coins}}}}};
        return PostEntity(request.dump()).status;
    };

    // The count limits the failure to one request, so the second write passes. A failed request is
    // refused before it stores anything: the coins stay at 100.
    Operate("fail User.set 1");
    EXPECT_EQ(setCoins(1), 503);
    EXPECT_EQ(Field(1, "Coins"), 100);
    EXPECT_EQ(setCoins(2), 200);

    // Unlike a failure, a lost request is carried out and only its answer is dropped, so the
    // client sees 0 while the coins are 3. The count of 1 is used up by the write and leaves the
    // following read alone.
    Operate("lose User.* 1");
    EXPECT_EQ(setCoins(3), 0);
    EXPECT_EQ(Field(1, "Coins"), 3);

    Operate("slow User.set 100");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(setCoins(4), 200);
    // Only the lower bound is checked, as a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

    Operate("answer GetBR []");
    EXPECT_EQ(Entity(1, "GetBR"), JsonValue::array());

    Operate("hang *");
    // A hung request blocks its caller until the server is mended, so it needs a thread of its
    // own.
    std::jthread hanging([&] { EXPECT_EQ(setCoins(5), 0); });
    // Counts the requests that arrived, also those that failed or were lost: coins 1 to 4 make
    // four, and the hanging one is the fifth. Mending before it arrived would let it through as an
    // ordinary request.
    while (Operate("requests User.set") != "5")
        std::this_thread::yield();
    Operate("mend");
    hanging.join();
    // The hung request was dropped, not carried out late: the coins are still 4, not 5.
    EXPECT_EQ(Field(1, "Coins"), 4);
}

using HostilePeer = ServedTest;

TEST_F(HostilePeer, GetsAnErrorOrIsCutOff)
{
    // Ends without the blank line, so each case can add the header it is about; the upgrade
    // request below is complete.
    const std::string post = "POST / HTTP/1.1\r\nHost: a\r\n";
    const std::string upgrade = "GET /session HTTP/1.1\r\nHost: a\r\nUpgrade: websocket\r\nConnection: upgrade\r\n"
                                "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n";
    // Each request goes with the status its answer must start with. Sizes are judged by what is
    // announced: the chunk length FFFFFFF is 268435455 bytes, refused though none of them follow.
    // The garbage after the upgrade still gets 101, because the handshake was complete before it.
    // The last case cuts the 12 characters "GET /session" off the upgrade to ask for it at another
    // path.
    const std::pair<std::string, const char*> cases[] = {
        {"\x01\x02 nonsense\r\n\r\n", "400"},
        {"GET /timed HTTP/1.1\r\nHost: <a>\r\n\r\n", "400"},
        {"DELETE / HTTP/1.1\r\nHost: a\r\n\r\n", "405"},
        {"GET /" + std::string(9000, 'a'), "413"},
        {post + "Content-Length: 100\r\n\r\ncut short", "400"},
        {post + "Content-Length: 9000000\r\n\r\n", "413"},
        {post + "Transfer-Encoding: chunked\r\n\r\nFFFFFFF\r\n", "413"},
        {upgrade + std::string(14, '\xff'), "101"},
        {post + "Transfer-Encoding: gzip\r\n\r\n\x1f\x8b", "400"},
        {post + "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\n\x1f\x8b\r\n0\r\n\r\n", "400"},
        {"GET /other" + upgrade.substr(12), "404"},
    };
    for (const auto& [bytes, status] : cases) {
        const RawSocket peer = RawSocket::Connect(port);
        peer.Send(bytes);
        // Ends only the sending side. A server waiting for the rest of a body learns that none
        // will come, and its answer can still be read.
        peer.FinishSending();
        EXPECT_THAT(peer.Receive(), StartsWith(std::string("HTTP/1.1 ") + status)) << bytes.substr(0, 60);
    }
    EXPECT_EQ(Get("timed").status, 200);
}

TEST_F(HostilePeer, HalfOpenConnectionsMakeRoomForPlayersAndSpareTheirSessions)
{
    // Opened before the flood, so it is older than any of those connections and would go first if
    // age alone decided.
    SocketProbe session("ws://127.0.0.1:" + std::to_string(port) + "/session");
    session.client.SendBinary(JsonValue{{"token", LogIn("phone")}, {"operation", 100}}.dump());
    EXPECT_EQ(session.Next(), "open");
    EXPECT_THAT(session.Next(), HasSubstr("Event"));

    std::vector<RawSocket> flood;
    // Goes 20 past the limit, so the server has to close some. The first peer says nothing and the
    // others promise a body that never comes; the vector keeps them all open.
    for (size_t i = 0; i < server::WebListener::maxConnections + 20; ++i) {
        flood.push_back(RawSocket::Connect(port));
        flood.back().Send(i == 0 ? "" : "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 60000\r\n\r\n");
    }
    // The oldest idle connection is closed without a word, which is what makes room for the read
    // that follows.
    EXPECT_EQ(flood.front().Receive(), "");
    EXPECT_EQ(Field(1, "Level"), 1);
    Operate("message 1 still here");
    EXPECT_THAT(session.Next(), HasSubstr("still here"));
}

TEST_F(ServedTest, AWriteThatCannotBeStoredGetsAnErrorStatus)
{
    Auth("phone");
    // A second connection to the file takes the table away under the running server, so storing
    // the event fails inside the database.
    server::Database(folder.Path() + "/server.db").Run("DROP TABLE log");
    ExpectError("could not answer");
    EXPECT_EQ(PostEntity(R"({"entity":"Event","sender":1,"Name":"won"})").status, 500);
    // The failed write has not harmed the server: it goes on answering.
    EXPECT_EQ(Field(1, "Level"), 1);
}

TEST(ServerProgram, BeingKilledLosesNoAnsweredWrite)
{
    const TemporaryFolder folder;
    ServerProcess first(folder.Path());
    const ServerClient client{first.Port()};
    client.Auth("phone");

    // Written by the writer's thread and read by this one, hence atomic.
    std::atomic<int> answered = 0;
    std::jthread writer([&] {
        const auto request = [&] {
            // Each write stores its own number, so the stored amount tells how far the writes got.
            // After 50 answers it is at least 50, and 51 if the kill fell between storing and
            // answering.
            return JsonValue{{"entity", "SetShards"}, {"sender", 1}, {"Amount", answered + 1}};
        };
        while (client.PostEntity(request().dump()).status == 200)
            ++answered;
    });
    // Gives up after 60000 waits of a millisecond, so a server that answers nothing fails the test
    // instead of hanging it.
    for (int waits = 0; answered < 50 && waits < 60'000; ++waits)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The kill also ends the writer, whose next request gets no status 200; joining before the
    // kill would wait forever.
    first.Kill();
    writer.join();

    ServerProcess second(folder.Path());
    EXPECT_GE(answered, 50);
    EXPECT_GE(JsonValue::parse(second.Command("get-record 1 GetShards"))["Amount"], answered.load());
    second.Interrupt();
    EXPECT_EQ(second.Wait(), 0);
}

TEST(ServerProgram, SaysInOneLineWhyItCannotStart)
{
    const TemporaryFolder folder;
    // Holds a port for as long as the test runs, so the first case cannot have it.
    const RawSocket squatter = RawSocket::Listen();
    std::ofstream(folder.Path() + "/file") << "not a folder";
    // The second path lies below a plain file and /proc takes no new files, so neither can become
    // a data folder, whoever runs the test. Port 70000 is above 65535, the highest there is.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--data", folder.Path(), "--port", std::to_string(squatter.Port())}, "already in use"},
        {{"--data", folder.Path() + "/file/data", "--port", "0"}, "cannot write to the data folder"},
        {{"--data", "/proc", "--port", "0"}, "cannot write to the data folder"},
        {{"--set", "nonsense=1"}, "nonsense"},
        {{"--port", "70000"}, "--port"},
    };
    for (const auto& [arguments, why] : cases) {
        ChildProcess program("gorvash-server", arguments, ChildProcess::Errors::Read);
        EXPECT_THAT(program.ReadLine().value_or(""), HasSubstr(why));
        // Nothing may follow the reason, neither a second message nor a stack of causes.
        EXPECT_EQ(program.ReadLine(), std::nullopt);
        EXPECT_EQ(program.Wait(), 2);
    }
}

TEST(ServerProgram, SaysThatItStartsFromAnEmptyFile)
{
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/server.db";
    // The temporary stream creates the file and closes it at once, before any server opens it.
    std::ofstream{file};
    // Runs a server from start to a clean end, so the next call finds a file that nobody holds.
    const auto firstLine = [&] {
        ChildProcess program("gorvash-server", {"--data", folder.Path(), "--port", "0"}, ChildProcess::Errors::Read);
        const std::string line = program.ReadLine().value_or("");
        program.Interrupt();
        EXPECT_EQ(program.Wait(), 0);
        return line;
    };
    EXPECT_EQ(firstLine(),
        "warning: the database " + file
            + " was an empty file, so the server starts with no accounts: if it had "
              "some, stop the server and put back a copy from before");
    EXPECT_THAT(firstLine(), StartsWith("listening on")) << "the second start finds the database that the first made";
}

TEST(ServerProgram, RefusesADamagedDatabaseAndADataFolderThatAnotherServerHolds)
{
    // A file of many pages, closed, so that all of it is in the file and none in a journal beside it.
    const auto database = [](const TemporaryFolder& folder) {
        const std::string file = folder.Path() + "/server.db";
        server::Database filled(file);
        // 400 rows of 200 characters are 80000 bytes, enough for many pages of 4096 bytes; the
        // damage can then lie far from the start of the file.
        for (int row = 0; row < 400; ++row)
            filled.Run("INSERT INTO log (user, kind, value) VALUES (1, 'Event', ?)", {std::string(200, 'x')});
        return file;
    };
    const auto spoilLastPage = [](const std::string& file) {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites the last 4096 bytes and keeps the size, so neither the header nor the length
        // gives the damage away.
        bytes.seekp(-4096, std::ios::end);
        bytes << std::string(4096, '\xA5');
    };
    const auto cutInHalf = [](const std::string& file) {
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    };
    // An SQLite header has 100 bytes. At 60 the file is cut within it but not empty, so it must
    // not pass for the empty file that a server starts from.
    const auto cutToHeader = [](const std::string& file) { std::filesystem::resize_file(file, 60); };

    // The first line of a server that should not start; one that starts anyway is ended.
    const auto refusal = [](const std::string& folder) {
        ChildProcess program("gorvash-server", {"--data", folder, "--port", "0"}, ChildProcess::Errors::Read);
        const std::string line = program.ReadLine().value_or("");
        if (line.starts_with("listening"))
            program.Interrupt();
        EXPECT_EQ(program.Wait(), 2) << line;
        return line;
    };

    // Lambdas without captures turn into plain function pointers, which lets the three share an
    // array.
    const std::pair<const char*, void (*)(const std::string&)> damages[] = {
        {"a spoilt page", spoilLastPage}, {"cut in half", cutInHalf}, {"cut within its header", cutToHeader}};
    for (const auto& [name, damage] : damages) {
        const TemporaryFolder folder;
        const std::string file = database(folder);
        damage(file);
        const std::string line = refusal(folder.Path());
        EXPECT_THAT(line, HasSubstr("the database " + file + " is damaged")) << name;
        EXPECT_THAT(line, HasSubstr("move it and any " + file + "-wal away")) << name;
    }

    const TemporaryFolder folder;
    ServerProcess first(folder.Path());
    // The second server has to find the folder taken before it changes anything there, as the
    // first goes on writing to it.
    EXPECT_THAT(refusal(folder.Path()), HasSubstr("another server uses the data folder " + folder.Path()));
    EXPECT_THAT(first.Command("account phone"), Not(IsEmpty())) << "the first one goes on writing";
    first.Interrupt();
    EXPECT_EQ(first.Wait(), 0);
    // Once the first has ended the folder is free again, and the account it made after the refusal
    // is there.
    ServerProcess after(folder.Path());
    EXPECT_THAT(after.Command("users"), HasSubstr("1 "));
}

TEST(ServerChoice, StartsALocalServerOnlyWhenNoneIsNamedAndNoneAnswers)
{
    const TemporaryFolder folder;
    // Port 0 lets the system pick a free port. The server is a temporary and ends with this
    // statement, so the number is known and nothing listens on it.
    const int freePort = GameServer(folder.Path(), "127.0.0.1", 0).Port();
    const std::string address = "127.0.0.1:" + std::to_string(freePort);
    // A named server is taken as it is, even when it does not answer: nothing is started, only the
    // setting changes.
    EXPECT_FALSE(ChooseServer(address, folder.Path()));
    EXPECT_EQ(AppSettings::Get("configServer"), "http://" + address + "/");
    EXPECT_FALSE(ServerAnswers(address));

    // With no name given the address comes from the setting that the call above left, so the local
    // server starts on that very port. Keeping the returned object keeps it running.
    const auto local = ChooseServer("", folder.Path());
    ASSERT_TRUE(local);
    EXPECT_TRUE(ServerAnswers(address));
    // Now the address answers, so there is nothing to start.
    EXPECT_FALSE(ChooseServer("", folder.Path()));

    for (const char* wrong : {":5201", "host:port", "host:70000", "http://host:5201"})
        EXPECT_THROW((void)ChooseServer(wrong, folder.Path()), SettingError) << wrong;
}

TEST(ServerChoice, TakesAClockAnswerThatIsNoDateForNoWrongKey)
{
    const TemporaryFolder folder;
    ServerProcess server(folder.Path());
    // An empty answer, an encrypted text that is no date, and a text that was never encrypted:
    // none of them shows that the keys differ.
    for (const std::string& answer : {std::string(), Transport::CryptRC4::Encrypt("tomorrow"), std::string("noon")}) {
        // Clears the answer of the round before, so that only one is in force.
        server.Command("mend");
        server.Command("answer timed " + answer);
        EXPECT_NO_THROW((void)ChooseServer(server.Address(), folder.Path())) << answer;
    }
}

TEST(ServerChoice, NamesAWrongCipherKey)
{
    const TemporaryFolder folder;
    const ServerProcess stranger(folder.Path(), 0, {"cipherKey=another-key-of-thirty-two-chars!"});
    // The empty option goes to the address in the setting, which the first round pointed at the
    // same server; a wrong key has to be named there too, not answered by starting another server.
    for (const std::string& option : {stranger.Address(), std::string()}) {
        EXPECT_THAT([&] { return ChooseServer(option, folder.Path()); },
            ThrowsMessage<ServerStartError>(HasSubstr("another cipherKey")));
    }
}
