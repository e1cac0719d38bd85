/*
 * Checks the data layer from the inside out: the cipher and hash, the JSON records, the transport
 * settings, then whole calls. DataLayerTest puts itself in place of the transport, so a call's
 * post ends up as text in the fixture and the test plays the server by running one of the kept
 * callbacks. Two servers are covered: the legacy one takes an encrypted body in a single field,
 * the main one takes plain form fields with a token. Settings are static, and tests that expect
 * unset values need to start with none made.
 */
#include "game/data_layer/api/account_api.h"
#include "game/data_layer/api/friends_api.h"
#include "game/data_layer/api/match_api.h"
#include "game/data_layer/api/news_api.h"
#include "game/data_layer/api/promo_api.h"
#include "game/data_layer/crypt_rc4.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/data_layer/transport_settings.h"
#include "game/data_layer/web_controller.h"
#include "platform/base/codecs.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "support/outside_suites.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

using namespace Tessarin::Common;
using namespace Tessarin::Gorvash::Legacy;
using namespace Transport;
using testing::HasSubstr;
namespace Api = DAL::Common;
namespace Legacy = DAL::Gorvash::Legacy;

TEST(Cipher, GivesTheKeystreamsOfRfc6229)
{
    // Encoding zeros yields the bare keystream, since the cipher XORs it with the text. The length
    // of 4112 is 4096 + 16, enough to compare the first block and the one at offset 4096.
    const std::string zeros(4112, '\0');
    const std::string stream = RC4("\x01\x02\x03\x04\x05").Encode(zeros, 4112);
    EXPECT_EQ(ToHex(stream.substr(0, 16)), "b2396305f03dc027ccc3524a0a1118a8");
    EXPECT_EQ(ToHex(stream.substr(4096)), "ff25b58995996707e51fbdf08b34d875");

    std::string longKey;
    // Builds the 32-byte key 1, 2, 3 up to 32, to cover a key much longer than the five bytes
    // above.
    for (char byte = 1; byte <= 32; ++byte)
        longKey += byte;
    EXPECT_EQ(ToHex(RC4(longKey).Encode(zeros, 16)), "eaa6bd25880bf93d3f5d1e4ca2611d91");

    // The second argument decides how many bytes are encoded, so zero gives an empty result even
    // with text present.
    EXPECT_EQ(RC4("k").Encode("abc", 0), "");

    EXPECT_EQ(CryptRC4::Decrypt(CryptRC4::Encrypt("方块")), "方块");
    EXPECT_EQ(CryptRC4::Encrypt(""), "");
    EXPECT_EQ(CryptRC4::Decrypt(""), "");
    // Base64 is read strictly: a character outside the alphabet, missing or surplus padding, a
    // trailing line break and an inner space each raise FormatError.
    for (const std::string_view bad : {"no*!", "QQ", "Q===", "QQ==\r\n", "Q Q=="})
        EXPECT_THROW(CryptRC4::Decrypt(bad), FormatError) << bad;
    // The byte FF is not valid UTF-8, so decrypting replaces it with U+FFFD and keeps the letters
    // around it. The literal is split because the hex escape would otherwise take in the b as
    // another digit.
    EXPECT_EQ(CryptRC4::Decrypt(EncodeBase64(RC4(AppSettings::Get("cipherKey"))
                      .Encode("a\xFF"
                              "b",
                          3))),
        "a\uFFFDb");

    // What the server and the stored retry records read, under the development key of config/settings.xml.
    ASSERT_EQ(AppSettings::Get("cipherKey"), "gorvash-development-cipher-key-1");
    // The second round must give the same text, so each Encrypt has to start the keystream afresh;
    // a position carried over from the call before would change the result.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(CryptRC4::Encrypt("2026-12-30 11:40:05"), "rDjqCPYU3r6VwiiVSo2m/jWzVg==");
        EXPECT_EQ(CryptRC4::Encrypt(R"({"entity":"Auth","sender":0})"), "5Sq9UK9MmOqEyCrlDsP67COhEMY5r4Ackp3K3Q==");
    }

    // The hash is SHA-256 over the UTF-8 bytes, in lowercase hex. Empty text is valid input and
    // has a hash of its own.
    EXPECT_EQ(CryptSHA::GenerateHash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(CryptSHA::GenerateHash("方块"), "2753766d18e25548b997cb714be9eab175877bb82c738ee728c5f31b229dc5cc");
}

