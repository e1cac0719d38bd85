/*
 * Holds the catalogue as plain records: characters, skins, weapons, their levels and their
 * effects. `CatalogsLists` keeps the rows in flat lists, and rows refer to one another by id.
 * `Describe` names the members that are read from the document; nested members that it leaves out
 * start empty and wait for `SubCatalogsInit`, which copies rows into the rows they belong to. So
 * the lists have to be read first and linked afterwards, and a later change to a list does not
 * reach the copies already made.
 */
#pragma once

#include "game/data_layer/siblings/pellmark_enumerations.h"
#include "platform/base/record.h"

// The catalogue of Pellmark, a game that shares this layer. Members that `Describe` leaves out are links.

namespace DAL::Pellmark::Characters {

// Lives in the `DAL` namespace, unlike the other records here, so code in `Tessarin::Pellmark` has
// to write its full name: there `Characters::` means a different namespace.
struct CharacterLevel {
    std::int16_t Id = 0;
    std::uint8_t Level = 0;
    int CharacterHP = 0;
    int UltimateHP = 0;
    int UltimateDamage = 0;
    float UltimateDuration = 0;
    int PowerLevel = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("Level", Level).Add("CharacterHP", CharacterHP);
        fields.Add("UltimateHP", UltimateHP)
            .Add("UltimateDamage", UltimateDamage)
            .Add("UltimateDuration", UltimateDuration);
        fields.Add("PowerLevel", PowerLevel);
    }
};

} // namespace DAL::Pellmark::Characters

namespace Tessarin::Pellmark::Skins {

// Declared early because `SkinItem` and `SkinCatalog` hold vectors of it, while it points back at
// both. A vector member may name an incomplete type as long as the type is completed before the
// vector is used.
struct SkinItemCatalog;

struct SkinItem {
    std::int16_t Id = 0;
    std::int16_t WeaponId = 0;
    std::string Name;
    int SoftCurrency = 0;
    int HardCurrency = 0;
    int ShardCurrency = 0;
    std::string Color;
    int Number = 0;
    bool IsDefaultSkin = false;
    bool IsEliteSkin = false;
    // Named in `Describe`, so it comes from the document and not from linking.
    std::vector<Skins::SkinItemCatalog> SkinItemCatalog;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("WeaponId", WeaponId).Add("Name", Name);
        fields.Add("SoftCurrency", SoftCurrency).Add("HardCurrency", HardCurrency).Add("ShardCurrency", ShardCurrency);
        fields.Add("Color", Color).Add("Number", Number).Add("IsDefaultSkin", IsDefaultSkin);
        fields.Add("IsEliteSkin", IsEliteSkin).Add("SkinItemCatalog", SkinItemCatalog);
    }
};

struct SkinCatalog {
    std::int16_t Id = 0;
    std::string Name;
    std::vector<Skins::SkinItemCatalog> SkinItemCatalog;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("Name", Name).Add("SkinItemCatalog", SkinItemCatalog);
    }
};

// Joins one skin to one skin catalogue, so a skin can be in several catalogues and a catalogue can
// hold several skins. Each side is given by its id and can also be present as a record; the
// pointers are null until a record is read into them.
struct SkinItemCatalog {
    std::int16_t SkinCatalogId = 0;
    std::shared_ptr<Skins::SkinCatalog> SkinCatalog;
    std::int16_t SkinItemId = 0;
    // Must not lead back to the skin that holds this row: shared pointers in a ring are never
    // freed, and following `Describe` around the ring would not end.
    std::shared_ptr<Skins::SkinItem> SkinItem;

    void Describe(RecordFields& fields)
    {
        fields.Add("SkinCatalogId", SkinCatalogId).Add("SkinCatalog", SkinCatalog).Add("SkinItemId", SkinItemId);
        fields.Add("SkinItem", SkinItem);
    }
};

} // namespace Tessarin::Pellmark::Skins

namespace Tessarin::Pellmark::Weapons {

// `WeaponId` names the weapon that the row belongs to; `WeaponItem::Damage` is the list for such
// rows.
struct DamageSetting {
    std::uint8_t Id = 0;
    std::uint8_t TargetCount = 0;
    std::int16_t DamagePercentage = 0;
    std::int16_t WeaponId = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("TargetCount", TargetCount).Add("DamagePercentage", DamagePercentage);
        fields.Add("WeaponId", WeaponId);
    }
};

