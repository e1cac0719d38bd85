#pragma once

#include "platform/base/xml.h"
#include "platform/storage/game_data.h"
#include "platform/storage/served_content.h"

// Game data, configuration and texts are written in one file a feature and merged here (see docs/data.md). A key that
// is given twice with different values is a ContentError that names both places.

struct Translation {
    std::string english;
    std::string chinese;
};

using TextTable = std::map<std::string, Translation, std::less<>>;

/// In the order of first mention.
std::vector<GameRecord> MergeGameData(const std::vector<XmlElement>& documents);
ConfigurationValues MergeConfiguration(const std::vector<XmlElement>& documents);
TextTable MergeTexts(const std::vector<XmlElement>& documents);
