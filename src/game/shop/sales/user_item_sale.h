#pragma once

#include "game/player_data/data_saver.h"
#include "platform/storage/preferences.h"

#include <memory>

// TODO(shop): everything. For now the user field "GunSales" passes through unread.
namespace ItemSale {

struct GunSale {
    static std::vector<std::shared_ptr<GunSale>> GetAllEquippedRents() { return {}; }

    std::string itemId;
};

/// The items that are on sale to the player, or rented.
class UserItemSale final : public DataTransfer::IDataSaver {
public:
    static UserItemSale& Instance()
    {
        static UserItemSale sales;
        return sales;
    }

    Json GetJson() const override { return Json::Object({{"Items", items}}); }
    void SetFromJson(const Json& node) override { items = Json::ArrayOf(node.Elements()); }
    void LoadFromPrefs() override { SetFromJson(Json::ParseOrNull(Preferences::GetString("GunSales"))["Items"]); }
    void SaveToPrefs() override { Preferences::SetString("GunSales", GetJson().ToString()); }

private:
    Json items = Json::Array();
};

} // namespace ItemSale
