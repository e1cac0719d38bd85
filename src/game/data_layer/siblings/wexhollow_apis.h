/*
 * Declares the server calls as free functions grouped by namespace, so there is no object to
 * create or keep. Every function returns an IResponseHandler typed by the expected answer, and
 * callers get the result through that handler, not from the call itself. The using directives let
 * the signatures use short type names, and they also widen name lookup in DAL::Wexhollow for every
 * file that includes this header.
 */
#pragma once

#include "game/data_layer/response_handler.h"
#include "game/data_layer/siblings/wexhollow_records.h"

// The main server's actions for Wexhollow. This game calls none of them.
namespace DAL::Wexhollow {

using DAL::Common::IResponseHandler;
using namespace Tessarin::Common;
using namespace Tessarin::Wexhollow;

namespace CarAPI {
// Reads the car during the call and copies what it needs, so the reference need not outlive the
// call.
IResponseHandler<BaseOutcomeResponse> Save(const UserCar& car, std::int16_t blocksToModify);
IResponseHandler<ListMapItemResponse<UserCar>> GetCarList();
IResponseHandler<ItemResponse<UserCar>> GetCarAlone(std::int64_t carId);
IResponseHandler<BuyItemResponse<UserCar>> BuySlot();
IResponseHandler<BuyItemResponse<UserCar>> BuySlotFromGem();
// The slot is one byte: an int of 300 converts silently to 300 - 256 = 44, so check the range
// before calling.
IResponseHandler<BaseOutcomeResponse> AdvSlot(std::uint8_t slot);
IResponseHandler<BuyItemResponse<UserCar>> BuyCar(int itemId);
// Takes an int, while GetCarAlone takes a 64-bit car id; passing such an id here can cut it down
// without a compile error.
IResponseHandler<BuyItemResponse<std::map<std::int64_t, UserCar>>> SaleSlot(int itemId);
} // namespace CarAPI

namespace InventoryAPI::Get {
IResponseHandler<Tessarin::Wexhollow::MainData::UserBlockStatsResponse> BlockSpecInfo();
IResponseHandler<ListItemResponse<UserBlock>> BlockList();
IResponseHandler<ListItemResponse<UserBlockUnique>> BlockUniqueList();
IResponseHandler<ListItemResponse<UserBlockUnique>> BlockUniqueListAlone(int blockId);
IResponseHandler<ItemResponse<UserBlock>> BlockAlone(int blockId);
IResponseHandler<ItemResponse<UserBlock>> BlockNextLevel(int blockId);
} // namespace InventoryAPI::Get

namespace InventoryAPI::Buy {
IResponseHandler<BuyItemResponse<Tessarin::Wexhollow::MainData::UserBlockStatsResponse>> CarBlockSlot();
IResponseHandler<BuyItemResponse<UserBlock>> Block(int itemId);
// The map allows each block id once, so amounts for a repeated id must be added up by the caller
// first.
IResponseHandler<BuyItemResponse<std::vector<UserBlock>>> Blocks(
    const std::map<std::int16_t, std::int16_t>& blocksAmount);
IResponseHandler<BuyItemResponse<UserBlock>> SaleBlock(int itemId);
} // namespace InventoryAPI::Buy

namespace InventoryAPI::Upgrade {
// The four upgrade functions have identical signatures, so the compiler cannot catch one being
// called for another.
IResponseHandler<BuyItemResponse<UserBlock>> BuyUpgradeBlock(int itemId);
IResponseHandler<BuyItemResponse<UserBlock>> BlockFinish(int itemId);
IResponseHandler<BuyItemResponse<UserBlock>> BlockStart(int itemId);
IResponseHandler<BuyItemResponse<UserBlock>> AdvUpgradeBlock(int itemId);
} // namespace InventoryAPI::Upgrade

namespace CompanionAPI {
IResponseHandler<ItemResponse<Companions::UserCompanion>> GetСompanion(int itemId);
IResponseHandler<ListItemResponse<Companions::UserCompanion>> GetСompanions();
// Takes a one-byte id, as SetCurrent does, while the upgrade calls below take an int.
IResponseHandler<BuyItemResponse<Companions::UserCompanion>> Buy(std::uint8_t companionId);
IResponseHandler<Response> SetCurrent(std::uint8_t companionId);
IResponseHandler<BuyItemResponse<Companions::UserCompanion>> UpgradeStart(int itemId);
IResponseHandler<BuyItemResponse<Companions::UserCompanion>> BuyUpgrade(int itemId);
IResponseHandler<BuyItemResponse<Companions::UserCompanion>> AdvUpgrade(int itemId);
} // namespace CompanionAPI

namespace FriendsAPI {
// The batch form of GetFriendExpanded: one request for many ids, answered with a list. Match the
// entries by friend and not by position, as nothing here promises the order of the ids.
IResponseHandler<ListItemResponse<Tessarin::Wexhollow::Friends::FriendExpandedCars>> GetFriendListExpandedSpec(
    const std::vector<std::int64_t>& Ids);
IResponseHandler<ItemResponse<Tessarin::Wexhollow::Friends::FriendExpandedCars>> GetFriendExpanded(
    std::int64_t friendId);
} // namespace FriendsAPI

namespace BattleAPI {
IResponseHandler<Response> FinishRace(std::int64_t roomId);
IResponseHandler<Tessarin::Common::Battle::BattleBonusResponse<Tessarin::Wexhollow::Battle::BattleBonusExtend>>
GetBonus(std::int64_t roomId);
// Three integer arguments in a row convert into one another silently, so keep the order room,
// team, bot.
IResponseHandler<Tessarin::Common::Battle::BattleTokenResponse> GetBattleTokenForAuto(
    std::int64_t roomId, std::uint8_t team, std::int16_t botId);
} // namespace BattleAPI

namespace UserDataAPI {
IResponseHandler<Tessarin::Wexhollow::MainData::ExtendedUltimateResponse> GetUltimateInfo();
} // namespace UserDataAPI

namespace MigrationAPI {
IResponseHandler<Migration::AccountStateChinaResponse> AccountChinaState(
    const std::string& nativeId, const std::string& outerId, Platform platform);
// Four of the five arguments are strings, so their order is checked only by eye: device id,
// account id, then JSON before name.
IResponseHandler<Migration::MigrationResponse> Upload(const std::string& nativeId, const std::string& outerId,
    Platform platform, const std::string& jsonData, const std::string& name);
IResponseHandler<Response> Friends(const std::vector<std::string>& friends);
} // namespace MigrationAPI

} // namespace DAL::Wexhollow
