/*
 * Serves records from a store that is built at the first use and dropped by a reset. Parsed
 * documents are merged into records, then filed in two maps that have to change together: the
 * records by key, and the lists of keys by schema. The fields stay text, and the getters parse
 * them at each read.
 */
#include "platform/storage/game_data.h"

#include "platform/base/numbers.h"
#include "platform/base/resources.h"
#include "platform/storage/merged_content.h"

#include <algorithm>

namespace {

struct Store {
    std::map<std::string, GameRecord, std::less<>> records;
    std::map<std::string, std::vector<std::string>, std::less<>> keysBySchema;

    explicit Store(const std::vector<XmlElement>& documents) { Add(documents); }

    void Add(const std::vector<XmlElement>& documents)
    {
        for (GameRecord& record : MergeGameData(documents)) {
            GameRecord& held = records[record.key];
            // A key seen for the first time gets an empty record here, so its schema differs and
            // the key is listed. A record replaced within its schema keeps its place in the list;
            // one that changes schema leaves the old list and goes to the end of the new.
            if (held.schema != record.schema) {
                std::erase(keysBySchema[held.schema], record.key);
                keysBySchema[record.schema].push_back(record.key);
            }
            held = std::move(record);
        }
    }
};

std::optional<Store> current;

Store& Current() { return current ? *current : current.emplace(Resources::Documents("gamedata")); }

} // namespace

const std::string& GameRecord::GetString(std::string_view field) const
{
    static const std::string absent;
    const auto found = fields.find(field);
    return found == fields.end() ? absent : found->second;
}

int GameRecord::GetInt(std::string_view field) const
{
    // Parsed as a double first, so that "2.7" gives 2 and not the 0 of a text that is no number.
    return TruncateToInt(TryParseDouble(GetString(field)).value_or(0));
}

float GameRecord::GetFloat(std::string_view field) const { return TryParseFloat(GetString(field)).value_or(0); }

// The new store is complete before it is assigned, so an exception leaves the old one in place.
void GameData::Initialize(std::string_view text) { current = Store({XmlElement::Parse(text, "game data")}); }
void GameData::Define(std::string_view document) { Current().Add({XmlElement::Parse(document)}); }
void GameData::Reset() { current.reset(); }

const GameRecord* GameData::Find(std::string_view key)
{
    const auto found = Current().records.find(key);
    return found == Current().records.end() ? nullptr : &found->second;
}

const std::vector<std::string>& GameData::Keys(std::string_view schema)
{
    static const std::vector<std::string> none;
    const auto found = Current().keysBySchema.find(schema);
    return found == Current().keysBySchema.end() ? none : found->second;
}
