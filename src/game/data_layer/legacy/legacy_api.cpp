/*
 * Builds the requests of the legacy server and sends them, or returns them as JSON text. Three
 * helpers stack up the common part: Anonymous sets the entity name, FromMe adds the user's id as
 * sender, and AboutItem adds the id of the thing concerned. Each call then fills in its own fields
 * and names the record in which the answer is to be read. The entity name tells the server what is
 * wanted, so it must match the server's spelling exactly, "DemandMapVoite" included.
 */
#include "game/data_layer/legacy/legacy_api.h"

#include "game/data_layer/base_server_api.h"
#include "game/data_layer/legacy/legacy_requests.h"
#include "game/data_layer/transport_settings.h"

// The first call fixes the result: later changes to `data` are not seen. The reference points into
// this response and must not outlive it.
const std::optional<Tessarin::Gorvash::Legacy::BuildedMapData>& Tessarin::Gorvash::Legacy::LoadMapResponse::Map() const
{
    // Tests the outer optional only. A failed parse still fills it, with an empty inner one, so
    // bad data is not parsed again at each call.
    if (!map)
        map = BuildedMapData::TryParse(data);
    return *map;
}

namespace DAL::Gorvash::Legacy {

using Common::Base::BaseServerAPI::CallServerAsync;
namespace Settings = Transport::Settings;

namespace {

/// The account entities come before any user id, and always name sender 0.
template <class Request>
Request Anonymous(const char* entity)
{
    Request request;
    request.entity = entity;
    return request;
}

// The user id is read when the request is built, so sign-in must have supplied it by then.
template <class Request = LegacyRequest>
Request FromMe(const char* entity)
{
    Request request = Anonymous<Request>(entity);
    request.sender = Settings::Go::MyUserId();
    return request;
}

// AboutItem("DemandMap", 7) gives entity "DemandMap", the user's own id as sender and id 7. A
// Request type given explicitly must have an `id` member.
template <class Request = LegacyItemRequest<int>>
Request AboutItem(const char* entity, int id)
{
    Request request = FromMe<Request>(entity);
    request.id = id;
    return request;
}

} // namespace

IResponseHandler<AuthorizationLegacyResponse> AccountAPI::Authorization()
{
    // Anonymous, since this is the call that obtains the user id. The identity comes wholly from
    // the settings, which therefore have to be filled in beforehand.
    auto request = Anonymous<AuthorizationLegacyRequest>("Auth");
    request.outerId = Settings::AccountId();
    request.native = Settings::DeviceId();
    request.platform = Settings::MyPlatform();
    request.store = Settings::MyStore();
    request.token = Settings::Go::WebToken;
    return CallServerAsync<AuthorizationLegacyResponse>(request);
}

IResponseHandler<LoginInfoResponse> AccountAPI::GetLoginInfo(const std::string& socialId)
{
    auto request = Anonymous<LoginInfoRequest>("DemandLoginInfo");
    request.outer_id = socialId;
    return CallServerAsync<LoginInfoResponse>(request);
}

IResponseHandler<Response> AccountAPI::Link(const std::string& socialId, const std::string& nativeId, int platform)
{
    auto request = Anonymous<LoginLinkRequest>("DemandLoginLink");
    // Mind the crossing: nativeId travels as outer_id and socialId as outer_id_old.
    request.outer_id = nativeId;
    request.outer_id_old = socialId;
    request.platform = platform;
    return CallServerAsync<Response>(request);
}

IResponseHandler<Response> AccountAPI::ReLink(const std::string& newOuterId, const std::string& oldOuterId)
{
    auto request = Anonymous<LoginRelinkRequest>("DemandLoginRelink");
    request.outer_id = newOuterId;
    request.outer_id_old = oldOuterId;
    return CallServerAsync<Response>(request);
}

IResponseHandler<RoyaleTagsResponse> BattleRoyaleAPI::GetRoyaleTags()
{
    return CallServerAsync<RoyaleTagsResponse>(FromMe("GetRoyaleTags"));
}

std::string BattleRoyaleAPI::SetRoyaleTags(int amount)
{
    auto request = FromMe<RoyaleTagsRequest>("SetRoyaleTags");
    request.Amount = amount;
    // The text already holds the sender, so it stays bound to the user who was signed in when it
    // was built, however late it is sent.
    return ToJson(request);
}

IResponseHandler<ListItemResponse<ChestNeo::ChestPrize>> ChestNeoAPI::GetPrizes()
{
    return CallServerAsync<ListItemResponse<ChestNeo::ChestPrize>>(FromMe("GetChestPrize"));
}

// The arguments run prize, order, chest, and all three are bytes, so a swapped pair compiles
// without complaint.
std::string ChestNeoAPI::AddPrize(std::uint8_t prize, std::uint8_t order, std::uint8_t chest)
{
    auto request = FromMe<ChestNeo::ChestPrizeAddRequest>("AddChestPrize");
    request.Prize = prize;
    request.Chest = chest;
    request.Order = order;
    return ToJson(request);
}

std::string ChestNeoAPI::ClearChest(std::uint8_t chest)
{
    auto request = FromMe<ChestNeo::ChestPrizeClear>("ClearChestPrize");
    request.Chest = chest;
    return ToJson(request);
}

IResponseHandler<NeoCraftInfoResponse> MapCraftAPI::GetNeoCraftInfo()
{
    // Sent as an item request with a fixed id of 0, though the call concerns no single item.
    return CallServerAsync<NeoCraftInfoResponse>(AboutItem("NeoCraftInfoGet", 0));
}

std::string MapCraftAPI::SetNeoCraftInfo(int modules)
{
    auto request = FromMe<NeoCraftInfoRequest>("NeoCraftInfoSet");
    request.Modules = modules;
    return ToJson(request);
}

IResponseHandler<Response> MapCraftAPI::SaveMap(
    int itemId, const std::string& mapName, bool active, const BuildedMapData& data)
{
    auto request = AboutItem<SaveMapRequest>("DemandMapSet", itemId);
    request.name = mapName;
    request.active = active;
    // The map goes in as a JSON text inside the request's own JSON, not as nested fields.
    // LoadMapResponse has the matching text in `data`, which Map() parses.
    request.data = data.ToString();
    return CallServerAsync<Response>(request);
}

IResponseHandler<VotingResponse> MapCraftAPI::SetMapVote(int mapId, int voite)
{
    auto request = AboutItem<VoiteRequest>("DemandMapVoite", mapId);
    request.voite = voite;
    return CallServerAsync<VotingResponse>(request);
}

IResponseHandler<LoadMapResponse> MapCraftAPI::LoadMap(int mapId)
{
    return CallServerAsync<LoadMapResponse>(AboutItem("DemandMap", mapId));
}

IResponseHandler<ListItemResponse<UserCraftBlock>> MapCraftAPI::GetBlocks()
{
    return CallServerAsync<ListItemResponse<UserCraftBlock>>(FromMe("DemandBlocks"));
}

// Takes no blocks and changes nothing: it is a second way to ask for the list.
IResponseHandler<ListItemResponse<UserCraftBlock>> MapCraftAPI::SetBlocks() { return GetBlocks(); }

IResponseHandler<UserCraftBlockResponse> MapCraftAPI::GetBlock(int id)
{
    return CallServerAsync<UserCraftBlockResponse>(AboutItem("DemandBlock", id));
}

IResponseHandler<Response> UserAPI::Clear() { return CallServerAsync<Response>(FromMe("DemandFullClear")); }

IResponseHandler<StatQuestResponse> UserAPI::StatQuest()
{
    return CallServerAsync<StatQuestResponse>(FromMe("StatQuest"));
}

IResponseHandler<StatQuestStartResponse> UserAPI::SetQuestStart(int itemId)
{
    return CallServerAsync<StatQuestStartResponse>(AboutItem("StatQuestStart", itemId));
}

// The stars keep their order, stars[0] becoming star1, and the seconds travel as `end`.
IResponseHandler<StatQuestStartResponse> UserAPI::SetStatQuestEnd(int itemId, int seconds, std::array<bool, 3> stars)
{
    auto request = AboutItem<StatQuestEndRequest>("StatQuestEnd", itemId);
    request.star1 = stars[0];
    request.star2 = stars[1];
    request.star3 = stars[2];
    request.end = seconds;
    return CallServerAsync<StatQuestStartResponse>(request);
}

IResponseHandler<Tessarin::Common::AloneFieldResponse<std::string>> UserAPI::LegacyRequest(const std::string& data)
{
    // The text is passed on as it stands. No helper fills in an entity or a sender, so the
    // caller's JSON must already contain whatever the server needs.
    return Common::Base::BaseServerAPI::CallServerRawLegacy({"", data});
}

} // namespace DAL::Gorvash::Legacy
