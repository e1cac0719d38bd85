/*
 * Turns an item's game data into rows of text and bars, and its upgrades into stars. Show walks a
 * fixed table of figures, reads each value at the current and the next level, and scales the bars
 * by the best value found among records of the same schema. The two copy helpers build such rows
 * from a hidden prototype and are shared with the shop's tabs and cards.
 */
#include "game/shop/menu/item_figures.h"

#include "game/core/config/game_data_readers.h"
#include "game/player_data/items/user_weapons.h"
#include "game/shop/shop_goods.h"
#include "platform/base/numbers.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <cmath>

using PropManager::GDEGetProperty;

namespace {

// The level at which BestOf rates the competitors, so a bar compares an item with fully raised
// ones.
constexpr int topLevel = 4;

struct Figure {
    ItemType kind;
    const char* textKey;
    const char* field;
    // Multiplies the raw data before it is shown: an "IncreaseHealth" of 0.35 with a scale of 100
    // and the unit "%" reads 35%.
    float scale = 1;
    const char* unit = "";
};

constexpr char firePower[] = "FirePower";

constexpr Figure figures[] = {
    {ItemType::WEAPON, "shop.figure.power", firePower},
    {ItemType::WEAPON, "shop.figure.damage", "Damage"},
    {ItemType::WEAPON, "shop.figure.rate", "Rapid"},
    {ItemType::WEAPON, "shop.figure.clip", "AmmoClip"},
    {ItemType::ARMOR, "shop.figure.armor", "AP"},
    {ItemType::CONSUMABLE, "shop.figure.damage", "Damage"},
    {ItemType::CONSUMABLE, "shop.figure.heals", "IncreaseHealth", 100, "%"},
    {ItemType::CONSUMABLE, "shop.figure.repairs", "IncreaseArmor", 100, "%"},
};

float ValueOf(const Figure& figure, const std::string& key, int level)
{
    const std::string_view field = figure.field;
    // Fire power is worked out by UserWeapon and not read from a field of that name.
    if (field == firePower)
        return static_cast<float>(UserWeapon::GetDamagePerSecondForShop(key, level, 1));
    const float value = GDEGetProperty(key, field, level) * figure.scale;
    // The data holds the seconds between shots; players compare shots a minute.
    return field == "Rapid" && value > 0 ? 60 / value : value;
}

float BestOf(const Figure& figure, const GameRecord& record)
{
    // Starting at 1 keeps the divisor in Show above 0.
    float best = 1;
    for (const std::string& key : GameData::Keys(record.schema))
        best = std::max(best, ValueOf(figure, key, topLevel));
    return best;
}

/// Small figures keep a decimal, so that every upgrade shows.
std::string Written(float value)
{
    // 12.34 is written as 12.3 and 12.0 as 12, since the format drops a trailing zero; from 20 on,
    // whole numbers are enough.
    return value < 20 ? fmt::format("{:g}", std::round(value * 10) / 10) : ToText(RoundToInt(value));
}

} // namespace

Ref<SceneObject> AddCopy(Ref<SceneObject> prototype, std::string name)
{
    const Ref<SceneObject> copy = Instantiate(prototype, prototype->Parent());
    copy->SetName(std::move(name));
    copy->SetActive(true);
    return copy;
}

void ClearCopies(Ref<SceneObject> prototype)
{
    for (const Ref<SceneObject>& sibling : prototype->Parent()->Children()) {
        // The copies must be gone at once, because ShopController::Refresh counts the rows right
        // after they are rebuilt. The prototype's parent must hold nothing else that should
        // survive.
        if (sibling != prototype)
            sibling->DestroyNow();
    }
}

void ItemFigures::Show(const ShopItem& item, int level, int nextLevel)
{
    ClearCopies(row);
    const GameRecord* record = GameData::Find(ShopItem::DetailsKeyOf(item.ItemId));
    for (const Figure& figure : figures) {
        // A missing record or a figure of another item type counts as 0, so the loop skips it
        // before the record is used again.
        const float value = record && figure.kind == item.Type ? ValueOf(figure, record->key, level) : 0;
        if (value <= 0)
            continue;
        const float next = ValueOf(figure, record->key, nextLevel), best = BestOf(figure, *record);
        std::string text = Written(value) + figure.unit;
        if (next > value)
            text += fmt::format(" [8FEB3E]+{}[-]", Written(next - value));

        const Ref<SceneObject> line = AddCopy(row, figure.field);
        line->FindChild("Name")->Get<Label>()->SetText(Texts::Get(figure.textKey));
        line->FindChild("Value")->Get<Label>()->SetText(text);
        // The root spreads the weak starting items over the bar.
        line->FindDescendant("Fill")->Get<Sprite>()->SetFill(std::sqrt(value / best));
        // Gain reaches to the upgraded total, not just the difference. With a best of 100, going
        // from 25 to 36 fills 0.5 and 0.6.
        line->FindDescendant("Gain")->Get<Sprite>()->SetFill(next > value ? std::sqrt(next / best) : 0);
    }
}

void UpgradeStars::Show(const ShopItem& item) const
{
    // An item that is not owned counts 0 stars, which hides the whole row. With three upgrades and
    // level 1, three stars show and the first is lit.
    const int count = ShopGoods::IsOwned(item) ? ShopGoods::UpgradeCount(item) : 0;
    for (int index = 0; index < Object().ChildCount(); ++index) {
        Object().Child(index)->SetActive(index < count);
        Object().Child(index)->Get<Sprite>()->SetSprite(index < ShopGoods::UpgradeLevel(item) ? "star" : "star_empty");
    }
}
