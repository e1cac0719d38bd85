#include "served_test.h"
#include "support/outside_suites.h"
#include "support/socket_probe.h"

using namespace testing;
using namespace std::string_literals;

namespace {

constexpr int wrongJson = static_cast<int>(server::Fault::WrongJson);

/// The JSON parsing suite, read by each way in that takes JSON from outside.
class JsonSuiteServer : public ServedTest {
protected:
    void SetUp() override
    {
        suite = ReadOutsideSuite("json-test-suite/test_parsing", ".json");
        if (!suite)
            GTEST_SKIP() << "the JSON suite is not beside this project";
        Auth("phone");
    }

    /// A file that must parse is never answered as malformed, one that must not always is; either way the answer is a
    /// JSON record with status 200.
    static void ExpectVerdict(const std::string& name, const HttpResponse& response, const std::string& answer)
    {
        ASSERT_EQ(response.status, 200) << name;
        const JsonValue record = JsonValue::parse(answer, nullptr, false);
        ASSERT_TRUE(record.is_object()) << name;
        if (name[0] == 'y')
            EXPECT_NE(record["error"], wrongJson) << name;
        if (name[0] == 'n')
            EXPECT_EQ(record["error"], wrongJson) << name;
    }

    HttpResponse PostForm(const std::string& action, const std::string& data) const
    {
        return SendBlocking(HttpRequest::Post(Url("api/" + action), {{"data", data}, {"token", ""}}));
    }

    /// What the session socket does with a first message: "closed", or the event it sent.
    std::string Session(const std::string& message) const
    {
        SocketProbe socket("ws://127.0.0.1:" + std::to_string(port) + "/session");
        EXPECT_EQ(socket.Next(), "open");
        socket.client.SendBinary(message);
        const std::string event = socket.Next();
        return event.starts_with("error: ") ? "closed" : event;
    }

    std::optional<std::map<std::string, std::string>> suite;
};

TEST(ServerMessage, TakesWhatTheParsingSuiteCallsJsonAndRefusesTheRest)
{
    const auto suite = ReadOutsideSuite("json-test-suite/test_parsing", ".json");
    if (!suite)
        GTEST_SKIP() << "the JSON suite is not beside this project";
    for (const auto& [name, text] : *suite) {
        bool parsed = false;
        try {
            server::ParseMessage(text);
            parsed = true;
        } catch (const server::Refusal& refusal) {
            EXPECT_EQ(refusal.fault, server::Fault::WrongJson) << name;
        }
        EXPECT_TRUE(name[0] == 'i' || parsed == (name[0] == 'y')) << name;
    }
}

TEST_F(JsonSuiteServer, AFormPostTakesOnlyJson)
{
    for (const auto& [name, text] : *suite) {
        const HttpResponse response = PostForm("Authorization/Force", text);
        ExpectVerdict(name, response, response.body);
    }
    const std::string login = JsonValue{{"account_uid", "phone"}, {"user_id", 1}}.dump();
    EXPECT_TRUE(JsonValue::parse(PostForm("Authorization/Force", login).body).contains("token"));
    EXPECT_EQ(JsonValue::parse(PostForm("Authorization/Force", login + "\0 junk"s).body)["error"], wrongJson);
}

TEST_F(JsonSuiteServer, AnEntityRequestAndTheMapItCarriesTakeOnlyJson)
{
    EXPECT_EQ(EntityText(R"({"entity":"Auth","outerId":"phone"})")["Id"], 1);
    EXPECT_EQ(EntityText(R"({"entity":"Auth","outerId":"phone"})"s + "\0 junk"s)["error"], wrongJson);

    int carried = 0;
    for (const auto& [name, text] : *suite) {
        JsonValue request = {{"entity", "DemandMapSet"}, {"sender", 1}, {"id", 1}, {"active", 1}, {"data", text}};
        std::string body;
        try {
            body = request.dump();
        } catch (const JsonValue::type_error&) {
            continue; // Bytes that are not UTF-8 cannot travel in a JSON text.
        }
        ++carried;
        const HttpResponse response = PostEntity(body);
        ExpectVerdict(name, response, Transport::CryptRC4::Decrypt(response.body));
    }
    EXPECT_EQ(carried, 293); // Each file but the 25 of bytes that are not UTF-8, none of which must parse.
}

TEST_F(JsonSuiteServer, TheSessionSocketClosesOnAnythingButItsJson)
{
    const std::string token = LogIn("phone");
    const std::string connect = JsonValue{{"token", token}, {"operation", 100}}.dump();
    EXPECT_THAT(Session(connect), HasSubstr(R"("Event":50)"));
    EXPECT_EQ(Session(connect + "\0 junk"s), "closed");
    for (const auto& [name, text] : *suite)
        EXPECT_EQ(Session(text), "closed") << name;
    EXPECT_THAT(Session(connect), HasSubstr(R"("Event":50)"));
}

} // namespace
