#pragma once

#include "platform/base/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The device's key-value store. Usable from every thread. Until a file is opened it lives in memory only.
///
/// A key holds one value: a whole number (int, 64-bit int or bool), a float, a text or a vector. Reading it as another
/// of these four kinds gives the fallback.
namespace Preferences {

/// Replaces the content by that of the file, which is created with its folder if absent. A damaged file is renamed and
/// an empty store begun. Throws std::runtime_error when the file cannot be used: it is read-only, or a second program
/// has it.
void Open(const std::string& path);
/// Writes every change since the last call, all or nothing; free when there is none. The host calls it once a frame.
/// When the file cannot be written, as on a full disk, the changes wait for the next call.
void Flush();

struct SaveTrouble {
    int times = 0; ///< How often saving has begun to fail: a run of failed flushes counts once.
    bool isDiskFull = false; ///< Of the last of them.
};

/// For the game to tell the player that nothing more is saved.
SaveTrouble Trouble();
/// Flushes, and goes on in memory.
void Close();

int GetInt(std::string_view key, int fallback = 0);
std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0);
bool GetBool(std::string_view key, bool fallback = false);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
Vec2 GetVec2(std::string_view key, Vec2 fallback = {0.f, 0.f});
/// Nothing when the key is absent or holds another kind of value, or a whole number beyond an int.
std::optional<int> FindInt(std::string_view key);
std::optional<std::string> FindString(std::string_view key);

void SetInt(std::string_view key, int value);
void SetLong(std::string_view key, std::int64_t value);
void SetBool(std::string_view key, bool value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void SetVec2(std::string_view key, Vec2 value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Sorted.
std::vector<std::string> Keys();
/// A value of any kind, for people to read.
std::optional<std::string> AsText(std::string_view key);

} // namespace Preferences