TEST(Records, StartUnansweredAndKeepTheirWireNames)
{
    // A fresh record counts as an error until the server's answer sets another code, so a record
    // nobody filled in cannot pass for success.
    EXPECT_TRUE(Response().IsError() && !Response().NoError());
    EXPECT_EQ(Response().error, ErrorCode::NOT_QUERY);
    EXPECT_TRUE(FromJson<Response>(R"({"error":0,"descr":null})").NoError());
    // The path given to a request is used for addressing and must not show up in its body.
    EXPECT_EQ(ToJson(SimpleRequest("api/Friend/List")), "{}");
    EXPECT_EQ(ToJson(AloneFieldRequest<int>("api/x", 7)), R"({"Field":7})");
    // JSON object keys are text, yet the map is looked up by number: "12" becomes 12. The answer
    // has no error field, so the starting code stays.
    const auto map = FromJson<ListMapItemResponse<Outcome>>(R"({"Items":{"12":{"Id":4,"Type":2,"Value":"v"}}})");
    EXPECT_EQ(map.Items.at(12).Type, 2);
    EXPECT_EQ(map.error, ErrorCode::NOT_QUERY);
    // Pins the field order too: a record's own fields come first, then those shared with Response.
    // The unset code NOT_QUERY is written as 3.
    BuyItemResponse<int> bought;
    bought.Outcomes = {Outcome{}};
    EXPECT_EQ(ToJson(bought),
        R"({"Riches":null,"Item":0,"Outcomes":[{"Type":0,"Value":null,"Context":0,"Id":0}],"error":3,"descr":null})");
    // Enums travel as their numbers, so renumbering one would change what is sent.
    EXPECT_EQ(ToJson(std::vector{Store::Sorvani, Store::VK}), "[4,39]");
    const auto signedIn = FromJson<AuthorizationResponse>(R"({"user_id":5,"LastEnter":"2026-12-30T11:45:08"})");
    EXPECT_EQ(signedIn.LastEnter, DateTime(2026, 12, 30, 11, 45, 8));
}

// Keeps messages in one string with a letter for the level, so a single comparison covers level,
// wording and order.
struct RecordingLogger final : Api::Base::ILogger {
    std::string lines;

    void Error(const std::string& message) override { lines += "E " + message + "\n"; }
    void Info(const std::string& message) override { lines += "I " + message + "\n"; }
};

TEST(TransportSettings, HaveNoDefaultsAndRefuseBlanks)
{
    // Must begin with no host or user set, as the first reads are expected to throw.
    const auto log = std::make_shared<RecordingLogger>();
    Settings::SetCustomLogger(log);
    EXPECT_FALSE(Settings::IsInited());
    EXPECT_THROW(Settings::MyUserId(), MissingSetting);
    // The main host is read before anything is posted, so the call throws at once instead of
    // returning a failed call.
    EXPECT_THROW(Api::FriendsAPI::GetFriendList(), MissingSetting);
    // Here the missing legacy host is logged but comes back as an error value, not as an
    // exception.
    EXPECT_EQ(WebController::RequestToServer("{}").Error, ServerError::ServerIsNotAvailable);
    Settings::SetWebHost("http://a/");
    // A refused write leaves the earlier host in place.
    EXPECT_THROW(Settings::SetWebHost(" "), MissingSetting);
    EXPECT_EQ(Settings::WebHost(), "http://a/");
    // The missing user left no line, so the log starts with the main host read by GetFriendList,
    // then the legacy host read by RequestToServer.
    EXPECT_EQ(log->lines,
        "I WebHost in DAL is NULL or Empty\nE WebHostGo in DAL is NULL or Empty\n"
        "I WebHost in DAL changed on http://a/\nI Value (from set) WebHost DAL is NULL or Empty\n");
}

