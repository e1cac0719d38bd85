/*
 * Converts the values of an account between the server's JSON and the preferences. One table ties
 * a field's name to the maker of its kind and to the lists that it belongs to; the lookups and the
 * name lists are read from it. An upload fills a field with GetFromPrefs and takes GetValue, and a
 * download goes from SetValue to SetToPrefs. Simple kinds hold their value themselves, while
 * others hand it to a store, which may be shared by the whole process. GetFromPrefs also notes
 * damaged values, so that they are not sent.
 */
#include "game/player_data/fields/field.h"

#include "game/character/armor/armor_data.h"
#include "game/combat/weapons/advanced_weapon_data.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/db_catalog.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/user_looks.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/stored_form.h"
#include "game/rewards/chests/chest_data.h"
#include "game/shop/sales/user_item_sale.h"
#include "platform/base/codecs.h"
#include "platform/base/text.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

namespace SynchronizationDb {
namespace {

/// A text that is no number reads as 0, but a number that does not fit is refused.
int ReadInt(std::string_view name, const Json& node)
{
    const std::string& text = node.AsText();
    const std::optional<double> number = TryParseDouble(text);
    // The limits lie just outside the range of int and are themselves excluded, so a fraction
    // whose whole part fits still passes: 2147483647.5 does, 2147483648 does not. Where the text
    // does not parse, a node of number type is refused and other text is let through.
    const bool fits = number ? *number > -2147483649.0 && *number < 2147483648.0 : !node.IsNumber();
    // The message quotes no more than 24 characters of the value, however long it is.
    if (!fits)
        throw FormatError(FormatText("{0} is {1}, which is not a 32-bit whole number", name,
            text.size() > 24 ? text.substr(0, 24) + "..." : text));
    return node.AsInt();
}

// Stored under its own name as an integer. In a new field a missing key leaves the 0 it began
// with.
class FieldInt : public Field {
public:
    using Field::Field;

    Json GetValue() const override { return value; }
    void SetValue(const Json& node) override { value = ReadInt(Name, node); }
    void SetToPrefs() override { Preferences::SetInt(Name, value); }

    void GetFromPrefs() override
    {
        const std::optional<int> stored = Preferences::FindInt(Name);
        // A missing key is no damage; a key that is there but gives no integer is.
        unreadable = !stored && Preferences::HasKey(Name);
        value = stored.value_or(value);
    }

private:
    int value = 0;
};

/// The player's level; it behaves as any number.
class FieldLevel final : public FieldInt {
public:
    using FieldInt::FieldInt;
};

// Text in both forms. It tells a missing key from an unreadable one as FieldInt does.
class FieldStr final : public Field {
public:
    using Field::Field;

    Json GetValue() const override { return value; }
    void SetValue(const Json& node) override { value = node.AsText(); }
    void SetToPrefs() override { Preferences::SetString(Name, value); }

    void GetFromPrefs() override
    {
        std::optional<std::string> stored = Preferences::FindString(Name);
        unreadable = !stored && Preferences::HasKey(Name);
        value = std::move(stored).value_or(value);
    }

private:
    std::string value;
};

/// A number for the server, and a key such as "skin3" in the preferences. What is no skin reads as the first, and a
/// stored key of no skin is not sent.
class FieldActiveSkin final : public Field {
public:
    using Field::Field;

    Json GetValue() const override { return number; }
    void SetValue(const Json& node) override { SetNumber(ReadInt(Name, node)); }
    void SetToPrefs() override { Preferences::SetString(Name, "skin" + ToText(number)); }

    void GetFromPrefs() override
    {
        // No skin has the number 0, so a missing key ends up as skin 1 and is not marked
        // unreadable.
        if (!Preferences::HasKey(Name))
            return SetNumber(0);
        // "skin3" becomes "3" and then 3.
        const std::optional<int> stored = TryParseInt(Replace(Preferences::GetString(Name), "skin", ""));
        // "skin40" parses but is in no catalogue: the field is marked unreadable and its number
        // becomes 1.
        unreadable = !stored || !DbCatalog::GetById("Skins", *stored);
        SetNumber(stored.value_or(0));
    }

private:
    // Keeps the number within the catalogue, which holds 1 to 34: 34 stays, 35 becomes 1.
    void SetNumber(int skin) { number = DbCatalog::GetById("Skins", skin) ? skin : 1; }

    int number = 1;
};

// The server has an array of skin ids, the preferences one "Has" key for each owned skin. The
// pointers lead into the catalogue, which outlives the field. The field's name is also the
// catalogue's, so renaming one without the other breaks the lookups.
class FieldSkins final : public Field {
public:
    using Field::Field;