// Also serves as `UltimateLevel`, so a new member here shows up in both. A row has no separate
// weapon or ultimate id; `Id` is the only one it carries.
struct WeaponLevel {
    float Damage = 0;
    float SubTargetDamage = 0;
    int PowerLevel = 0;
    std::int16_t Id = 0;
    std::uint8_t Level = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Damage", Damage).Add("SubTargetDamage", SubTargetDamage).Add("PowerLevel", PowerLevel);
        fields.Add("Id", Id).Add("Level", Level);
    }
};

using UltimateLevel = WeaponLevel;

// `DamageOverTimeItem::Levels` holds these rows. `DoTValue` and `Multiplier` are whole bytes, so
// neither can be negative, fractional or above 255.
struct DamageOverTimeLevel {
    std::int16_t Id = 0;
    std::int16_t DoTId = 0;
    std::uint8_t LevelNumber = 0;
    float LifeTime = 0;
    float TickRate = 0;
    std::uint8_t DoTValue = 0;
    std::uint8_t Multiplier = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("DoTId", DoTId).Add("LevelNumber", LevelNumber);
        fields.Add("LifeTime", LifeTime).Add("TickRate", TickRate).Add("DoTValue", DoTValue);
        fields.Add("Multiplier", Multiplier);
    }
};

struct DamageOverTimeItem {
    std::int16_t Id = 0;
    std::string Name;
    DoTAdditionalEffect AdditionalEffect{};
    TemporaryEffectProperty Property{};
    bool VisualEffect = false;
    bool Animation = false;
    TemporaryEffectIcon Icon{};

    std::vector<DamageOverTimeLevel> Levels;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("Name", Name).Add("AdditionalEffect", AdditionalEffect);
        fields.Add("Property", Property).Add("VisualEffect", VisualEffect).Add("Animation", Animation);
        fields.Add("Icon", Icon);
    }
};

struct TemporaryEffectLevel {
    std::uint8_t Id = 0;
    // One byte, while `TemporaryEffectItem::Id` has 16 bits, so a level can only refer to effects
    // 0 to 255.
    std::uint8_t TemporaryEffectId = 0;
    int LevelNumber = 0;
    float LifeTime = 0;
    int StacksToActivate = 0;
    float StacksTimer = 0;
    int MaxCopyCount = 0;
    int HitCountToFinish = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("TemporaryEffectId", TemporaryEffectId).Add("LevelNumber", LevelNumber);
        fields.Add("LifeTime", LifeTime).Add("StacksToActivate", StacksToActivate).Add("StacksTimer", StacksTimer);
        fields.Add("MaxCopyCount", MaxCopyCount).Add("HitCountToFinish", HitCountToFinish);
    }
};

struct TemporaryEffectPropertyLevel {
    std::int16_t Id = 0;
    std::int16_t PropertyId = 0;
    std::int16_t LevelNumber = 0;
    int PropertyValue = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("PropertyId", PropertyId).Add("LevelNumber", LevelNumber);
        fields.Add("PropertyValue", PropertyValue);
    }
};

// Needed by `TemporaryEffectItem::Properties`, since a property can in turn point at another
// effect.
struct TemporaryEffectPropertyItem;

struct TemporaryEffectItem {
    std::int16_t Id = 0;
    std::int16_t WeaponId = 0;
    std::int16_t CharacterItemId = 0;
    std::string Name;
    std::string LocalizationKeyPrefix;
    Conditions Condition{};
    // The type is qualified because the member has the same name; without `Pellmark::` one name
    // would mean two things within the class, which C++ does not allow. `Target` and `TargetZone`
    // are written this way for the same reason.
    Pellmark::StackGain StackGain{};
    std::int16_t StackGainDoTEndId = 0;
    Pellmark::Target Target{};
    Pellmark::TargetZone TargetZone{};
    float Radius = 0;
    bool VisualEffect = false;
    bool Animation = false;
    float TemporaryEffectActiveTime = 0;
    EndBy EndEffectBy{};
    TemporaryEffectIcon Icon{};

