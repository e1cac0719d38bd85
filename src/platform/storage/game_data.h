#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// One item of the game data. A field that is absent, or is not of the asked type, reads as 0 or the empty text.
struct GameRecord {
    std::string schema;
    std::string key;
    std::map<std::string, std::string, std::less<>> fields; ///< A field with many values has one a line.

    bool Has(std::string_view field) const { return fields.contains(field); }
    const std::string& GetString(std::string_view field) const;
    /// A fraction is cut off.
    int GetInt(std::string_view field) const;
    float GetFloat(std::string_view field) const;
};

/// The static game data: records by schema and key (see docs/data.md). Until `Initialize` is called it holds
/// content/gamedata/. Main thread only; what it hands out is good until the next `Initialize` or `Define`.
namespace GameData {

/// Replaces everything by the text of a game-data file. Throws ContentError for a malformed one, and keeps what it had.
void Initialize(std::string_view text);
/// Adds records written like a file of content/gamedata/, replacing those of the same keys. For tests.
void Define(std::string_view document);
/// Goes back to content/gamedata/, which is read again at the next use, as in a new run.
void Reset();

/// Null when there is none. Keys are unique across all schemas.
const GameRecord* Find(std::string_view key);
/// In the order in which they were written; none for an unknown schema.
const std::vector<std::string>& Keys(std::string_view schema);

} // namespace GameData
