/*
 * Declares the legacy server's calls together with the records that hold its answers. A call
 * either returns a handler, through which the answer arrives later, or a finished JSON text that
 * is still to be sent. The answers keep flags and states as raw numbers, and small methods such as
 * Banned or IsActive interpret them, so callers should prefer these to the fields. The wire names
 * in Describe do not always equal the member names, and it is the wire names that the server
 * knows.
 */
#pragma once

#include "game/data_layer/legacy/builded_map_data.h"
#include "game/data_layer/response_handler.h"

#include <array>

namespace Tessarin::Gorvash::Legacy {

struct AuthorizationLegacyResponse : Common::Response {
    int Id = 0;
    bool exists = false;
    std::uint8_t Ban = 0;
    int BanId = 0;
    std::uint8_t BanTypeId = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Id", Id).Add("exists", exists).Add("Ban", Ban).Add("BanId", BanId).Add("BanTypeId", BanTypeId);
        Response::Describe(fields);
    }
    // Only 1 counts as banned; 2 would give false. IsBlocked and IsActive further down accept any
    // number but 0.
    bool Banned() const { return Ban == 1; }
};

// The numbers match the first three of AccountStateInfo, which has a fourth state that is absent
// here.
enum class LoginInfoState : std::uint8_t { NotExist = 0, Same = 1, Different = 2 };

struct LoginInfoResponse : Common::Response {
    int UserId = 0;
    std::uint8_t State = 0;
    int Level = 0;
    std::string MyName;

    void Describe(RecordFields& fields) override
    {
        // The first two members travel in lower case, "id" and "state"; the other two keep their
        // spelling.
        fields.Add("id", UserId).Add("state", State).Add("Level", Level).Add("MyName", MyName);
        Response::Describe(fields);
    }
    // The cast checks nothing: a State of 7 gives a value equal to none of the three names, so a
    // switch over it needs a way out for the rest.
    LoginInfoState CurrentInfoState() const { return static_cast<LoginInfoState>(State); }
};

struct RoyaleTagsResponse : Common::Response {
    int Amount = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Amount", Amount)); }
};

namespace ChestNeo {

// An element of the list from GetPrizes, so it has no response fields. `Order` is a byte like the
// others, which allows 0 to 255.
struct ChestPrize {
    std::uint8_t Prize = 0;
    std::uint8_t Chest = 0;
    std::uint8_t Order = 0;

    void Describe(RecordFields& fields) { fields.Add("Prize", Prize).Add("Chest", Chest).Add("Order", Order); }
};

} // namespace ChestNeo

struct NeoCraftInfoResponse : Common::Response {
    int Modules = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Modules", Modules)); }
};

struct VotingResponse : Common::Response {
    std::uint8_t blocked = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("blocked", blocked)); }
    bool IsBlocked() const { return blocked != 0; }
};

struct LoadMapResponse : Common::Response {
    int slot = 0;
    std::string name;
    std::uint8_t active = 0;
    std::string data;

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("slot", slot).Add("name", name).Add("active", active).Add("data", data));
    }
    bool IsActive() const { return active != 0; }
    /// Read from `data` at the first call, and kept. Nothing when that is empty or malformed.
    const std::optional<BuildedMapData>& Map() const;

private:
    // Three states: the outer one empty means not yet parsed, the inner one empty means parsed
    // without success, and both filled means a map. It is mutable so that the const Map() can fill
    // it.
    mutable std::optional<std::optional<BuildedMapData>> map;
};

struct UserCraftBlock {
    int Id = 0;
    int Amount = 0;

    // The server's names are lower case, "id" and "amount", unlike the members.
    void Describe(RecordFields& fields) { fields.Add("id", Id).Add("amount", Amount); }
};

struct UserCraftBlockResponse : Common::Response {
    // Only 16 bits wide, while the same quantity in UserCraftBlock is an int.
    std::int16_t amount = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("amount", amount)); }
};

} // namespace Tessarin::Gorvash::Legacy