TEST(TransportSettings, EachReadOrWriteOfABlankNamesItAtItsLevel)
{
    const auto log = std::make_shared<RecordingLogger>();
    Settings::SetCustomLogger(log);
    // Each row holds a call, the log line it must write and the text of its exception. An empty
    // line means that the call throws without logging anything.
    const std::tuple<std::function<void()>, std::string, std::string> cases[] = {
        {[] { Settings::WebHost(); }, "I WebHost in DAL is NULL or Empty", "WebHost in DAL is NULL or Empty"},
        {[] { Settings::SessionServerHost(); }, "I sessionServerHost in DAL is NULL or Empty",
            "sessionServerHost in DAL is NULL or Empty"},
        {[] { Settings::Go::WebHost(); }, "E WebHostGo in DAL is NULL or Empty", "WebHostGo in DAL is NULL or Empty"},
        {[] { Settings::Go::WebHostGoIPv6(); }, "E WebHostGoIPv6 in DAL is NULL or Empty",
            "WebHostGoIPv6 in DAL is NULL or Empty"},
        {[] { Settings::AccountId(); }, "E No AccountId in DAL", "No AccountId in DAL"},
        {[] { Settings::DeviceId(); }, "E No DeviceId in DAL", "No DeviceId in DAL"},
        {[] { Settings::MyUserId(); }, "", "No user in DAL (Possible not yet authorized)"},
        {[] { Settings::Go::MyUserId(); }, "", "No user in go DAL (Possible not yet authorized)"},
        {[] { Settings::MyStore(); }, "", "No store in DAL (Possible not yet authorized)"},
        {[] { Settings::MyLanguage(); }, "", "No language in DAL (Possible not yet authorized)"},
        {[] { Settings::MyPlatform(); }, "", "No platform in DAL"},
        {[] { Settings::SetSessionServerHost("\t"); }, "I Value (from set) _sessionServerHost DAL is NULL or Empty",
            "Value (from set) _sessionServerHost DAL is NULL or Empty"},
        {[] { Settings::Go::SetWebHost(""); }, "E Value (from set) WebHostGo DAL is NULL or Empty",
            "Value (from set) WebHostGo DAL is NULL or Empty"},
        {[] { Settings::Go::SetWebHostGoIPv6(" "); }, "E Value (from set) WebHostGoIPv6 DAL is NULL or Empty",
            "Value (from set) WebHostGoIPv6 DAL is NULL or Empty"},
        {[] { Settings::SetAccountId(" "); }, "E Not correct value for AccountId", "Not correct value for AccountId"},
        {[] { Settings::SetDeviceId(""); }, "E Not correct value for DeviceId", "Not correct value for DeviceId"},
    };
    for (const auto& [call, line, error] : cases) {
        log->lines.clear();
        try {
            call();
            // Reached only if the call returned normally. It records the failure and lets the log
            // check below run as well.
            ADD_FAILURE() << error << " was not raised";
        } catch (const MissingSetting& fault) {
            EXPECT_EQ(fault.what(), error);
        }
        EXPECT_EQ(log->lines, line.empty() ? "" : line + "\n") << error;
    }

    log->lines.clear();
    Settings::SetSessionServerHost("ws://s");
    Settings::Go::SetWebHost("http://l");
    Settings::Go::SetWebHostGoIPv6("http://6");
    // Only blank values are refused; the others are stored untrimmed, here with both spaces. The
    // log compared below also shows that setting an account id writes no line.
    Settings::SetAccountId(" a ");
    EXPECT_EQ(Settings::AccountId(), " a ");
    EXPECT_EQ(log->lines,
        "I _sessionServerHost in DAL changed on ws://s\nI WebHostGo in DAL changed on http://l\n"
        "I WebHostGoIPv6 in DAL changed on http://6\n");
    // A blank version does not throw like the other settings: it reads back as N/A, the text that
    // also appears in the login body of a later test.
    for (const std::string version : {"", " ", "1.0"}) {
        Settings::SetVersion(version);
        EXPECT_EQ(Settings::Version(), version == "1.0" ? "1.0" : "N/A");
    }
    EXPECT_EQ(Settings::VersionId, 1);
    // Hosts, account and version are set by now, and still only a user id makes the settings count
    // as ready.
    EXPECT_FALSE(Settings::IsInited());
    // Zero is a real value here: what counts is that an id was set, not that it differs from zero.
    Settings::SetMyUserId(0);
    EXPECT_TRUE(Settings::IsInited());
}

TEST(TransportSettings, TheConsoleLoggerWritesOnlyWhileDebugging)
{
    DAL::Common::Base::ConsoleLogger console;
    testing::internal::CaptureStdout();
    // Written while the debug flag is still off, so it must be dropped rather than held back until
    // the flag goes on.
    console.Error("quiet");
    Settings::IsDebug = true;
    console.Error("e");
    console.Info("i");
    // The two levels differ by one space after the prefix, and the comparison is exact.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[DAL] e\n[DAL]i\n");
}

