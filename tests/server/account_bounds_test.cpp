#include "served_test.h"
#include "support/raw_socket.h"

#include "server/api/new_account_pace.h"

using namespace testing;

namespace {

class AccountBounds : public ServedTest {
protected:
    /// An entity request from 127.0.0.`from`.
    JsonValue EntityFrom(int from, const JsonValue& request) const
    {
        const std::string body = WebForm{{"data", Transport::CryptRC4::Encrypt(request.dump())}}.Encode();
        const RawSocket client = RawSocket::Connect(port, from);
        client.Send("POST / HTTP/1.1\r\nHost: a\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded"
                    "\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n\r\n" + body);
        const std::string answer = client.Receive();
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 200"));
        return JsonValue::parse(Transport::CryptRC4::Decrypt(answer.substr(answer.find("\r\n\r\n") + 4)));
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

    const NewAccountPace::Time rested = start + NewAccountPace::interval * (NewAccountPace::accountsAtOnce + 3);
    for (int account = 0; account < NewAccountPace::accountsAtOnce; ++account)
        ASSERT_TRUE(pace.Take("10.0.0.1", rested)) << account;
    EXPECT_FALSE(pace.Take("10.0.0.1", rested));
}

TEST_F(AccountBounds, OneAddressMakesAccountsOnlySoFastAndTheirPlayersGoOnLoggingIn)
{
    for (int account = 1; account <= server::NewAccountPace::accountsAtOnce; ++account)
        ASSERT_EQ(AuthFrom(2, "bot " + std::to_string(account))["Id"], account);
    const JsonValue refused = AuthFrom(2, "one bot too many");
    EXPECT_EQ(refused["error"], 130);
    EXPECT_EQ(refused["descr"], "this address has made too many accounts of late");

    EXPECT_EQ(AuthFrom(2, "bot 1")["Id"], 1) << "a known account is no new one";
    EXPECT_EQ(AuthFrom(3, "a player next door")["Id"], server::NewAccountPace::accountsAtOnce + 1);
    EXPECT_EQ(Operate("account console"), std::to_string(server::NewAccountPace::accountsAtOnce + 2));
}
