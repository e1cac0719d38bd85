#pragma once

#include <map>
#include <string>

// The files that the server hands to the game, built from content/. Usable from every thread. A mistake in the content
// throws ContentError.

/// By whole key, suffix included.
using ConfigurationValues = std::map<std::string, std::string>;

/// All of content/config/.
ConfigurationValues LoadConfiguration();
/// One leaf element a key. Throws std::invalid_argument for a key that cannot be an element's name.
std::string ConfigurationDocument(const ConfigurationValues& values);

/// All of content/gamedata/, as `GameData::Initialize` takes it. The download is `PackText` of this.
std::string GameDataText();
/// All of content/texts/, as a loader of `Texts` gives it.
std::string LocalizationText();
