/*
 * Builds four fixed lists of id and name pairs and answers lookups in them. The lists sit in one
 * static map that the first call into Catalogs() fills; the public lookups pass through it, so no
 * set-up call has to come first. A lookup picks a list by its name and searches it from the front,
 * and its result points into that map, so it stays valid while the process runs.
 */
#include "game/player_data/db_catalog.h"

#include "platform/base/numbers.h"

#include <algorithm>
#include <array>
#include <map>

namespace SynchronizationDb {
namespace {

using Entries = std::vector<DbCatalog>;

// Marks a piece that a set lacks. No catalogue has a negative id, so a search for it finds
// nothing.
constexpr int none = -1;
constexpr std::array armorPieces{"Head_", "Body_", "Arms_", "Legs_"};

/// The server knows the pieces by these ids, so they never change.
constexpr struct {
    const char* name;
    // In the order of armorPieces: Meteor's head is 25 and its body 20.
    std::array<int, armorPieces.size()> ids;
} armorSets[] = {
    {"Speedy", {0, 1, 2, 3}},
    {"Guardian", {4, 5, 6, 7}},
    {"Military", {8, 9, 10, 11}},
    {"Paladin", {12, 13, 14, 15}},
    {"Jason", {16, none, none, none}},
    {"Jarl", {17, none, none, none}},
    {"Deadhare", {18, none, none, none}},
    {"Jack", {19, none, none, none}},
    {"Meteor", {25, 20, 26, 27}},
    {"Santa", {21, 22, 23, 24}},
    {"RedCupid", {28, 29, 30, 31}},
    {"Chicken", {32, 35, 34, 33}},
    {"Football", {36, 39, 38, 37}},
    {"Doctor", {40, 43, 42, 41}},
    {"Gold", {44, 47, 46, 45}},
    {"Crystal", {48, 51, 50, 49}},
    {"Horse", {52, 85, 84, 83}},
    {"Bear", {53, 56, 55, 54}},
    {"Panda", {57, 60, 59, 58}},
    {"Godzilla", {61, 64, 63, 62}},
    {"Apache", {65, 68, 67, 66}},
    {"Necromancer", {69, 72, 71, 70}},
    {"Deer", {73, 76, 75, 74}},
    {"Simple", {none, 77, none, none}},
    {"Volcano", {78, 81, 80, 79}},
    {"Rhino", {86, 89, 88, 87}},
    {"Bone", {90, 93, 92, 91}},
    {"Tech", {94, 97, 96, 95}},
    {"Nitro", {98, 101, 100, 99}},
};

// Both ends belong to the range, so ("skin", 1, 34) gives skin1 to skin34.
Entries Numbered(const std::string& prefix, int first, int last)
{
    Entries entries;
    for (int id = first; id <= last; ++id)
        entries.push_back({id, prefix + ToText(id)});
    return entries;
}

// Lists the heads first, then bodies, arms and legs, so ids rise only within one kind of piece.
Entries Armors()
{
    Entries entries;
    for (size_t piece = 0; piece < armorPieces.size(); ++piece) {
        Entries group;
        for (const auto& set : armorSets) {
            if (set.ids[piece] != none)
                group.push_back({set.ids[piece], std::string(armorPieces[piece]) + set.name});
        }
        // The table is not in id order: Head_Meteor, 25, stands before Head_Santa, 21, and changes
        // places with it here.
        std::ranges::sort(group, {}, &DbCatalog::id);
        entries.insert(entries.end(), group.begin(), group.end());
    }
    return entries;
}

const std::map<std::string_view, Entries>& Catalogs()
{
    static const std::map<std::string_view, Entries> catalogs{
        {"Weapons", Numbered("Weapon_", 0, 124)},
        {"Consumables", Numbered("Consumable_", 1, 11)},
        {"Skins", Numbered("skin", 1, 34)},
        {"Armors", Armors()},
    };
    return catalogs;
}

template <class Value, class Member>
const DbCatalog* Find(const Entries& entries, Value wanted, Member member)
{
    const auto found = std::ranges::find(entries, wanted, member);
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

void DbCatalog::InitCatalogs() { Catalogs(); }

const Entries& DbCatalog::GetCatalog(std::string_view catalogName) { return Catalogs().at(catalogName); }

const DbCatalog* DbCatalog::GetById(std::string_view catalogName, int id)
{
    return Find(GetCatalog(catalogName), id, &DbCatalog::id);
}

const DbCatalog* DbCatalog::GetById(std::string_view catalogName, std::string_view id)
{
    // Text that is no number is looked up as -1 and so gives null.
    return GetById(catalogName, TryParseInt(id).value_or(none));
}

const DbCatalog* DbCatalog::GetByName(std::string_view catalogName, std::string_view name)
{
    return Find(GetCatalog(catalogName), name, &DbCatalog::name);
}

} // namespace SynchronizationDb
