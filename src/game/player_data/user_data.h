#pragma once

#include <cstdint>
#include <string>

namespace DataTransfer {

enum class StartMode : std::uint8_t { NotInit = 0, Normal = 1, FromClearPrefs = 2, First = 3, Training = 4 };

/// What the start found out about this installation and its account.
namespace UserData {

inline StartMode CurrentStartMode = StartMode::NotInit;
inline bool IsClear = false; ///< The preferences held no "Level".
inline bool IsNewUser = false; ///< The login made the account.

void InitStartMode();

} // namespace UserData

enum class ServerNumberASP { STANDART = 1, STANDART2 = 2, STANDART3 = 3, STANDART4 = 4, DEVELOP = 200 };
enum class ServerNumberGO { STANDART = 1, STANDART2 = 2, STANDART3 = 3, DEVELOP = 200 };
enum class ServerSessionNumber { STANDART = 1, STANDART2 = 2, DEVELOP = 200 };

/// Chooses the three servers' addresses from the configuration, by number.
namespace ServerConfigHelper {

void SetWebAdresses(int serverNumberAsp, int serverNumberGo, int sessionNumber);
/// False when the configuration lacks one of the three, which then stays unset.
bool InitServerAdress();
std::string GetServer(std::string_view name);

} // namespace ServerConfigHelper
} // namespace DataTransfer

enum class CheaterType { None = 0, Cheater = 1, Possibly = 2 };

/// The player's standing with the moderators.
struct Gamer {
    static Gamer& Instance();

    CheaterType cheaterStatus = CheaterType::None;
    int id = 0;
    std::string banEnd;
};
