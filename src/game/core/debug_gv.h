#pragma once

#include "platform/scene/ref.h"

#include <string>
#include <string_view>
#include <vector>

class SceneObject;

/// The game's diagnostic log. Most categories are dropped, so features can be talkative at no cost.
namespace DebugGV {

enum class Type {
    FRIENDS,
    STORE_IAP,
    GLOBAL_CHAT,
    GOOGLE_PLAY,
    BATTLE_ROYALE,
    SCENE_OBJECT_INSTANT,
    GAME_DATA,
    NOTIFICATIONS,
    OFFERS,
    ANALYTICS,
    ASSET_BUNDLES,
    BATTLE_CHEST,
};

/// Ask before building a costly message.
bool IsWritten(Type category);
void Log(Type category, std::string_view message);
void LogError(Type category, std::string_view message);

/// Written only while GlobalVariables::debug is on; with `inGame` also shown on screen for `time` seconds.
void Log(std::string_view message, bool inGame = false, float time = 3);
void LogError(std::string_view message, bool inGame = false, float time = 3);

/// Always writes one line: "List: <A> <B> ".
void LogIList(const std::vector<std::string>& items, std::string_view start, bool error = false);
void LogIList(const std::vector<Ref<SceneObject>>& objects, std::string_view start, bool error = false);

} // namespace DebugGV
