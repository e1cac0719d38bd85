#include "support/game_test.h"

#include "game/character/input/key_input_keeper.h"
#include "game/core/config/config_loader.h"
#include "game/core/start/network_types.h"
#include "game/core/time/server_date_time.h"
#include "game/register.h"
#include "platform/base/random.h"
#include "platform/base/resources.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/storage/profile_files.h"
#include "platform/storage/served_content.h"
#include "platform/storage/texts.h"

GameTest::GameTest()
{
    Random::Seed(1);
    RegisterGameComponents();
    NetworkTypes::Register();
    Preferences::DeleteAll();
    // The key table outlives a test, as it does a scene: each starts from the default keys.
    KeyInputKeeper::Init("");
    ProfileFiles::SetFolder("");
    Texts::SetLanguage("English");

    const ConfigurationValues shipped = LoadConfiguration();
    ConfigLoader::ConfigData = {shipped.begin(), shipped.end()};
    ConfigLoader::Ready = true;
    GetServerDateTime::dtm = DateTime(2024, 6, 15, 12);
}

void GameTest::SetConfig(std::string_view baseKey, std::string_view value)
{
    SetExactConfig(std::string(baseKey) + "Sorvani", value);
}

void GameTest::SetExactConfig(std::string_view key, std::string_view value)
{
    ConfigLoader::ConfigData[std::string(key)] = value;
}

void GameTest::LoadScene(std::string_view name)
{
    Scenes::Load(name);
    Step();
}

void GameTest::LoadEmptyScene(std::string_view name)
{
    Resources::Define("scenes", name, "<Scene/>");
    LoadScene(name);
}
