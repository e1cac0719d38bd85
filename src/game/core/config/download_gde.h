#pragma once

#include "platform/scene/event.h"

#include <string>

/// Brings this version's game data into the store.
namespace DownloadGDE {

extern std::string currentGDEs; ///< The text that was loaded last.

/// Exactly one of the two is called: at once with the built-in data, else after the download.
void LoadGDE(Callback<> onSuccess, Callback<> onFail);
/// Loads, and announces success through Events::GDEDownloaded.
void Init();

} // namespace DownloadGDE

namespace HashHelper {

/// 32 lower-case hexadecimal digits.
std::string GetMd5Hash(std::string_view input);
/// The digest may be in either case.
bool VerifyMd5Hash(std::string_view input, std::string_view hash);
/// The game data that was shipped with the game.
std::string GetGDEData();
std::string GetGDEHash();

} // namespace HashHelper
