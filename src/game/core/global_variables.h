#pragma once

#include "game/core/game_mode.h"
#include "platform/base/math.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

class PlayerManager_2;
class SceneObject;

/// The local player's state for the whole process. Nothing resets it: each part sets what it owns.
namespace GlobalVariables {

float playerHealth();
/// Raises Events::onHealthChanged when the value is new.
void SetPlayerHealth(float value);
float playerArmor();
/// Raises Events::onArmorChanged when the value is new.
void SetPlayerArmor(float value);
extern float maxPlayerHealth;
extern float maxPlayerArmor;

/// The preference "Level", or the level last set when that is 0.
int Level();
void SetLevel(int value);

extern std::vector<Ref<SceneObject>> listDestroy; ///< Destroyed before the garage loads after a disconnection.
extern int myTeam;
extern bool isFire; ///< The fire button is held.
extern bool isFireAuto;
extern bool isWalking; ///< The builder's test walk is running.
extern bool isDead;
extern Ref<SceneObject> myPlayer;
extern Ref<SceneObject> currentPlayer; ///< Whom the cameras, the minimap and the storm follow.
extern bool debug;
inline constexpr Vec3 GravityDefault{0.f, -20.f, 0.f};
inline constexpr storage::Game GAME = storage::Game::GORVASH;

/// The controller on `myPlayer`; absent without a character.
Ref<PlayerManager_2> myPlayerManager();
bool InGaragePlayer();
std::string myName();
/// `myName`, or, while it is empty, a new one made and stored, on the device and in the account: "No name " and a
/// number from 0 to 999.
std::string myNameOrNew();

} // namespace GlobalVariables