    std::vector<TemporaryEffectPropertyItem> Properties;
    std::vector<TemporaryEffectLevel> Levels;
    // Only `StackGainDoTEndId` is read; the record itself stays unset until linking.
    std::optional<DamageOverTimeItem> StackGainDoTEnd;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("WeaponId", WeaponId).Add("CharacterItemId", CharacterItemId);
        fields.Add("Name", Name).Add("LocalizationKeyPrefix", LocalizationKeyPrefix).Add("Condition", Condition);
        fields.Add("StackGain", StackGain).Add("StackGainDoTEndId", StackGainDoTEndId).Add("Target", Target);
        fields.Add("TargetZone", TargetZone).Add("Radius", Radius).Add("VisualEffect", VisualEffect);
        fields.Add("Animation", Animation)
            .Add("TemporaryEffectActiveTime", TemporaryEffectActiveTime)
            .Add("EndEffectBy", EndEffectBy);
        fields.Add("Icon", Icon);
    }
};

// `PropertyDoT` and `PropertyTemporary` are named in `Describe`, unlike the nested records of
// `TemporaryEffectItem`, so the document can carry them inside the property. Only `Levels` waits
// for linking.
struct TemporaryEffectPropertyItem {
    std::uint8_t Id = 0;
    std::uint8_t TemporaryEffectId = 0;
    std::string Name;
    TemporaryEffectProperty Property{};
    std::int16_t PropertyDoTId = 0;
    std::optional<DamageOverTimeItem> PropertyDoT;
    std::int16_t PropertyTemporaryId = 0;
    // Copies of a property share this one effect, so a change made through one copy is seen by the
    // others, whereas `PropertyDoT` is duplicated with each copy. A chain of effects must not come
    // back to its start, or the shared pointers would keep one another alive.
    std::shared_ptr<TemporaryEffectItem> PropertyTemporary;
    PropertyCall Call{};

    std::vector<TemporaryEffectPropertyLevel> Levels;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("TemporaryEffectId", TemporaryEffectId).Add("Name", Name);
        fields.Add("Property", Property).Add("PropertyDoTId", PropertyDoTId).Add("PropertyDoT", PropertyDoT);
        fields.Add("PropertyTemporaryId", PropertyTemporaryId)
            .Add("PropertyTemporary", PropertyTemporary)
            .Add("Call", Call);
    }
};

// The width of the id is all that differs between the two uses: one byte for `UltimateItem`, 16
// bits for `WeaponItem`. They are still unrelated types, so neither converts to the other.
template <class IdType>
struct WeaponFigures {
    IdType Id{};
    bool IsSpecial = false;
    Weapons::Grip Grip{};
    float Distance = 0;
    float TargetWidth = 0;
    float SpeedBoost = 0;
    float ExplosionTargetRadius = 0;
    float ExplosionDamageRadius = 0;
    float TrackingTime = 0;
    float FireRate = 0;
    float ExplosionTimer = 0;
    float SubTargetDistance = 0;
    float SubTargetFireRate = 0;
    int ProjectileCount = 0;
    float PauseBetweenProjectile = 0;
    float ChainBreakingDistance = 0;
    float ProjectileSpeed = 0;
    RarityLevel Rarity{};
    std::string Name;
    ClassCategory Category{};

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("IsSpecial", IsSpecial).Add("Grip", Grip);
        fields.Add("Distance", Distance).Add("TargetWidth", TargetWidth).Add("SpeedBoost", SpeedBoost);
        fields.Add("ExplosionTargetRadius", ExplosionTargetRadius)
            .Add("ExplosionDamageRadius", ExplosionDamageRadius)
            .Add("TrackingTime", TrackingTime);
        fields.Add("FireRate", FireRate)
            .Add("ExplosionTimer", ExplosionTimer)
            .Add("SubTargetDistance", SubTargetDistance);
        fields.Add("SubTargetFireRate", SubTargetFireRate)
            .Add("ProjectileCount", ProjectileCount)
            .Add("PauseBetweenProjectile", PauseBetweenProjectile);
        fields.Add("ChainBreakingDistance", ChainBreakingDistance)
            .Add("ProjectileSpeed", ProjectileSpeed)
            .Add("Rarity", Rarity);
        fields.Add("Name", Name).Add("Category", Category);
    }
};

using UltimateItem = WeaponFigures<std::uint8_t>;

