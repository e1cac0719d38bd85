/*
 * Keeps the list of living bots and puts new ones into the battle. OnCreate collects the nodes,
 * spawn points and bot kinds of the scene. SpawnBot picks a free point, creates the bot, fills it
 * from its game data record, lists it and then tells all eyes to refresh their targets. The static
 * methods work on Instance and do nothing, or return an empty list, without one.
 */
#include "game/character/bots/bot_panel.h"

#include "game/character/bots/bot_controller.h"
#include "game/character/view/name_tags.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "platform/base/random.h"
#include "platform/storage/game_data.h"

#include <algorithm>

namespace {

constexpr float spawnClearance = 1.5f;
constexpr float meleeReach = 1.5f;

// Walks the tree depth first, a parent before its children. An inactive object is left out with
// everything below it.
void CollectPoints(const Ref<SceneObject>& parent, std::vector<Ref<SceneObject>>& points)
{
    for (const Ref<SceneObject>& child : parent ? parent->Children() : std::vector<Ref<SceneObject>>{}) {
        if (child->IsActiveSelf()) {
            points.push_back(child);
            CollectPoints(child, points);
        }
    }
}

// Levels up to 2 give band 1, 3 to 5 band 2, 6 to 11 band 3, and from 12 on band 4.
int BandOf(int level) { return level <= 2 ? 1 : level <= 5 ? 2 : level <= 11 ? 3 : 4; }

void Configure(BotController& bot, const VirtualPlayerPtr& participant)
{
    using namespace PropManager;
    // An id such as "abc#3" gives the key "abc"; without a "#" the whole id is the key.
    const std::string key = participant->Id.substr(0, participant->Id.rfind('#'));
    bot.VirtualPlayer = participant;
    bot.nick = participant->Nickname;
    bot.botKey = key;
    bot.hp = bot.maxHP = GDEGetFloat(key, "Health");
    bot.botAccuracy = GDEGetFloat(key, "Spread");
    bot.damageCoeff = GDEGetFloat(key, "Power");
    bot.strafeSpeed = GDEGetFloat(key, "StrafeSpeed");
    bot.shootDistance = GDEGetFloat(key, "ShootDistance");
    bot.weapon = GDEGetString(key, "Weapon");
    bot.skin = GDEGetString(key, "Skin");
    if (GDEGetString(key, "Type") == "melee") {
        bot.botType = BotController::BotType::MELEE;
        // Replaces the distance read above, so the record's "ShootDistance" has no effect on a
        // melee bot.
        bot.shootDistance = meleeReach;
    }
}

} // namespace

void BotPanel::OnCreate()
{
    Instance = this;
    const Ref<SceneObject> nodes = SceneObject::Find("BOT_NODES");
    // Leaving here keeps the spawn points and the bot kinds empty as well.
    if (!nodes)
        return;
    FindSpawns();
    _botsKeys = GameData::Keys("Bots");
    Nodes = nodes->Children();
}

void BotPanel::FindSpawns()
{
    _spawnsArena.clear();
    _spawnsDeathmatch.clear();
    CollectPoints(SceneObject::Find("Respawn_Bots"), _spawnsArena);
    CollectPoints(SceneObject::Find("Respawn_Deathmatch"), _spawnsDeathmatch);
}

std::vector<std::string> BotPanel::GetBotsByWave(int wave)
{
    std::vector<std::string> kinds = Instance ? Instance->_botsKeys : std::vector<std::string>{};
    std::erase_if(kinds, [wave](const std::string& key) {
        const std::string waves = PropManager::GDEGetString(key, "Waves");
        // "-1" marks a kind that belongs to no wave. It needs its own test, because the search for
        // wave 1 would find the digit in it.
        return waves == "-1" || waves.find(std::to_string(wave)) == waves.npos;
    });
    return kinds;
}

std::vector<std::string> BotPanel::GetBotsByLevel(int level)
{
    std::vector<std::string> kinds = Instance ? Instance->_botsKeys : std::vector<std::string>{};
    std::erase_if(
        kinds, [level](const std::string& key) { return PropManager::GDEGetInt(key, "DM") != BandOf(level); });
    return kinds;
}

Vec3 BotPanel::GetSpawn(GameMode mode) const
{
    // The player and the living bots each block the points closer to them than spawnClearance.
    std::vector<Vec3> taken, free;
    if (GlobalVariables::myPlayer)
        taken.push_back(GlobalVariables::myPlayer->Position());
    for (const Ref<BotController>& bot : Bots())
        taken.push_back(bot->Object().Position());

    // A named empty list lets the choice below bind a reference to a member instead of copying it.
    static const std::vector<Ref<SceneObject>> none;
    const std::vector<Ref<SceneObject>>& points = mode == GameMode::DeathMatch ? _spawnsDeathmatch
        : mode == GameMode::Arena                                              ? _spawnsArena
                                                                               : none;
    for (const Ref<SceneObject>& point : points)
        if (std::ranges::none_of(
                taken, [&](Vec3 place) { return Distance(place, point->Position()) < spawnClearance; }))
            free.push_back(point->Position());
    if (!free.empty()) {
        // A point exactly at the world's origin counts as no result and leads to the fallback.
        if (const Vec3 drawn = free[Random::Range(0, static_cast<int>(free.size()))]; drawn != Vec3{})
            return drawn;
    }
    // A map without arena points still has its death-match ones.
    const std::vector<Ref<SceneObject>>& fallback = _spawnsArena.empty() ? _spawnsDeathmatch : _spawnsArena;
    // The fallback does not look at who stands there. It takes the first point, or the origin if
    // there are none, and moves one unit forward.
    return (fallback.empty() ? Vec3{} : fallback.front()->Position()) + Axis::forward;
}

void BotPanel::SpawnBot(const VirtualPlayerPtr& virtualPlayer)
{
    if (!Instance)
        return;
    const GameMode mode = ModeController::Mode();
    const Ref<SceneObject> object = Instantiate(LoadTemplate("Prefab/Bot"), Instance->GetSpawn(mode), Quat{});
    const Ref<BotController> bot = object->Get<BotController>();
    // The bot's OnStart uses these values to dress and arm it, so they have to be in place before
    // it runs.
    Configure(*bot, virtualPlayer);
    if (const Ref<ChangeCameraNames> tags = ChangeCameraNames::instance; tags && mode == GameMode::DeathMatch)
        tags->CreateName(virtualPlayer, object, "");
    Instance->AllBots.push_back(bot);
    // Comes after the bot is listed, since the eyes read their new targets from that list.
    Events::BotsRefreshTargets();
}

void BotPanel::ClearBots()
{
    // Bots() returns a copy, so Forget can erase from the real list during the loop.
    for (const Ref<BotController>& bot : Bots()) {
        bot->Object().Destroy();
        Forget(bot);
    }
}

std::vector<Ref<BotController>> BotPanel::Bots()
{
    if (!Instance)
        return {};
    // Bots whose reference has become null are swept out here, on each request.
    std::erase(Instance->AllBots, nullptr);
    return Instance->AllBots;
}

void BotPanel::Forget(Ref<BotController> bot)
{
    if (Instance)
        std::erase(Instance->AllBots, bot);
}
