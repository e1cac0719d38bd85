#pragma once

#include <map>
#include <optional>
#include <string>

namespace server {

/// A game-data text with one field changed; the value is written as in content/gamedata. Throws std::invalid_argument
/// for an unknown record, or a field that no record has.
std::string WithGameDataField(
    const std::string& gameData, const std::string& record, const std::string& field, const std::string& value);

/// The documents that a starting game downloads, built from content/. The operator's changes to them last until the
/// server ends.
class ServedFiles {
public:
    /// Throws for a mistake in the content.
    ServedFiles();

    /// Nothing for an unknown path, as for the files of another version. Addresses inside lead to `host`.
    std::optional<std::string> Find(const std::string& path, const std::string& host) const;

    /// The key is the element's whole name, with any suffix. This wins over the content and the server's addresses.
    void SetConfiguration(const std::string& key, const std::string& value);
    void SetGameData(const std::string& record, const std::string& field, const std::string& value);

    /// An empty version withdraws the offer.
    void OfferUpdate(const std::string& newVersion, const std::string& link);

private:
    std::string Configuration(const std::string& host) const;
    std::string UpdateMetafile() const;

    std::string version;
    std::map<std::string, std::string> configuration;
    std::map<std::string, std::string> overrides;
    std::string packedGameData;
    std::string localization;
    std::string localizationPath; ///< Named after the texts, since the game caches the file by its name.
    std::string badWords;
    std::string offeredVersion;
    std::string offeredLink;
};

} // namespace server