// Has no `Describe` of its own, so the inherited one names only the figures, and the four lists
// are links. A new member that is to be read from the document needs a `Describe` here that also
// calls the base's.
struct WeaponItem : WeaponFigures<std::int16_t> {
    std::vector<DamageSetting> Damage;
    std::vector<WeaponLevel> Levels;
    std::vector<TemporaryEffectItem> TemporaryEffect;
    std::vector<Pellmark::Skins::SkinItem> Skins;
};

} // namespace Tessarin::Pellmark::Weapons

namespace Tessarin::Pellmark::Characters {

// A character with three weapons takes three rows. `CharacterId` is one byte, though
// `CharacterItem::Id` has 16 bits, so only characters 0 to 255 can be named.
struct CharacterWeaponRelation {
    std::uint8_t CharacterId = 0;
    std::int16_t WeaponId = 0;

    void Describe(RecordFields& fields) { fields.Add("CharacterId", CharacterId).Add("WeaponId", WeaponId); }
};

} // namespace Tessarin::Pellmark::Characters

namespace Tessarin::Pellmark {

struct CharacterItem {
    std::int16_t Id = 0;
    std::int16_t UltimateId = 0;
    std::string Name;
    Pellmark::BloodColor BloodColor{};
    float UltimateTicksInterval = 0;
    float UltimateRecoveryBySecond = 0;
    std::uint8_t UltimateRecoveryByMurder = 0;
    std::uint8_t UltimateDistance = 0;
    ClassCategory Category{};

    // A `WeaponItem`, not the `UltimateItem` of the `Ultimates` list, so a row of that list cannot
    // be assigned as it is; its figures have to be carried over member by member.
    std::optional<Weapons::WeaponItem> UltimateWeapon;
    std::vector<Characters::CharacterWeaponRelation> AvailableWeapons;
    std::vector<DAL::Pellmark::Characters::CharacterLevel> Levels;
    std::vector<Weapons::TemporaryEffectItem> TemporaryEffect;
    std::vector<Pellmark::Skins::SkinItem> Skins;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("UltimateId", UltimateId).Add("Name", Name);
        fields.Add("BloodColor", BloodColor)
            .Add("UltimateTicksInterval", UltimateTicksInterval)
            .Add("UltimateRecoveryBySecond", UltimateRecoveryBySecond);
        fields.Add("UltimateRecoveryByMurder", UltimateRecoveryByMurder)
            .Add("UltimateDistance", UltimateDistance)
            .Add("Category", Category);
    }
};

} // namespace Tessarin::Pellmark

namespace Tessarin::Pellmark::Catalogs {

// Also the shape of the document's "dictionary", which `InitCatalogs` reads into a fresh instance.
struct CatalogsLists {
    std::vector<CharacterItem> Characters;
    // Both lists hold the same type, and a row has no member that names a character, so the list
    // it stands in tells the two kinds apart.
    std::vector<Skins::SkinItem> CharacterSkins, WeaponSkins;
    std::vector<DAL::Pellmark::Characters::CharacterLevel> CharacterLevels;
    std::vector<Pellmark::Characters::CharacterWeaponRelation> CharacterWeaponRelations;
    std::vector<Pellmark::Weapons::WeaponItem> Weapons;
    std::vector<Pellmark::Weapons::WeaponLevel> WeaponLevels;
    std::vector<Pellmark::Weapons::UltimateItem> Ultimates;

    // The document has no names for these, so they are empty until a caller fills them.
    std::vector<Pellmark::Weapons::DamageSetting> DamageSettings;
    // An effect that is copied into a weapon or character before its own `Levels` and `Properties`
    // are filled stays without them, so inner rows have to be linked before outer ones.
    std::vector<Pellmark::Weapons::TemporaryEffectItem> TemporaryEffectItems;
    std::vector<Pellmark::Weapons::TemporaryEffectLevel> TemporaryEffectLevels;
    std::vector<Pellmark::Weapons::TemporaryEffectPropertyItem> TemporaryEffectPropertyItems;
    std::vector<Pellmark::Weapons::TemporaryEffectPropertyLevel> TemporaryEffectPropertyLevels;
    std::vector<Pellmark::Weapons::DamageOverTimeItem> DamageOverTimeItems;
    std::vector<Pellmark::Weapons::DamageOverTimeLevel> DamageOverTimeLevels;

    void Describe(RecordFields& fields);
    /// Gives each row copies of the rows that belong to it.
    void SubCatalogsInit();
};

} // namespace Tessarin::Pellmark::Catalogs
