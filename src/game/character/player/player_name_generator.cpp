/*
 * Builds nicknames from a fixed prefix and a random number; the other two functions forward to
 * RandomChineseName.
 */
#include "game/character/player/player_name_generator.h"

#include "platform/base/random.h"

namespace PlayerNameGenerator {

std::string GetName() { return RandomChineseName(); }
std::string RandomName() { return RandomChineseName(); }
std::string RandomChineseName() { return "玩家" + std::to_string(Random::Range(0, 999)); }

} // namespace PlayerNameGenerator
