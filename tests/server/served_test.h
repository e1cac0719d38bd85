/*
 * Starts a real game server inside the test process and speaks to it over HTTP on the loopback
 * address. Entity requests go to the root path as encrypted JSON and their answers are decrypted,
 * while actions go to "api/" as plain form fields and are answered in plain JSON. The fixture is
 * its own client: each start of the server stores the port that the request methods build their
 * addresses from.
 */
#pragma once

#include "game/data_layer/crypt_rc4.h"
#include "platform/web/http.h"
#include "server/game_server.h"
#include "server/store/message.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>
#include <optional>

using JsonValue = server::Message;

inline JsonValue operator""_message(const char* text, size_t size) { return JsonValue::parse(text, text + size); }

/// Talks to a server as the game does.
struct ServerClient {
    std::string Url(const std::string& path = "") const
    {
        return "http://127.0.0.1:" + std::to_string(port) + "/" + path;
    }
    HttpResponse Get(const std::string& path) const { return SendBlocking(HttpRequest::Get(Url(path))); }

    HttpResponse PostEntity(const std::string& text) const
    {
        return SendBlocking(HttpRequest::Post(Url(), {{"data", Transport::CryptRC4::Encrypt(text)}}));
    }

    JsonValue EntityText(const std::string& text) const
    {
        // A status other than 200 is recorded as a failure with the request's text, but does not
        // stop the test: the body is still decrypted and parsed.
        const HttpResponse response = PostEntity(text);
        EXPECT_EQ(response.status, 200) << text;
        return JsonValue::parse(Transport::CryptRC4::Decrypt(response.body));
    }

    JsonValue Entity(const JsonValue& sender, const std::string& entity, JsonValue request = JsonValue::object()) const
    {
        // The request is this method's own copy, and a "sender" or "entity" that it already holds
        // is overwritten.
        request["sender"] = sender;
        request["entity"] = entity;
        return EntityText(request.dump());
    }

    // The sender is 0 because the user's number is what the answer brings, as "Id".
    JsonValue Auth(const std::string& outerId) const { return Entity(0, "Auth", {{"outerId", outerId}}); }

    JsonValue Field(int user, const std::string& name) const
    {
        // The user asks about itself alone, so its answer is the first of the list.
        return Entity(user, "User", {{"type", "get"}, {"users", {user}}, {"data", {name}}})["users"][0][name];
    }

    JsonValue Action(
        const std::string& action, const std::string& token, const JsonValue& data, WebForm form = {}) const
    {
        // The form is a copy too, so fields that the caller has put in travel along with these
        // two. The status of the answer is not checked here.
        form.Add("data", data.dump());
        form.Add("token", token);
        return JsonValue::parse(SendBlocking(HttpRequest::Post(Url("api/" + action), form)).body);
    }

    /// Both logins; gives the token.
    std::string LogIn(const std::string& outerId) const
    {
        // The inner login runs first, since its "Id" is part of the data that the second one
        // sends.
        return Action("Authorization/Force", "", {{"account_uid", outerId}, {"user_id", Auth(outerId)["Id"]}})["token"];
    }

    int port = 0;
};

/// A server in this process, on a free port and an empty data folder.
class ServedTest : public testing::Test, public ServerClient {
protected:
    ServedTest() { Restart(); }

    void Restart()
    {
        // The old server is gone before the new one opens the same folder, whose files stay, so a
        // test can check what outlives a restart.
        gameServer.reset();
        gameServer.emplace(folder.Path(), "127.0.0.1", 0);
        // Port 0 lets the system choose, so the number may differ after each start.
        port = gameServer->Port();
    }

    /// The output of a command that must succeed, without its last line break.
    std::string Operate(const std::string& line)
    {
        const std::string output = gameServer->Command(line);
        EXPECT_THAT(output, testing::EndsWith("ok\n")) << line;
        // Cuts "\nok\n", four characters: "a\nok\n" gives "a". A bare "ok\n" has only three, and
        // the maximum makes that an empty text instead of a wrapped-around length.
        return output.substr(0, std::max<size_t>(output.size(), 4) - 4);
    }

    // Declared before the server, so it is destroyed after it and the server never outlives its
    // files.
    TemporaryFolder folder;
    std::optional<GameServer> gameServer;
};