    Json GetValue() const override
    {
        Json ids = Json::Array();
        for (const Skin* skin : skins)
            ids.Add(skin->id);
        return ids;
    }

    void SetValue(const Json& node) override
    {
        skins.clear();
        for (const Json& id : node.Elements()) {
            // An id that the catalogue lacks is dropped, so it will be missing from the next
            // GetValue.
            if (const Skin* skin = DbCatalog::GetById(Name, id.AsText()))
                skins.push_back(skin);
        }
    }

    void GetFromPrefs() override
    {
        skins.clear();
        for (const Skin& skin : DbCatalog::GetCatalog(Name)) {
            // Only the presence of the key counts, not its value.
            if (Preferences::HasKey("Has" + skin.name))
                skins.push_back(&skin);
        }
    }

    // Only adds skins. A key for a skin that is not in this list is not removed here.
    void SetToPrefs() override
    {
        for (const Skin* skin : skins)
            UserSkins::AddSkin(skin->name);
    }

private:
    std::vector<const Skin*> skins;
};

// The slot is kept for the server's form; the preferences use the position in the list instead.
struct CustomSkin {
    int slot;
    std::string data; ///< Base64 of a PNG.
};

/// The preferences number the painted skins by their place in the list, whatever slots the server names.
class FieldCustomSkins final : public Field {
public:
    using Field::Field;

    Json GetValue() const override
    {
        Json list = Json::Array();
        for (const CustomSkin& skin : skins)
            list.Add(Json::Object({{"Slot", skin.slot}, {"Data", skin.data}}));
        return list;
    }

    void SetValue(const Json& node) override
    {
        skins.clear();
        for (const Json& skin : node.Elements())
            skins.push_back({skin["Slot"].AsInt(), skin["Data"].AsText()});
    }

    void GetFromPrefs() override
    {
        skins.clear();
        // The loop only ever raises the mark, so it has to start from false.
        unreadable = false;
        // Stops at the first missing number: with keys 1, 2 and 4, only two skins are read.
        // SetToPrefs therefore numbers them without gaps.
        for (int slot = 1; Preferences::HasKey(KeyOf(slot)); ++slot) {
            const std::optional<std::string> data = Preferences::FindString(KeyOf(slot));
            // One bad slot marks the whole list, because the server receives the list as one
            // value.
            unreadable = unreadable || !data || !IsPng(*data);
            skins.push_back({slot, data.value_or("")});
        }
    }

    // Also deletes the numbers past the end of the list. With two skins, 3 to 100 go; a leftover
    // CustomSkin3 would otherwise be read as a third skin.
    void SetToPrefs() override
    {
        for (int slot = 1; slot <= maxSlots; ++slot) {
            if (slot <= std::ssize(skins))
                Preferences::SetString(KeyOf(slot), skins[slot - 1].data);
            else
                Preferences::DeleteKey(KeyOf(slot));
        }
    }

private:
    static constexpr int maxSlots = 100;
    /// Only the signature is looked at, so that a slot costs no decoding.
    static bool IsPng(std::string_view base64)
    {
        // Base64 turns three bytes into four characters, so the first eight characters stand for
        // exactly six bytes of the signature. The remaining two bytes share their group with the
        // byte that follows them in a real file, and here they would end in padding, so they
        // cannot be compared.
        static const std::string signature = EncodeBase64("\x89PNG\r\n\x1a\n").substr(0, 8);
        return base64.starts_with(signature);
    }
    static std::string KeyOf(int slot) { return "CustomSkin" + ToText(slot); }

    std::vector<CustomSkin> skins;
};

/// Whether the record under that key is there and does not read whole against the form of what its store writes.
bool IsRecordDamaged(std::string_view key, std::string_view form)
{
    // Nothing stored yet is a normal state, and the field may be sent.
    if (!Preferences::HasKey(key))
        return false;
    const std::optional<std::string> text = Preferences::FindString(key);
    return !text || !DataTransfer::FitsStoredForm(Json::ParseOrNull(*text), form);
}

/// Whether the preferences in which a store keeps itself hold what the store cannot read whole, so that it would load
/// as empty or in part: the store's own judgement where it keeps more than a record, else its record under the
/// field's name judged against the store's form.
template <class Store>
bool IsStoreDamaged(std::string_view field)
{
    // Chosen at compile time by whether the store has such a method. A store without it must offer
    // STORED_FORM, or the field does not compile.
    if constexpr (requires { Store::IsStoredDamaged(); })
        return Store::IsStoredDamaged();
    else
        return IsRecordDamaged(field, Store::STORED_FORM);
}

/// Hands everything to a store: the process-wide one if `isShared`, else one of its own.
template <class Store, const char* member = nullptr, bool isShared = false>
class StoreField : public Field {
public:
    using Field::Field;

