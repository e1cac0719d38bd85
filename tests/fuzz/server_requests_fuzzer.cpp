// Feeds requests to the server's handlers, and fails on a crash or on any answer that would make a client resend.

#include "game/data_layer/crypt_rc4.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/web/web_form.h"
#include "server/backend.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace server;

namespace {

// Values for the "entity" member, which SendOne sets after the spoiling, so that these requests
// always name one of them.
constexpr const char* entities[] = {"Auth", "DemandLoginRelink", "User", "FriendInfo", "DemandMapSet", "DemandMap",
    "DemandMapVoite", "StatQuest", "StatQuestStart", "StatQuestEnd", "DemandFullClear", "Currency", "NeoCraftSet",
    "DemandBlocks", "AddChestPrize", "ClearChestPrize", "GetChestPrize", "SetSuites", "GetSuites"};

// The form logins are left out, because hashing a password is slow on purpose.
constexpr const char* actions[] = {"Authorization/Force", "News/Get/Alone", "Friend/List", "Friend/Act",
    "MapCache/Save", "MapCache/Load", "MapCache/Load/FromType", "MapCache/Clear", "GVO/Log/LevelAUP"};

// Request gives each of these a value and then spoils some; Value also uses them as keys of nested
// objects. Keys are case-sensitive, so "id" and "Id" are two members.
constexpr const char* members[] = {"sender", "userId", "id", "Id", "type", "users", "data", "items", "Amount",
    "outerId", "outer_id", "outer_id_old", "name", "active", "voite", "star1", "star2", "star3", "Prize", "Chest",
    "Order", "Coins", "user_id", "account_uid", "MapData", "operation", "rec", "sesId"};

constexpr const char* texts[] = {"get", "set", "device", "Coins", "{}", "[]"};

// Swallows every answer and always says it is trusted, so socket requests are judged only by
// crashes and logged errors.
class SilentPeer final : public SocketPeer {
    void Send(std::string) override {}
    void Close() override {}
    bool Trust() override { return true; }
    void Distrust() override {}
};

/// Mostly the names and values that the handlers look for, so that their depths are reached.
Message Value(FuzzedDataProvider& input, int depth)
{
    // Arrays and objects are possible only below depth 3, which ends the recursion. A call that
    // starts at depth 3 gives a plain number or text.
    switch (input.ConsumeIntegralInRange(0, depth < 3 ? 6 : 4)) {
    case 0: return input.ConsumeIntegralInRange(1, 2);
    case 1: return input.ConsumeIntegral<int64_t>();
    case 2: return input.ConsumeFloatingPoint<double>();
    case 3: return input.PickValueInArray(texts);
    case 4: return RepairUtf8(input.ConsumeRandomLengthString(40));
    // JSON text has to be UTF-8, which random bytes need not be, so they are repaired before they
    // enter a message.
    case 5: return Message::array({Value(input, depth + 1), Value(input, depth + 1)});
    default: return {{input.PickValueInArray(members), Value(input, depth + 1)}, {"Id", 1}};
    }
}

/// Starts with every member valid, then spoils some.
Message Request(FuzzedDataProvider& input)
{
    Message request = Message::parse(R"({"type": "get", "users": [1], "data": "{}", "items": [], "outerId": "device",
        "outer_id": "device", "outer_id_old": "other", "account_uid": "device", "MapData": "map", "operation": 100})");
    // emplace leaves members that exist as they are: "type" stays "get", while "userId", absent
    // above, becomes 1.
    for (const char* member : members)
        request.emplace(member, 1);
    // Once the input is used up, ConsumeBool gives false, so this loop ends.
    while (input.ConsumeBool())
        request[input.PickValueInArray(members)] = Value(input, 0);
    return request;
}

void Post(Backend& backend, const std::string& path, const std::string& body)
{
    // Any status but 200 counts as a failure, however broken the body was.
    if (backend.OnCall({.isPost = true, .path = path, .host = "host", .body = body}).status != 200)
        std::abort();
}

void PostEntity(Backend& backend, const std::string& text)
{
    Post(backend, "", WebForm{{"data", Transport::CryptRC4::Encrypt(text)}}.Encode());
}

void SendOne(Backend& backend, const std::string& token, FuzzedDataProvider& input)
{
    // Picks the way in: 0 an encrypted entity request, 1 an API form, 2 a socket message, 3 an
    // encrypted text with a broken tail, and 4 raw bytes as a body and as a path.
    const int road = input.ConsumeIntegralInRange(0, 4);
    Message request = Request(input);
    if (road == 0) {
        request["entity"] = input.PickValueInArray(entities);
        PostEntity(backend, request.dump());
    } else if (road == 1) {
        WebForm form{{"data", request.dump()}, {"token", token}};
        // Depth 3 keeps these to plain values. dump() writes them as JSON, so a text arrives with
        // its quotes.
        for (const char* field : {"act", "friendId", "itemId", "mapId", "lang"})
            form.Add(field, Value(input, 3).dump());
        Post(backend, std::string("api/") + input.PickValueInArray(actions), form.Encode());
    } else if (road == 2) {
        SilentPeer peer;
        // Set after the spoiling, so a request that is sent whole always carries the valid token.
        request["token"] = token;
        backend.OnSocketMessage(peer, input.ConsumeBool() ? input.ConsumeRandomLengthString() : request.dump());
        // `peer` ends with this block, so the backend must hear of the close while it still
        // exists.
        backend.OnSocketClosed(peer);
    } else if (road == 3) {
        // The text breaks off right after the "entity" key, so the random part starts where the
        // parser expects a colon.
        PostEntity(backend, R"({"sender":1,"entity")" + input.ConsumeRandomLengthString());
    } else {
        Post(backend, "", input.ConsumeRandomLengthString());
        // The status is ignored here, unlike in Post: a made-up path may be refused, but must not
        // crash or log an error.
        backend.OnCall({.path = input.ConsumeRandomLengthString(), .host = "host"});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once per process and kept in memory, so what earlier inputs stored is still there for
    // later ones.
    static Backend backend(":memory:", "");
    static const std::string token = [] {
        // The name is the one that Request puts into "outerId" and "account_uid", so unspoiled
        // requests refer to an account that exists.
        const UserId user = backend.accounts.Create("device");
        backend.accounts.Create("second device");
        return backend.accounts.IssueToken(user);
    }();
    // Catches faults that the backend logs while still answering 200.
    const Log::Listener errors([](Log::Level level, std::string_view) {
        if (level == Log::Level::Error)
            std::abort();
    });

    FuzzedDataProvider input(data, size);
    // Each request takes at least one byte, for the choice of its road, so the loop comes to an
    // end.
    while (input.remaining_bytes() > 0)
        SendOne(backend, token, input);
    return 0;
}
