/*
 * Turns each Wexhollow action into one server call and returns its response handler without
 * looking at the outcome. Calls with no argument pass just a path, calls about one thing give its
 * id to ItemOperation, and the rest build a request object or form first. The functions keep no
 * state and check no arguments, so call order and valid ids are up to the caller. The response
 * type is named at each call because it cannot be deduced from the arguments.
 */
#include "game/data_layer/siblings/wexhollow_apis.h"

#include "game/data_layer/base_server_api.h"

namespace DAL::Wexhollow {

using namespace DAL::Common::Base::BaseServerAPI;

// The names shift on the way out: UniqueId goes as CarId and Id as Slot. A car with Id 2 and
// UniqueId 9001 is sent as Slot 2, CarId 9001. All of Blocks is copied into the request, and
// blocksToModify is passed on without being compared with it.
IResponseHandler<BaseOutcomeResponse> CarAPI::Save(const UserCar& car, std::int16_t blocksToModify)
{
    Requests::UserCarSaveRequest request;
    request.CarId = car.UniqueId;
    request.Slot = car.Id;
    request.CarData = car.Blocks;
    request.BlocksToModify = blocksToModify;
    // The request is moved because it holds a copy of the car's blocks and is not needed again.
    return CallServerAsync<BaseOutcomeResponse>("api/Car/Save", std::move(request));
}

// Answers with a map-style list, unlike the block and companion lists, which use ListItemResponse.
IResponseHandler<ListMapItemResponse<UserCar>> CarAPI::GetCarList()
{
    return CallServerAsync<ListMapItemResponse<UserCar>>("api/Car/List");
}

IResponseHandler<ItemResponse<UserCar>> CarAPI::GetCarAlone(std::int64_t carId)
{
    return ItemOperation<ItemResponse<UserCar>>(carId, "api/Car/Alone");
}

// Takes no slot number, so the choice of slot is not made here. BuySlotFromGem differs only in the
// path, which adds "Unlock".
IResponseHandler<BuyItemResponse<UserCar>> CarAPI::BuySlot()
{
    return CallServerAsync<BuyItemResponse<UserCar>>("api/Car/Buy/Slot");
}

IResponseHandler<BuyItemResponse<UserCar>> CarAPI::BuySlotFromGem()
{
    return CallServerAsync<BuyItemResponse<UserCar>>("api/Car/Buy/Slot/Unlock");
}

// Answers with a bare outcome and no UserCar, unlike the two slot purchases, so a caller that
// needs the changed car has to fetch it.
IResponseHandler<BaseOutcomeResponse> CarAPI::AdvSlot(std::uint8_t slot)
{
    return ItemOperation<BaseOutcomeResponse>(slot, "api/Car/Adv/Slot");
}

IResponseHandler<BuyItemResponse<UserCar>> CarAPI::BuyCar(int itemId)
{
    return ItemOperation<BuyItemResponse<UserCar>>(itemId, "api/Car/Buy/Car");
}

// The answer carries a map of cars under 64-bit keys instead of a single car, so a caller must be
// ready for none, one or several entries.
IResponseHandler<BuyItemResponse<std::map<std::int64_t, UserCar>>> CarAPI::SaleSlot(int itemId)
{
    return ItemOperation<BuyItemResponse<std::map<std::int64_t, UserCar>>>(itemId, "api/Car/Sale/Slot");
}

// Shares its response type with Buy::CarBlockSlot, where it comes wrapped in BuyItemResponse, so
// the same code can read the block stats from both.
IResponseHandler<Tessarin::Wexhollow::MainData::UserBlockStatsResponse> InventoryAPI::Get::BlockSpecInfo()
{
    return CallServerAsync<Tessarin::Wexhollow::MainData::UserBlockStatsResponse>("api/Inventory/WXH/Block/State");
}

IResponseHandler<ListItemResponse<UserBlock>> InventoryAPI::Get::BlockList()
{
    return CallServerAsync<ListItemResponse<UserBlock>>("api/Inventory/WXH/Get/Block/List");
}

IResponseHandler<ListItemResponse<UserBlockUnique>> InventoryAPI::Get::BlockUniqueList()
{
    return CallServerAsync<ListItemResponse<UserBlockUnique>>("api/Inventory/WXH/Get/Block/Unique/List");
}

// One block id goes in and a list comes out, since the answer is a list of UserBlockUnique;
// BlockAlone takes the same kind of argument but gives a single UserBlock.
IResponseHandler<ListItemResponse<UserBlockUnique>> InventoryAPI::Get::BlockUniqueListAlone(int blockId)
{
    return ItemOperation<ListItemResponse<UserBlockUnique>>(blockId, "api/Inventory/WXH/Get/Block/Unique/List/Alone");
}

IResponseHandler<ItemResponse<UserBlock>> InventoryAPI::Get::BlockAlone(int blockId)
{
    return ItemOperation<ItemResponse<UserBlock>>(blockId, "api/Inventory/WXH/Get/Block/Alone");
}

// Reads like BlockAlone, with the same argument and response type; only the path asks for the next
// level. Keep the two results apart, as nothing in the type tells them from each other.
IResponseHandler<ItemResponse<UserBlock>> InventoryAPI::Get::BlockNextLevel(int blockId)
{
    return ItemOperation<ItemResponse<UserBlock>>(blockId, "api/Inventory/WXH/Get/Block/NextLevel");
}

IResponseHandler<BuyItemResponse<Tessarin::Wexhollow::MainData::UserBlockStatsResponse>>
InventoryAPI::Buy::CarBlockSlot()
{
    return CallServerAsync<BuyItemResponse<Tessarin::Wexhollow::MainData::UserBlockStatsResponse>>(
        "api/Inventory/WXH/Buy/CarBlockSlot");
}

IResponseHandler<BuyItemResponse<UserBlock>> InventoryAPI::Buy::Block(int itemId)
{
    return ItemOperation<BuyItemResponse<UserBlock>>(itemId, "api/Inventory/WXH/Buy/Block");
}

// Sends the whole purchase as one request with a single field. A map of {3: 2, 7: 1} asks for two
// of block 3 and one of block 7 in one call, where Block would need a call per item. An empty map
// is still sent.
IResponseHandler<BuyItemResponse<std::vector<UserBlock>>> InventoryAPI::Buy::Blocks(
    const std::map<std::int16_t, std::int16_t>& blocksAmount)
{
    return CallServerAsync<BuyItemResponse<std::vector<UserBlock>>>(
        AloneFieldRequest("api/Inventory/WXH/Buy/Blocks", blocksAmount));
}

// Uses the purchase response type for a sale as well, so callers handle both results in the same
// way.
IResponseHandler<BuyItemResponse<UserBlock>> InventoryAPI::Buy::SaleBlock(int itemId)
{
    return ItemOperation<BuyItemResponse<UserBlock>>(itemId, "api/Inventory/WXH/Sale/Block");
}

// One of four upgrade calls that take the same argument and return the same type, so the path
// alone decides what happens. A mixed-up path still compiles; check it against the function when
// copying one.
IResponseHandler<BuyItemResponse<UserBlock>> InventoryAPI::Upgrade::BuyUpgradeBlock(int itemId)
{
    return ItemOperation<BuyItemResponse<UserBlock>>(itemId, "api/Inventory/WXH/Buy/Upgrade/Block");
}

// Nothing here remembers an earlier BlockStart, so this call goes out whether or not an upgrade is
// running.
IResponseHandler<BuyItemResponse<UserBlock>> InventoryAPI::Upgrade::BlockFinish(int itemId)
{
    return ItemOperation<BuyItemResponse<UserBlock>>(itemId, "api/Inventory/WXH/Upgrade/Block/Finish");
}

IResponseHandler<BuyItemResponse<UserBlock>> InventoryAPI::Upgrade::BlockStart(int itemId)
{
    return ItemOperation<BuyItemResponse<UserBlock>>(itemId, "api/Inventory/WXH/Upgrade/Block/Start");
}

IResponseHandler<BuyItemResponse<UserBlock>> InventoryAPI::Upgrade::AdvUpgradeBlock(int itemId)
{
    return ItemOperation<BuyItemResponse<UserBlock>>(itemId, "api/Inventory/WXH/Adv/Upgrade/Block");
}

IResponseHandler<ItemResponse<Companions::UserCompanion>> CompanionAPI::GetСompanion(int itemId)
{
    return ItemOperation<ItemResponse<Companions::UserCompanion>>(itemId, "api/Companions/Alone");
}

IResponseHandler<ListItemResponse<Companions::UserCompanion>> CompanionAPI::GetСompanions()
{
    return CallServerAsync<ListItemResponse<Companions::UserCompanion>>("api/Companions/List");
}

// The one-byte id is handed to ItemOperation, which also takes the int and 64-bit ids used
// elsewhere.
IResponseHandler<BuyItemResponse<Companions::UserCompanion>> CompanionAPI::Buy(std::uint8_t companionId)
{
    return ItemOperation<BuyItemResponse<Companions::UserCompanion>>(companionId, "api/Companions/Buy");
}

// Answers with a plain Response, so the caller must keep the chosen id itself if it wants to
// update its own state on success.
IResponseHandler<Response> CompanionAPI::SetCurrent(std::uint8_t companionId)
{
    return ItemOperation<Response>(companionId, "api/Companions/Current");
}

IResponseHandler<BuyItemResponse<Companions::UserCompanion>> CompanionAPI::UpgradeStart(int itemId)
{
    return ItemOperation<BuyItemResponse<Companions::UserCompanion>>(itemId, "api/Companions/Upgrade/Start");
}

// The path has a lower-case "buy", unlike "api/Companions/Buy", and AdvUpgrade extends it with
// "/Adv". Paths are sent as spelled, so tidying the case would change the request.
IResponseHandler<BuyItemResponse<Companions::UserCompanion>> CompanionAPI::BuyUpgrade(int itemId)
{
    return ItemOperation<BuyItemResponse<Companions::UserCompanion>>(itemId, "api/Companions/Upgrade/buy");
}

IResponseHandler<BuyItemResponse<Companions::UserCompanion>> CompanionAPI::AdvUpgrade(int itemId)
{
    return ItemOperation<BuyItemResponse<Companions::UserCompanion>>(itemId, "api/Companions/Upgrade/buy/Adv");
}

// Here the path goes into the request's constructor, not into CallServerAsync, because
// ItemListRequest carries it along with the ids. The ids are copied, so the caller's vector may go
// away afterwards; an empty list is still sent.
IResponseHandler<ListItemResponse<Tessarin::Wexhollow::Friends::FriendExpandedCars>>
FriendsAPI::GetFriendListExpandedSpec(const std::vector<std::int64_t>& Ids)
{
    Tessarin::Common::Base::ItemListRequest request("api/WXH/Friend/List/Ext/Specific");
    request.ItemIds = Ids;
    return CallServerAsync<ListItemResponse<Tessarin::Wexhollow::Friends::FriendExpandedCars>>(request);
}

IResponseHandler<ItemResponse<Tessarin::Wexhollow::Friends::FriendExpandedCars>> FriendsAPI::GetFriendExpanded(
    std::int64_t friendId)
{
    return ItemOperation<ItemResponse<Tessarin::Wexhollow::Friends::FriendExpandedCars>>(
        friendId, "api/WXH/Friend/Info/Expand");
}

// Uses the path without "WXH", while GetBonus below uses one with it, so the prefix cannot be
// added to all battle calls alike.
IResponseHandler<Response> BattleAPI::FinishRace(std::int64_t roomId)
{
    return ItemOperation<Response>(roomId, "api/Battle/Finish/Race");
}

IResponseHandler<Tessarin::Common::Battle::BattleBonusResponse<Tessarin::Wexhollow::Battle::BattleBonusExtend>>
BattleAPI::GetBonus(std::int64_t roomId)
{
    return ItemOperation<Tessarin::Common::Battle::BattleBonusResponse<Tessarin::Wexhollow::Battle::BattleBonusExtend>>(
        roomId, "api/WXH/Battle/Bonus/Get");
}

// Sends text form fields instead of a request object. std::to_string matters for team: the
// one-byte value is promoted to int, so team 1 becomes "1" and not the character with code 1. A
// negative botId keeps its sign, as in "-1".
IResponseHandler<Tessarin::Common::Battle::BattleTokenResponse> BattleAPI::GetBattleTokenForAuto(
    std::int64_t roomId, std::uint8_t team, std::int16_t botId)
{
    return CallServerAsync<Tessarin::Common::Battle::BattleTokenResponse>("api/Battle/Token/Bot/Auto",
        WebForm{{"roomId", std::to_string(roomId)}, {"team", std::to_string(team)}, {"botId", std::to_string(botId)}});
}

IResponseHandler<Tessarin::Wexhollow::MainData::ExtendedUltimateResponse> UserDataAPI::GetUltimateInfo()
{
    return CallServerAsync<Tessarin::Wexhollow::MainData::ExtendedUltimateResponse>("api/WXH/User/Ultimate");
}

// The argument names change in the request: nativeId becomes device_uid and outerId becomes
// account_uid. Both are strings, so swapping them compiles and sends each id under the other's
// name.
IResponseHandler<Migration::AccountStateChinaResponse> MigrationAPI::AccountChinaState(
    const std::string& nativeId, const std::string& outerId, Platform platform)
{
    Migration::AccountChinaStateRequest request;
    request.device_uid = nativeId;
    request.account_uid = outerId;
    request.platform = platform;
    return CallServerAsync<Migration::AccountStateChinaResponse>("api/Migartion/State/China", std::move(request));
}

// Fills the same three identity fields as AccountChinaState and adds the payload. jsonData is
// copied as text and not parsed here, so malformed JSON is not noticed before sending.
IResponseHandler<Migration::MigrationResponse> MigrationAPI::Upload(const std::string& nativeId,
    const std::string& outerId, Platform platform, const std::string& jsonData, const std::string& name)
{
    Migration::MigrationUploadRequest request;
    request.device_uid = nativeId;
    request.account_uid = outerId;
    request.platform = platform;
    request.JsonData = jsonData;
    request.Name = name;
    return CallServerAsync<Migration::MigrationResponse>("api/Migartion/Upload", std::move(request));
}

// The list is wrapped as a single-field request, like the map in Buy::Blocks, so no request type
// of its own is needed. An empty list is sent too.
IResponseHandler<Response> MigrationAPI::Friends(const std::vector<std::string>& friends)
{
    return CallServerAsync<Response>(AloneFieldRequest("api/Migartion/Friends", friends));
}

} // namespace DAL::Wexhollow