/// Stands in for the transport: keeps the last post, for the test to answer.
class DataLayerTest : public SceneTest {
protected:
    // Fills in the settings that the calls read, then takes over the transport. The version is
    // left unset on purpose of the body check, which expects N/A.
    DataLayerTest()
    {
        Settings::SetCustomLogger(log);
        Settings::SetWebHost("main/");
        Settings::Go::SetWebHost("legacy");
        // This id comes back as the sender in legacy bodies, apart from the login and link
        // requests, which send 0.
        Settings::Go::SetMyUserId(123);
        Settings::SetAccountId("account");
        Settings::SetDeviceId("device");
        Settings::SetMyPlatform(Platform::SorvaniID);
        Settings::SetMyStore(Store::Sorvani);
        Settings::SetMyLanguage(Language::Chinese);
        Settings::MyToken = "T";
        // Makes posts go to the function below in place of the network.
        Settings::UseCustomTransport = true;
        WebController::ExternalRequestToServer = [this](const WebForm& form, const std::string& url, auto ok, auto no) {
            // Assigning the address first discards the previous post. Each field follows as a
            // space, its name and its value, so the text shows the fields in the order of the
            // form. Legacy values are decrypted to keep the expected texts readable, which also
            // proves that they were encrypted.
            posted = url;
            for (const auto& [name, value] : form.All())
                posted += " " + name + "=" + (url == "legacy" ? CryptRC4::Decrypt(value) : value);
            // Only the callbacks of the latest post are kept, so a test has to answer one call
            // before it makes the next.
            answer = ok;
            giveUp = no;
        };
    }

    const std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    std::string posted;
    TextCallback answer, giveUp;
};