// The calls of the legacy entity server. One that returns a text sends nothing: the caller queues that text on the
// transfer worker.
namespace DAL::Gorvash::Legacy {

using namespace Tessarin::Gorvash::Legacy;
using Tessarin::Common::ListItemResponse;
using Tessarin::Common::Response;

// One quest's entry in StatQuestResponse. The stars are a single int here, but SetStatQuestEnd
// reports them as three separate flags.
struct StatQuestResponseItem {
    int id = 0;
    int stars = 0;

    void Describe(RecordFields& fields) { fields.Add("id", id).Add("stars", stars); }
};

struct StatQuestResponse : Response {
    std::vector<StatQuestResponseItem> items;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("items", items)); }
};

struct StatQuestStartResponse : Response {
    std::uint8_t Id = 0;

    // Travels as "outer_id", not "Id"; renaming the key would leave the member at 0 after reading.
    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("outer_id", Id)); }
};

namespace AccountAPI {
/// Signs in as the identity in `Transport::Settings`.
IResponseHandler<AuthorizationLegacyResponse> Authorization();
IResponseHandler<LoginInfoResponse> GetLoginInfo(const std::string& socialId);
IResponseHandler<Response> Link(const std::string& socialId, const std::string& nativeId, int platform);
// The new id comes first. Both are strings, so the compiler cannot catch a reversed pair.
IResponseHandler<Response> ReLink(const std::string& newOuterId, const std::string& oldOuterId);
} // namespace AccountAPI

namespace BattleRoyaleAPI {
IResponseHandler<RoyaleTagsResponse> GetRoyaleTags();
// Marked nodiscard because the returned text is the call's whole effect: if it is dropped, the new
// amount never leaves the client.
[[nodiscard]] std::string SetRoyaleTags(int amount);
} // namespace BattleRoyaleAPI

namespace ChestNeoAPI {
IResponseHandler<ListItemResponse<ChestNeo::ChestPrize>> GetPrizes();
[[nodiscard]] std::string AddPrize(std::uint8_t prize, std::uint8_t order, std::uint8_t chest);
[[nodiscard]] std::string ClearChest(std::uint8_t chest);
} // namespace ChestNeoAPI

namespace MapCraftAPI {
IResponseHandler<NeoCraftInfoResponse> GetNeoCraftInfo();
[[nodiscard]] std::string SetNeoCraftInfo(int modules);
// The map is turned into text during the call, so later edits to `data` do not reach this save.
IResponseHandler<Response> SaveMap(int itemId, const std::string& mapName, bool active, const BuildedMapData& data);
IResponseHandler<VotingResponse> SetMapVote(int mapId, int voite);
IResponseHandler<LoadMapResponse> LoadMap(int mapId);
IResponseHandler<ListItemResponse<UserCraftBlock>> GetBlocks();
/// The server knows this by the same entity as `GetBlocks`.
IResponseHandler<ListItemResponse<UserCraftBlock>> SetBlocks();
IResponseHandler<UserCraftBlockResponse> GetBlock(int id);
} // namespace MapCraftAPI

namespace UserAPI {
/// Wipes the account's progress on the server.
IResponseHandler<Response> Clear();
IResponseHandler<StatQuestResponse> StatQuest();
IResponseHandler<StatQuestStartResponse> SetQuestStart(int itemId);
// Answers with the same record as SetQuestStart, so one reader can serve the start and the end of
// a quest.
IResponseHandler<StatQuestStartResponse> SetStatQuestEnd(int itemId, int seconds, std::array<bool, 3> stars);
/// Sends a ready JSON text, and gives the deciphered answer.
IResponseHandler<Tessarin::Common::AloneFieldResponse<std::string>> LegacyRequest(const std::string& data);
} // namespace UserAPI

} // namespace DAL::Gorvash::Legacy
