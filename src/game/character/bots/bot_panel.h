#pragma once

#include "game/core/game_mode.h"
#include "game/match/virtual_player.h"
#include "platform/scene/component.h"

class BotController;

/// The bot manager of a battle scene. In a scene without one, or without "BOT_NODES", there are no bots.
class BotPanel final : public Component {
public:
    static inline Ref<BotPanel> Instance;

    void OnCreate() override;

    /// The participant's id, up to its last "#", is a record of the game data's "Bots".
    static void SpawnBot(const VirtualPlayerPtr& virtualPlayer);
    static void ClearBots();
    /// The kinds of bot that a death match has at a player's level.
    static std::vector<std::string> GetBotsByLevel(int level);
    static std::vector<std::string> GetBotsByWave(int wave);
    /// Those alive.
    static std::vector<Ref<BotController>> Bots();
    static void Forget(Ref<BotController> bot);

    /// A point that nobody stands on, if there is one.
    Vec3 GetSpawn(GameMode mode) const;

    std::vector<Ref<SceneObject>> Nodes;

private:
    void FindSpawns();

    std::vector<Ref<BotController>> AllBots;
    std::vector<Ref<SceneObject>> _spawnsArena, _spawnsDeathmatch;
    std::vector<std::string> _botsKeys;
};