    Json GetValue() const override
    {
        // Some stores wrap their list in an object, as UserArmors does under CAP_HAVE. The server
        // gets just the list inside, and SetFromJson expects that same inner part back.
        if constexpr (member != nullptr)
            return Held().GetJson()[member];
        else
            return Held().GetJson();
    }

    void SetValue(const Json& node) override { Held().SetFromJson(node); }
    // With a store of its own, the field changes the process-wide one only by way of the
    // preferences: UserArmors marks its shared copy stale on saving, and the next Instance() reads
    // it anew.
    void SetToPrefs() override { Held().SaveToPrefs(); }

    void GetFromPrefs() override
    {
        // A store can skip what it cannot read without telling, as UserArmors does, so damage has
        // to be judged on the stored text itself.
        unreadable = IsStoreDamaged<Store>(Name);
        Held().LoadFromPrefs();
    }

private:
    // Lets the const GetValue reach a store whose methods may change it, which is why the member
    // below is mutable.
    Store& Held() const
    {
        if constexpr (isShared)
            return Store::Instance();
        else
            return own;
    }

    // A shared store leaves an unused bool here, so that no second store is built.
    mutable std::conditional_t<isShared, bool, Store> own{};
};

using FieldUserWeapon = StoreField<UserWeapons, UserWeapons::FIELD_NAME>;
using FieldUserArmors = StoreField<UserArmors, UserArmors::CAP_HAVE>;
using FieldUserConsumables = StoreField<UserConsumables, UserConsumables::FIELD_NAME>;
using FieldUserConsumableData = StoreField<UserConsumableData>;
using FieldUserEmotions = StoreField<UserEmotions, UserEmotions::FIELD_NAME>;
using FieldWeaponData = StoreField<AdvancedWeaponData>;
using FieldArmorData = StoreField<ArmorData, nullptr, true>;
// A string literal cannot be a template argument, but a named array with static storage can.
constexpr char saleItems[] = "Items";
using FieldGunSale = StoreField<ItemSale::UserItemSale, saleItems, true>;

// Its store has no part in the saving: the field itself writes the JSON under its name, in the
// same form that the server gets.
class FieldChests final : public Field {
public:
    using Field::Field;

    Json GetValue() const override { return chests.GetJson(); }
    void SetValue(const Json& node) override { chests.SetFromJson(node); }
    void SetToPrefs() override { Preferences::SetString(Name, GetValue().ToString()); }

    void GetFromPrefs() override
    {
        // Leaves the chests as they are, which in a new field means empty.
        if (!Preferences::HasKey(Name))
            return;
        unreadable = IsRecordDamaged(Name, ChestData::STORED_FORM);
        SetValue(Json::ParseOrNull(Preferences::GetString(Name)));
    }

private:
    ChestData chests;
};

/// Only ever received, and kept in memory.
class FieldUserInfo final : public Field {
public:
    using Field::Field;