TEST_F(DataLayerTest, PostsEachCallInItsWireForm)
{
    // Pairs each call with the exact text it must post. Legacy bodies end with the entity and the
    // sender. Main calls append their path to the host and always carry the token as its own
    // field; where the arguments travel as form fields, the body is an empty object. Some values
    // change shape on the way: the flags of SetStatQuestEnd become 1 and 0, SaveMap embeds the map
    // as JSON text inside a string, and map cache ids must survive beyond 32 bits.
    const std::pair<std::function<void()>, const char*> calls[] = {
        {Legacy::AccountAPI::Authorization,
            R"(legacy data={"outerId":"account","native":"device","platform":4,"store":4,"relink":false,"token":null,"entity":"Auth","sender":0})"},
        {[] { Legacy::AccountAPI::Link("social", "native", 4); },
            R"(legacy data={"outer_id":"native","outer_id_old":"social","platform":4,"entity":"DemandLoginLink","sender":0})"},
        {Legacy::BattleRoyaleAPI::GetRoyaleTags, R"(legacy data={"entity":"GetRoyaleTags","sender":123})"},
        {Legacy::MapCraftAPI::GetNeoCraftInfo, R"(legacy data={"id":0,"entity":"NeoCraftInfoGet","sender":123})"},
        {[] { Legacy::MapCraftAPI::SetMapVote(9, -1); },
            R"(legacy data={"voite":-1,"id":9,"entity":"DemandMapVoite","sender":123})"},
        {[] { Legacy::UserAPI::SetStatQuestEnd(7, 95, {true, false, true}); },
            R"(legacy data={"star1":1,"star2":0,"star3":1,"end":95,"id":7,"entity":"StatQuestEnd","sender":123})"},
        {[] { Api::AccountAPI::AuthorizationForce(42); },
            R"(main/api/Authorization/Force data={"user_id":42,"device_uid":"device","account_uid":"account","platform":4,"store":4,"language":10,"version":"N/A","inner_sign":null} token=T)"},
        {[] { Api::FLoginAPI::Enter("Иван1", "p"); },
            R"(main/api/FLogin/Enter data={"Login":"Иван1","Password":"p"} token=T)"},
        {[] { Api::FriendsAPI::FrendshipAct(77, Friends::FriendshipAct::AcceptInvite); },
            "main/api/Friend/Act data={} token=T act=2 friendId=77"},
        {[] { Api::NewsAPI::GetNewsForLang(Language::Chinese); },
            "main/api/News/Get/Alone data={} token=T store=4 lang=10"},
        {[] { Api::AccountAPI::SetSysInfo("m", "s"); }, "main/api/SysInfo data={} token=T devModel=m sysInfo=s"},
        {[] { Api::AccountAPI::Relink("n", "o", Platform::VK); },
            R"(main/api/Account/Relink data={"new_account_uid":"n","old_account_uid":"o","platform":39} token=T)"},
        {Api::NewsAPI::GetChannels, "main/api/News/Get/Channel data={} token=T itemId=10"},
        {[] { Api::NewsAPI::GetPersonalNews(Language::Arabic); },
            "main/api/News/Get/Personal/Alone data={} token=T itemId=12"},
        {[] { Api::PromoApi::GetPromoFL(""); }, R"(main/api/Promo/ data={"promoCode":""} token=T)"},
        {[] { Api::PromoApi::GetPromoChina("GIFT"); }, R"(main/api/Demand/Promo data={"promoCode":"GIFT"} token=T)"},
        {Legacy::MapCraftAPI::SetBlocks, R"(legacy data={"entity":"DemandBlocks","sender":123})"},
        {[] { Legacy::MapCraftAPI::SaveMap(3, "Fort", true, BuildedMapData()); },
            R"(legacy data={"name":"Fort","active":1,"data":"{\"products\":[],\"spec\":[],\"idMap\":0,\"terrain\":0,\"envir\":0,)"
            R"(\"sky\":0,\"material\":0,\"finish\":0,\"mapName\":null}","id":3,"entity":"DemandMapSet","sender":123})"},
        {[] { DAL::Gorvash::MapCacheAPI::Load(5'000'000'000); },
            "main/api/MapCache/Load data={} token=T itemId=5000000000"},
        {[] { DAL::Gorvash::MapCacheAPI::Load(12, 3); },
            "main/api/MapCache/Load/FromType data={} token=T mapId=12 typeId=3"},
        {[] { DAL::Gorvash::MapCacheAPI::Save("eJw="); }, R"(main/api/MapCache/Save data={"MapData":"eJw="} token=T)"},
        {[] { DAL::Gorvash::MapCacheAPI::Clear(-7); }, "main/api/MapCache/Clear data={} token=T itemId=-7"},
        {[] {
             // The id is given in capitals and must be sent in lowercase.
             DAL::Gorvash::LoggerAPI::SendBattleAction(
                 Guid::Parse("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"), 1200, -2, 4, 255);
         },
            R"(main/api/GVO/Log/BattleAction data={"RoomId":"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9","RoomMap":1200,)"
            R"("BattleType":-2,"ActionType":4,"Value":255,"SessionId":"00000000-0000-0000-0000-000000000000"} token=T)"},
        {[] { DAL::Gorvash::LoggerAPI::SendLevelUp(200); },
            R"(main/api/GVO/Log/LevelAUP data={"Level":200,"SessionId":"00000000-0000-0000-0000-000000000000"} token=T)"},
    };
    for (const auto& [call, expected] : calls) {
        // A call that posted nothing would leave the previous row's text behind and so fail the
        // comparison.
        call();
        EXPECT_EQ(posted, expected);
    }

    // The four calls below return their request text instead of posting it. Clearing first lets
    // the last check prove that nothing was sent.
    posted.clear();
    // The arguments are prize, order and chest, while the body lists the chest before the order:
    // 1, 2, 3 gives Chest 3 and Order 2.
    EXPECT_EQ(Legacy::ChestNeoAPI::AddPrize(1, 2, 3),
        R"({"Prize":1,"Chest":3,"Order":2,"entity":"AddChestPrize","sender":123})");
    EXPECT_EQ(Legacy::ChestNeoAPI::ClearChest(3), R"({"Chest":3,"entity":"ClearChestPrize","sender":123})");
    EXPECT_EQ(Legacy::BattleRoyaleAPI::SetRoyaleTags(40), R"({"Amount":40,"entity":"SetRoyaleTags","sender":123})");
    EXPECT_EQ(Legacy::MapCraftAPI::SetNeoCraftInfo(6), R"({"Modules":6,"entity":"NeoCraftInfoSet","sender":123})");
    EXPECT_EQ(posted, "");
}

TEST_F(DataLayerTest, TakesErrorCodesByEachServersRule)
{
    // The legacy server may send its code as text. Leading space is skipped, so " 5" gives 5,
    // while an unreadable, empty or absent code counts as 0.
    for (const auto& [text, code] :
        {std::pair{R"({"error":" 5"})", 5}, {R"({"error":"x"})", 0}, {R"({"error":""})", 0}, {"{}", 0}}) {
        const auto call = Legacy::UserAPI::Clear();
        answer(CryptRC4::Encrypt(text));
        EXPECT_EQ(call.Data()->error, ErrorCode{code}) << text;
    }

    // On the main server an absent code keeps NOT_QUERY instead of turning into 0. The request
    // path is joined to the description with no separator, so why becomes whyapi/Friend/List.
    const auto call = Api::FriendsAPI::GetFriendList();
    answer(R"({"descr":"why"})");
    EXPECT_EQ(call.Data()->error, ErrorCode::NOT_QUERY);
    EXPECT_EQ(call.Data()->descr, "whyapi/Friend/List");

    // A raw request hands back the decrypted text in Field whatever it holds. Empty text gives
    // code 10, text that is not JSON gives 0, and a readable code is taken over.
    for (const auto& [text, code] : {std::pair{"", 10}, {"not JSON", 0}, {R"({"error":8})", 8}}) {
        const auto raw = Legacy::UserAPI::LegacyRequest("{}");
        answer(CryptRC4::Encrypt(text));
        EXPECT_EQ(raw.Data()->error, ErrorCode{code}) << text;
        EXPECT_EQ(raw.Data()->Field, text);
    }
    // White space alone is treated as a blank answer before any decoding, so the call still
    // delivers a record with an error code instead of failing.
    const auto blank = Legacy::UserAPI::LegacyRequest("{}");
    answer(" \r\n");
    ASSERT_TRUE(blank.Data());
    EXPECT_EQ(blank.Data()->error, ErrorCode::NOT_CORRECT_DATA);

    log->lines.clear();
    // The finish line is written from the record, not from the received text: the unknown field
    // extra is gone and the path is already part of the description.
    Api::FriendsAPI::ClearAll();
    answer(R"({"error":7,"descr":"x","extra":1})");
    EXPECT_EQ(log->lines,
        "I handler.Data=Tessarin.Common.Response\nI type of TResponse=Response\n"
        R"(I Finish={"error":7,"descr":"xapi/Friend/Clear"})"
        "\n");
    // The path is added for error codes only: code 0 keeps a null description, and code 2 without
    // a description gets the path alone.
    for (const auto& [text, shown] : {std::pair{R"({"error":0})", R"({"error":0,"descr":null})"},
             {R"({"error":2})", R"({"error":2,"descr":"api/Friend/Clear"})"}}) {
        log->lines.clear();
        Api::FriendsAPI::ClearAll();
        answer(text);
        EXPECT_THAT(log->lines, HasSubstr(std::string("I Finish=") + shown + "\n")) << text;
    }
    // Legacy answers get no path, so the description stays null even with an error.
    Legacy::UserAPI::Clear();
    answer(CryptRC4::Encrypt(R"({"error":4})"));
    EXPECT_THAT(log->lines, HasSubstr(R"(I Finish={"error":4,"descr":null})"));
}

TEST_F(DataLayerTest, ReadsTheLegacyAnswersByTheirOwnNames)
{
    // Only a Ban of exactly 1 means banned; 2 does not.
    for (const auto& [ban, banned] : {std::pair{0, false}, {1, true}, {2, false}}) {
        const auto call = Legacy::AccountAPI::Authorization();
        answer(CryptRC4::Encrypt(FormatText(R"({{"error":0,"Id":55,"exists":true,"Ban":{0}}})", ban)));
        EXPECT_EQ(call.Data()->Banned(), banned) << ban;
        EXPECT_EQ(call.Data()->Id, 55);
    }
    // Unlike Ban above, blocked is not compared with 1: a value of 3 counts as blocked too.
    const auto vote = Legacy::MapCraftAPI::SetMapVote(1, 1);
    answer(CryptRC4::Encrypt(R"({"error":"0","blocked":3})"));
    EXPECT_TRUE(vote.Data()->IsBlocked());
    const auto start = Legacy::UserAPI::SetQuestStart(4);
    // The wire name differs from the field: outer_id fills Id here, and id fills UserId in the
    // login info below.
    answer(CryptRC4::Encrypt(R"({"outer_id":200})"));
    EXPECT_EQ(start.Data()->Id, 200);
    const auto info = Legacy::AccountAPI::GetLoginInfo("s");
    answer(CryptRC4::Encrypt(R"({"id":8,"state":2,"Level":3,"MyName":"Bo"})"));
    EXPECT_EQ(info.Data()->CurrentInfoState(), LoginInfoState::Different);
    EXPECT_EQ(info.Data()->UserId, 8);

    const auto load = Legacy::MapCraftAPI::LoadMap(9);
    answer(CryptRC4::Encrypt(R"({"slot":1,"name":"A","active":2,"data":"{\"mapName\":\"A\"}"})"));
    // A reference to the call's own record, so the change of data below acts on the same object
    // that has already read its map.
    LoadMapResponse& map = *load.Data();
    EXPECT_TRUE(map.IsActive());
    ASSERT_TRUE(map.Map());
    // Map reads the text once and keeps the result, so the new text has no effect and the name is
    // still A.
    map.data = "{}";
    EXPECT_EQ(map.Map()->mapName, "A");
    // A failed read is kept as well: the first call finds no map in the empty record, and text
    // supplied later is not looked at.
    LoadMapResponse unreadable;
    EXPECT_FALSE(unreadable.Map());
    unreadable.data = "{}";
    EXPECT_FALSE(unreadable.Map());
}

TEST_F(DataLayerTest, AnUnusableAnswerFailsTheCall)
{
    // Covers empty text, JSON of the wrong shape, text that is not JSON, a list field holding a
    // number and a list entry that names a type. Each has to finish the call with an exception and
    // no data.
    for (const char* text : {"", "null", "[]", "<html>", R"({"Items":7})", R"({"Items":[{"$type":"Evil, x"}]})"}) {
        const auto call = Api::FriendsAPI::GetFriendList();
        answer(text);
        EXPECT_TRUE(call.IsDone() && call.Exception() && !call.Data()) << text;
    }
    // A decoding fault has to end up in the call; it must not escape from the callback that
    // delivers the answer.
    const auto rawCall = Legacy::UserAPI::LegacyRequest("{}");
    answer("not Base64!");
    EXPECT_TRUE(rawCall.Exception());
    const auto legacyCall = Legacy::UserAPI::Clear();
    answer("not Base64!");
    EXPECT_TRUE(legacyCall.Exception());
}

TEST_F(DataLayerTest, AnAnswerIsReadOnlyWhenTheWholeOfItIsJson)
{
    // The first letter of a file name gives the expected verdict: y must be accepted, n must be
    // refused, and i is left to the parser.
    const auto suite = ReadOutsideSuite("json-test-suite/test_parsing", ".json");
    if (!suite)
        GTEST_SKIP() << "the JSON suite is not beside this project";
    // A call fails on anything but a record of its kind; what is not JSON fails it as such.
    const auto refusedAsText = [](const std::exception* failure) {
        // A call without a failure gives empty text and so counts as not refused. The two phrases
        // are the parser's own messages; rewording them there would break this test.
        const std::string why = failure ? failure->what() : "";
        return why.find("not JSON") != why.npos || why.find("nested too deeply") != why.npos;
    };
    for (const auto& [name, text] : *suite) {
        const auto call = Api::FriendsAPI::GetFriendList();
        answer(text);
        const auto legacyCall = Legacy::UserAPI::Clear();
        answer(CryptRC4::Encrypt(text));
        ASSERT_TRUE(call.IsDone() && legacyCall.IsDone()) << name;
        // Files marked i only need to finish the calls. For the others the reason is compared, not
        // mere failure: a valid document such as a bare number is no record and fails the call
        // too, but for another reason.
        if (name[0] != 'i') {
            EXPECT_EQ(refusedAsText(call.Exception()), name[0] == 'n') << name;
            EXPECT_EQ(refusedAsText(legacyCall.Exception()), name[0] == 'n') << name;
        }
    }

    const auto call = Api::FriendsAPI::GetFriendList();
    // The zero byte is added as a character so that it becomes part of the string. Reading must
    // not stop there and accept the valid JSON in front of it.
    answer(std::string(R"({"Items":[]})") + '\0' + "junk");
    EXPECT_TRUE(refusedAsText(call.Exception()));
}

TEST_F(DataLayerTest, CallsBackOnceAndOnlyThoseWhoCameInTime)
{
    std::string heard;
    // The inner function outlives this one, so it copies the word and refers only to heard, which
    // lives to the end of the test.
    const auto note = [&](const char* word) { return [&heard, word](const auto& what) { heard += word; }; };
    const auto call = Api::FriendsAPI::ClearAll();
    call.Subscribe({Tracked::Process(), note("1")}).Catch({Tracked::Process(), note("!")});
    // Subscribers run in the order they were added, hence 1 before 2.
    call.Subscribe({Tracked::Process(), note("2")});
    answer(R"({"error":0})");
    // The call is already finished, so this subscriber is not run, neither now nor by the giveUp
    // that follows. That second outcome must not reach the Catch handler either.
    call.Subscribe({Tracked::Process(), note("late")});
    giveUp("too late");
    EXPECT_EQ(heard, "12");

    // Catch returns the call, so the failure can still be read from it after the handler has run.
    const auto lost = Api::FriendsAPI::ClearAll().Catch({Tracked::Process(), note("!")});
    giveUp("no route");
    EXPECT_EQ(heard, "12!");
    EXPECT_STREQ(lost.Exception()->what(), "no route");
}

TEST_F(DataLayerTest, NeverLogsTheSessionToken)
{
    const auto call = Api::AccountAPI::AuthorizationForce(1);
    answer(R"({"error":0,"token":"s3cret","user_id":5})");
    EXPECT_EQ(call.Data()->token, "s3cret");
    // The first text breaks off inside the token; the second is valid JSON but has the secret
    // where a number belongs. An error message that quoted the input or the bad value would put it
    // in the log.
    for (const char* broken : {R"({"token":"s3cret)", R"({"token":"s3cret","user_id":"s3cret"})"}) {
        Api::AccountAPI::AuthorizationForce(1);
        answer(broken);
    }
    // Shows that the record and the failures really were logged, so the last check does not pass
    // merely because the log is empty.
    EXPECT_THAT(log->lines, HasSubstr(R"("user_id":5)"));
    EXPECT_THAT(log->lines, HasSubstr("Ожидался: Tessarin.Common.AuthorizationResponse"));
    EXPECT_THAT(log->lines, Not(HasSubstr("s3cret")));
}

TEST_F(DataLayerTest, ChecksAFormLoginBeforePosting)
{
    using enum FLogin::FLoginState;
    // The rows mark the limits: a login of 36 letters is too long while 35 passes on to the
    // password check, two letters are too few while three pass, and a password of 51 is too long.
    const std::tuple<std::string, std::string, FLogin::FLoginState> pairs[] = {{std::string(36, 'a'), "p", NameToLong},
        {"ab", "p", NameToShort}, {"Иван", "p", NoLatinLogin}, {"abc", std::string(51, 'p'), PasswordToLong},
        {std::string(35, 'a'), "", PasswordToShort}, {"abc", "密码", NoLatinPass}};
    for (const auto& [login, password, state] : pairs) {
        const auto call = Api::FLoginAPI::Registration(login, password);
        // The call is complete on return, without an answer from the transport, and carries the
        // reason in State rather than as an exception.
        ASSERT_TRUE(call.Succeeded());
        EXPECT_EQ(call.Data()->State, state);
    }
    EXPECT_EQ(posted, "");
}

TEST_F(DataLayerTest, ItsOwnTransportReportsAFailedPost)
{
    // Undoes the fixture's choice, so this post goes through the real transport.
    Settings::UseCustomTransport = false;
    // Nothing is expected to listen on this local port, so the connection should fail without
    // leaving the machine.
    Settings::SetWebHost("http://127.0.0.1:1/");
    const auto call = Api::FriendsAPI::ClearAll();
    // The failure arrives later, not within the call, so the test has to keep running until the
    // call is done.
    ASSERT_TRUE(RunUntil([&] { return call.IsDone(); }));
    EXPECT_TRUE(call.Exception());
}

TEST(BuildedMap, KeepsItsTextAndDropsWhatItCannotUse)
{
    // Must match what ToString writes character for character, including the field order and the
    // .0 on whole coordinates.
    const std::string text = R"({"products":[{"id":12,"pX":0.1,"pY":0.0,"pZ":0.0,"rX":0.0,"rY":90.0,"rZ":0.0}],)"
                             R"("spec":[{"id":2,"pX":4.0,"pY":1.0,"pZ":-3.5,"rX":0.0,"rY":0.0,"rZ":0.0}],)"
                             R"("idMap":0,"terrain":1,"envir":2,"sky":1,"material":3,"finish":1,"mapName":"Arena"})";
    BuildedMapData map = BuildedMapData::TryParse(text).value();
    EXPECT_EQ(map.ToString(), text);
    // Names are derived from the list and the id: product 12 becomes BuildElement_12, while id 2
    // under spec is a respawn with a fixed name.
    EXPECT_EQ(map.products[0].Name(), "BuildElement_12");
    EXPECT_EQ(map.spec[0].Name(), "Respawn_Blue");
    EXPECT_TRUE(map.spec[0].IsRespawn());
    // A name that matches no known element raises FormatError.
    EXPECT_THROW(map.spec[0].SetName("Respawn"), FormatError);

    const std::string unnamed = R"({"products":[],"spec":[],"idMap":0,"terrain":0,"envir":0,"sky":0,"material":0,)"
                                R"("finish":0,"mapName":null})";
    // An unset map name is written as null and read back as unset; an empty name stays a separate
    // value.
    EXPECT_EQ(BuildedMapData().ToString(), unnamed);
    EXPECT_EQ(BuildedMapData::TryParse(unnamed).value().mapName, std::nullopt);
    EXPECT_EQ(BuildedMapData::TryParse(R"({"mapName":""})").value().mapName, "");

    // A null list reads as empty, and unusable entries are dropped without failing the map: one of
    // the four remains, and it is not a respawn.
    map = BuildedMapData::TryParse(R"({"products":null,"spec":[{"id":0},{"id":5},{"id":6},null]})").value();
    ASSERT_EQ(map.spec.size(), 1u);
    EXPECT_FALSE(map.spec[0].IsRespawn());

    // The last text is well-formed, but 1e999 is beyond the range of a floating-point number, so
    // the map is refused.
    for (const char* data : {"", "null", "{", R"({"products":[{"pX":1e999}]})"}) {
        LoadMapResponse answer;
        answer.data = data;
        EXPECT_FALSE(answer.Map()) << data;
    }
}

} // namespace
