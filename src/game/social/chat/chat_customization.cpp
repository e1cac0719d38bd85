#include "game/social/chat/chat_customization.h"

#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/time/date_manager.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "game/shop/purchases/purchase_controller.h"
#include "platform/base/record.h"
#include "platform/base/text.h"
#include "platform/scene/world.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

#include <algorithm>
#include <map>

namespace GlobalChat {
namespace {

using DataTransfer::TransferController;
using Item = ChatCustomization::ChatCustomData;

constexpr char CURRENT_COLOR_KEY[] = "CurrentTextColor";

struct ChatCustomBase {
    std::vector<int> UserSetsData;

    void Describe(RecordFields& fields) { fields.Add("a", UserSetsData); }
};

void GrantPaidSet(const std::string& productId, bool success);

/// The player's sets, which go with the world: a new run hears them from the server again.
struct Sets final : System {
    // A payment reaches the store also without a buyer waiting for it: one delivered at a later start.
    Sets() { PurchaseController::Instance().onPurchaseResult.Subscribe(this, &GrantPaidSet); }

    std::vector<int> userSets;
    bool isLoaded = false;
    bool isLoading = false; ///< A load that a look at the sets started is on its way.
};

Sets& State() { return World::Use<Sets>(); }

std::string Sender() { return "{ \"sender\":" + ToText(DataTransfer::User::GetCurrentUserId()); }

std::string LoadMessage() { return Sender() + ",\"entity\":\"GetChatBauble\"}"; }

void SaveUserData()
{
    // Without an account the sets live in memory alone.
    if (DataTransfer::User::GetCurrentUserId() < 1)
        return;
    const std::string data = Replace(ToJson(ChatCustomBase{State().userSets}), "\"", "\\\"");
    TransferController::Instance().EnqueueTask(Sender() + ",\"entity\":\"SetChatBauble\", \"data\":\"" + data + "\"}");
}

/// A player whom the server knows no sets of owns none, or only those bought while they were unknown.
void CreateUserData()
{
    State().isLoaded = true;
    SaveUserData();
}

/// Adds the server's sets to those that were bought while they were unknown.
void SuccessDownload(std::string_view result)
{
    if (State().isLoaded)
        return;
    if (IsBlank(result) || result == "{}")
        return CreateUserData();
    // The record's data is a JSON text; one stored as an object is read as well.
    const Json data = Json::ParseOrNull(result)["data"];
    const auto stored = TryFromJson<ChatCustomBase>(data.IsText() ? data.AsText() : data.ToCompactString());
    if (!stored)
        return;
    State().isLoaded = true;
    std::vector<int>& owned = State().userSets;
    const bool hasBought = !owned.empty();
    owned.insert(owned.begin(), stored->UserSetsData.begin(), stored->UserSetsData.end());
    if (hasBought)
        SaveUserData();
}

std::vector<Item> LoadAllCustomizationData()
{
    using namespace PropManager;
    std::vector<Item> items;
    for (const std::string& key : GameData::Keys("ChatCustomization")) {
        // A sticker has no colours at all, rather than one empty line of them.
        const GameRecord* record = GameData::Find(key);
        const bool hasColors = record && !record->GetString("Colors").empty();
        items.push_back({key, GDEGetInt(key, "ItemID"), GDEGetInt(key, "SetID"),
            static_cast<ChatCustomization::CustomType>(GDEGetInt(key, "Type")), GDEGetString(key, "PackInfo"),
            hasColors ? GDEGetStringArray(key, "Colors") : std::vector<std::string>(),
            GDEGetString(key, "LocalizationKey")});
    }
    return items;
}

/// A set paid for with money is the player's once, however its payment arrived.
void GrantPaidSet(const std::string& productId, bool success)
{
    if (!success || productId.empty())
        return;
    for (const int setId : ChatCustomization::SetIds()) {
        if (ChatCustomization::GetCustomDataBySetID(setId).packInfo != productId)
            continue;
        if (!ChatCustomization::IsUserHaveSet(setId))
            ChatCustomization::BuyPack(setId);
        return;
    }
}

} // namespace

const std::vector<Item>& ChatCustomization::ChatCustomDatas()
{
    static const std::vector<Item> _chatCustomDatas = LoadAllCustomizationData();
    return _chatCustomDatas;
}

std::vector<int> ChatCustomization::SetIds()
{
    std::vector<int> ids;
    for (const Item& item : ChatCustomDatas()) {
        if (std::ranges::count(ids, item.setId) == 0)
            ids.push_back(item.setId);
    }
    return ids;
}

Item ChatCustomization::GetCustomData(int id)
{
    const auto found = std::ranges::find(ChatCustomDatas(), id, &Item::id);
    return found == ChatCustomDatas().end() ? Item() : *found;
}

std::vector<Item> ChatCustomization::GetAllStickersInSet(int setId)
{
    std::vector<Item> items = ChatCustomDatas();
    std::erase_if(items, [setId](const Item& item) { return item.setId != setId; });
    return items;
}

Item ChatCustomization::GetCustomDataBySetID(int setId)
{
    const auto found = std::ranges::find(ChatCustomDatas(), setId, &Item::setId);
    return found == ChatCustomDatas().end() ? Item() : *found;
}

int ChatCustomization::GetMostSuitableSet()
{
    const std::vector<int> ids = SetIds();
    return ids.empty() ? 0 : ids.front();
}

std::shared_ptr<Texture> ChatCustomization::GetStickerById(std::string_view id)
{
    const std::optional<int> number = TryParseInt(id);
    return number ? GetStickerById(*number) : nullptr;
}

std::shared_ptr<Texture> ChatCustomization::GetStickerById(int id)
{
    static std::map<int, std::shared_ptr<Texture>> _stickersPool;
    if (const auto cached = _stickersPool.find(id); cached != _stickersPool.end())
        return cached->second;
    const Item item = GetCustomData(id);
    if (item.type != CustomType::STICKER || item.fullName.empty())
        return nullptr;
    return _stickersPool[id] = AssetBundles::AssetBundlesLoader::LoadTextureFromBundle("stickers", item.fullName);
}

std::string ChatCustomization::GetColorText(int textId, TextPlace textPlace, bool isVIP)
{
    Item item = GetCustomData(textId);
    if (item.type != CustomType::TEXT_COLOR || item.colors.size() < 3)
        item.colors = {"", std::string(isVIP ? DEFAULT_COLOR_NICKNAME_VIP : DEFAULT_COLOR_NICKNAME),
            std::string(DEFAULT_COLOR_MESSAGE)};
    return item.colors[static_cast<size_t>(textPlace)];
}

int ChatCustomization::TextId() { return Preferences::GetInt(CURRENT_COLOR_KEY); }

void ChatCustomization::SetupTextID(int id)
{
    const Item item = GetCustomData(id);
    if (id == 0 || (item.type == CustomType::TEXT_COLOR && IsUserHaveSet(item.setId)))
        Preferences::SetInt(CURRENT_COLOR_KEY, id);
}

Routine ChatCustomization::LoadUserData()
{
    if (!State().isLoaded && Transport::Settings::Go::HasMyUserId()) {
        std::optional<std::string> answer;
        co_await TransferController::RequestToServerWait(LoadMessage(), answer);
        if (answer)
            SuccessDownload(*answer);
    }
    State().isLoading = false;
}

const std::vector<int>& ChatCustomization::UserSets()
{
    if (!State().isLoaded && !std::exchange(State().isLoading, true))
        DateManager::Instance()->Run(LoadUserData());
    return State().userSets;
}

bool ChatCustomization::IsUserHaveSet(int setId) { return std::ranges::count(UserSets(), setId) > 0; }

void ChatCustomization::BuyPack(int setId)
{
    State().userSets.push_back(setId);
    if (!Transport::Settings::Go::HasMyUserId())
        return; // Without an account the sets live in memory alone.
    if (State().isLoaded)
        SaveUserData();
    else
        DateManager::Instance()->Run(LoadUserData());
}

} // namespace GlobalChat