    // The value lives in the world's UserInfo, so two of these fields show the same data. With
    // nothing to read from the preferences, it is never marked unreadable.
    Json GetValue() const override { return UserInfo::Instance().GetJson(); }
    void SetValue(const Json& node) override { UserInfo::Instance().SetFromJson(node); }
    void GetFromPrefs() override {}
    void SetToPrefs() override {}
};

// Gives the kinds one function type, so that the table can hold their makers as plain pointers.
template <class Kind>
std::shared_ptr<Field> Make(std::string name)
{
    return std::make_shared<Kind>(std::move(name));
}

/// Whether a download and an upload of the whole account include the field.
enum class Lists { Neither, ReadOnly, Both };

/// Some names are older than their meanings: "Score" is the experience, "Energy" the gems, "profile_id" the rating and
/// "DuelWins" the number of name changes.
constexpr struct {
    std::string_view name;
    std::shared_ptr<Field> (*make)(std::string);
    Lists lists;
} userFields[] = {
    {"myName", Make<FieldStr>, Lists::Both},
    {"Score", Make<FieldInt>, Lists::Both},
    {"Coins", Make<FieldInt>, Lists::Both},
    {"Gender", Make<FieldInt>, Lists::Both},
    {"Wins", Make<FieldInt>, Lists::Both},
    {"TeamBattleWins", Make<FieldInt>, Lists::Both},
    {"DeathmatchWins", Make<FieldInt>, Lists::Both},
    {"Energy", Make<FieldInt>, Lists::Both},
    {"Level", Make<FieldLevel>, Lists::Both},
    {"CustomSkinApply", Make<FieldInt>, Lists::Both},
    {"Weapons", Make<FieldUserWeapon>, Lists::Both},
    {"Armors", Make<FieldUserArmors>, Lists::Both},
    {"CustomSkins", Make<FieldCustomSkins>, Lists::Both},
    {"Skin", Make<FieldActiveSkin>, Lists::Both},
    {"WeaponData", Make<FieldWeaponData>, Lists::Both},
    {"Skins", Make<FieldSkins>, Lists::Both},
    {"ArmorData", Make<FieldArmorData>, Lists::Both},
    {"TrainingState", Make<FieldInt>, Lists::Both},
    {"Chests", Make<FieldChests>, Lists::Both},
    {"Emotions", Make<FieldUserEmotions>, Lists::Both},
    {"GunSales", Make<FieldGunSale>, Lists::Both},
    {"Cheater", Make<FieldInt>, Lists::Both},
    {"Consumables", Make<FieldUserConsumables>, Lists::Both},
    {"ConsumableData", Make<FieldUserConsumableData>, Lists::Both},
    {"KillCounter", Make<FieldInt>, Lists::Both},
    {"SpendCoinsCounter", Make<FieldInt>, Lists::Both},
    {"ChallengeWins", Make<FieldInt>, Lists::Both},
    {"VipTimer", Make<FieldStr>, Lists::Both},
    {"achieveProgress", Make<FieldStr>, Lists::Both},
    {"achieveProgressIOS", Make<FieldStr>, Lists::Both},
    {"Info", Make<FieldUserInfo>, Lists::ReadOnly},
    {"LastDonate", Make<FieldStr>, Lists::ReadOnly},
    {"MaxScoreArena", Make<FieldInt>, Lists::Both},
    {"profile_id", Make<FieldInt>, Lists::Both},
    {"BRTrainingBuild", Make<FieldInt>, Lists::Both},
    {"BRTrainingCraft", Make<FieldInt>, Lists::Both},
    {"VipLevel", Make<FieldInt>, Lists::Both},
    {"VipPoints", Make<FieldInt>, Lists::Both},
    {"DuelWins", Make<FieldInt>, Lists::Both},
    {"LastGame", Make<FieldStr>, Lists::Neither},
    {"PromoDailyGiftsDate", Make<FieldStr>, Lists::Neither},
    {"PromoDailyGiftsIndex", Make<FieldInt>, Lists::Neither},
};

std::vector<std::string> NamesInAtLeast(Lists lists)
{
    std::vector<std::string> names;
    for (const auto& field : userFields) {
        // Relies on the order of the enumerators. ReadOnly also takes in the fields marked Both,
        // while Both leaves out Info and LastDonate. LastGame and the two PromoDailyGifts fields
        // are in neither list and are reached only by name.
        if (field.lists >= lists)
            names.emplace_back(field.name);
    }
    return names;
}

} // namespace

// Makes a new field at each call, so a value set in one is not seen in another of the same name,
// save where the kind uses a shared store. The name must match in case.
std::shared_ptr<Field> Field::GetFieldByName(std::string_view name)
{
    for (const auto& field : userFields) {
        if (field.name == name)
            return field.make(std::string(name));
    }
    return nullptr;
}

// Keeps the order of the names, and a name given twice yields two fields.
Field::List Field::GetFieldsByName(const std::vector<std::string>& names)
{
    List fields;
    for (const std::string& name : names) {
        if (std::shared_ptr<Field> field = GetFieldByName(name))
            fields.push_back(std::move(field));
    }
    return fields;
}

std::vector<std::string> Field::GetAllFieldsNamesForRead() { return NamesInAtLeast(Lists::ReadOnly); }
std::vector<std::string> Field::GetAllFieldsNamesForWrite() { return NamesInAtLeast(Lists::Both); }

UserInfo& UserInfo::Instance()
{
    // Goes with the world: a new run hears it from the server again.
    struct Held final : System {
        UserInfo info;
    };
    return World::Use<Held>().info;
}

// Text that is no date is replaced by the server's present time and kept, so that later calls
// return the same moment.
DateTime UserInfo::FirstSession()
{
    if (!DateTime::TryParse(_firstSession))
        _firstSession = GetServerDateTime::DateForSQL();
    return DateTime::Parse(_firstSession);
}

Json UserInfo::GetJson() const { return Json::Object({{"FirstSession", _firstSession}}); }

void UserInfo::SetFromJson(const Json& node)
{
    const std::string& date = node["FirstSession"].AsText();
    // Text that is not empty is taken unchecked; FirstSession replaces it if it does not parse.
    _firstSession = date.empty() ? GetServerDateTime::DateForSQL() : date;
}

} // namespace SynchronizationDb
