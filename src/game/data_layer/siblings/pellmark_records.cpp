/*
 * Joins the flat catalogue tables into nested rows and formats two records as text.
 * SubCatalogsInit filters child tables by parent id and stores the matches inside each parent by
 * value. The tables must therefore be filled before it runs, and a later change to a table does
 * not reach the copies until it runs again.
 */
#include "game/data_layer/siblings/pellmark_records.h"

#include "platform/base/enum_names.h"

#include <fmt/core.h>

namespace {

// Takes the table by value, so erasing the rows that don't match leaves the caller's table whole.
// The order of rows is kept, and no match gives an empty vector. Each call copies the full table:
// 50 parents over 200 rows copy 10,000 rows.
template <class Row, class Key>
std::vector<Row> Matching(std::vector<Row> rows, Key Row::* key, int id)
{
    std::erase_if(rows, [&](const Row& row) { return row.*key != id; });
    return rows;
}

} // namespace

namespace Tessarin::Pellmark::Catalogs {

// The quoted keys are the outside names and some differ from the members, such as "weapon_upgrade"
// for WeaponLevels, so renaming a member must leave its key alone.
void CatalogsLists::Describe(RecordFields& fields)
{
    fields.Add("character", Characters).Add("character_skin", CharacterSkins).Add("character_level", CharacterLevels);
    fields.Add("CharacterWeaponRelations", CharacterWeaponRelations).Add("weapon", Weapons);
    fields.Add("weapon_upgrade", WeaponLevels).Add("ultimate", Ultimates).Add("weapon_skin", WeaponSkins);
}

/// From the leaves upwards, so that each copy already holds its own links.
void CatalogsLists::SubCatalogsInit()
{
    using namespace Pellmark::Weapons;
    // Must come before the effects loop, which copies these properties together with their Levels.
    for (TemporaryEffectPropertyItem& property : TemporaryEffectPropertyItems)
        property.Levels =
            Matching(TemporaryEffectPropertyLevels, &TemporaryEffectPropertyLevel::PropertyId, property.Id);
    for (DamageOverTimeItem& damage : DamageOverTimeItems)
        damage.Levels = Matching(DamageOverTimeLevels, &DamageOverTimeLevel::DoTId, damage.Id);
    for (TemporaryEffectItem& effect : TemporaryEffectItems) {
        effect.Levels = Matching(TemporaryEffectLevels, &TemporaryEffectLevel::TemporaryEffectId, effect.Id);
        effect.Properties =
            Matching(TemporaryEffectPropertyItems, &TemporaryEffectPropertyItem::TemporaryEffectId, effect.Id);
        // At most one row is kept: the first in table order if an id repeats, or nullopt if none
        // has it. Its Levels are already filled by the loop above.
        const auto ends = Matching(DamageOverTimeItems, &DamageOverTimeItem::Id, effect.StackGainDoTEndId);
        effect.StackGainDoTEnd = ends.empty() ? std::nullopt : std::optional(ends.front());
    }
    // Runs after the effects loop so that each copied effect brings its levels, properties and
    // StackGainDoTEnd along.
    for (WeaponItem& weapon : Weapons) {
        weapon.Skins = Matching(WeaponSkins, &Skins::SkinItem::WeaponId, weapon.Id);
        weapon.Damage = Matching(DamageSettings, &DamageSetting::WeaponId, weapon.Id);
        weapon.TemporaryEffect = Matching(TemporaryEffectItems, &TemporaryEffectItem::WeaponId, weapon.Id);
    }
    for (CharacterItem& character : Characters) {
        // These are relation rows, not WeaponItem copies, so a reader still has to look up the
        // weapon itself.
        character.AvailableWeapons = Matching(
            CharacterWeaponRelations, &Pellmark::Characters::CharacterWeaponRelation::CharacterId, character.Id);
        character.Skins = Matching(CharacterSkins, &Skins::SkinItem::Id, character.Id);
    }
}

} // namespace Tessarin::Pellmark::Catalogs

std::string DAL::Pellmark::Chests::ChestItem::ToString() const
{
    // Only Tier and Rarity are shown, so chests with different ids can give the same text.
    return fmt::format("{0}/{1}", Tier, EnumName(Rarity));
}

std::string DAL::Tickets::TicketPrice::ToString() const
{
    return fmt::format("Ticket Id: {0} Level: {1} Rarity: {2} CurrencyValue: {3} TicketsValue: {4}", Id, Level,
        EnumName(Rarity), CurrencyValue, TicketsValue);
}
