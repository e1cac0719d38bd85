#include "game/core/global_variables.h"

#include "game/character/player_manager_2.h"
#include "game/core/events.h"
#include "game/player_data/exchange_w_db.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"

#include <random>

namespace GlobalVariables {

float maxPlayerHealth = 50;
float maxPlayerArmor = 0;
std::vector<Ref<SceneObject>> listDestroy;
int myTeam = 1;
bool isFire, isFireAuto, isWalking, isDead, debug;
Ref<SceneObject> myPlayer, currentPlayer;

namespace {

float _playerHealth = 0;
float _playerArmor = 0;
int level = 0;
Ref<PlayerManager_2> _myPlayerManager;

} // namespace

float playerHealth() { return _playerHealth; }
float playerArmor() { return _playerArmor; }

void SetPlayerHealth(float value)
{
    if (std::exchange(_playerHealth, value) != value)
        Events::onHealthChanged.Raise();
}

void SetPlayerArmor(float value)
{
    if (std::exchange(_playerArmor, value) != value)
        Events::onArmorChanged.Raise();
}

int Level()
{
    const int stored = Preferences::GetInt("Level");
    return stored != 0 ? stored : level;
}

void SetLevel(int value)
{
    level = value;
    Preferences::SetInt("Level", value);
}

Ref<PlayerManager_2> myPlayerManager()
{
    if (!_myPlayerManager && myPlayer)
        _myPlayerManager = myPlayer->Get<PlayerManager_2>();
    return _myPlayerManager;
}

bool InGaragePlayer() { return Scenes::ActiveName() == "GaragePlayer"; }
std::string myName() { return Preferences::GetString("myName"); }

std::string myNameOrNew()
{
    // The number has a generator of its own: drawn from the shared one, naming the player would change every later
    // draw of a seeded match, such as where its bots aim. The account keeps the name at once: the login's copy of the
    // account replaces the device's, so a name kept only here would change at the next start after a crash.
    if (myName().empty()) {
        Preferences::SetString("myName", "No name " + ToText(RandomGenerator(std::random_device{}()).Range(0, 1000)));
        DataTransfer::ExchangeWDb::SendPrefsUserToDB({"myName"});
    }
    return myName();
}

} // namespace GlobalVariables
