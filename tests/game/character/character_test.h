/*
 * Puts the local character into a small battle scene and gives derived tests the means to act on
 * it. The constructor prepares stored progress, test weapons and the scene text, but loads
 * nothing. A test calls Enter or EnterUnprotected first, and only then is `me` set.
 */
#pragma once

#include "game/character/player_manager_2.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/story/training.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/input/input_feed.h"
#include "platform/scene/scenes.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "support/game_test.h"

/// The local character with its HUD on a bare floor, with no match rules.
class CharacterTest : public GameTest {
protected:
    static constexpr Vec3 spawn{2.f, 0.f, 3.f};

    CharacterTest()
    {
        Preferences::SetInt(Training::fieldNameBasics, static_cast<int>(TrainingState::CRAFT_IN_BATTLE_DONE));
        GameData::Define(R"(<GameData><TestGuns Slot="3">
            <TestGun/><TestKnife Slot="2"/><TestVenom Perk="2"/><TestTorch Perk="3"/>
            <TestBomb AreaDamage="1" AnimationDeath="ExplosionDead"/></TestGuns></GameData>)");
        // The ground's top lies at y 0 and reaches 40 m each way. All respawn points repeat
        // `spawn`, so neither team nor mode changes where the character starts; they have to be
        // kept equal to it.
        Resources::Define("scenes", "Floor", R"(<Scene>
            <Object name="Ground" position="0 -0.5 0"><BoxCollider size="80 1 80"/></Object>
            <Object name="Respawn" position="2 0 3"/>
            <Object name="Respawn_Blue"><Object name="Point" position="2 0 3"/></Object>
            <Object name="Respawn_Red"><Object name="Point" position="2 0 3"/></Object>
            <Use template="UI/Hud"/>
            <Use template="Combat/Battle"/>
            <Object name="Network"><NetworkController/></Object></Scene>)");
    }

    // Mode, battle flag and team are set before the scene loads, so that its objects start with
    // them. Each call loads the scene again and fetches `me` anew.
    void Enter(GameMode mode = GameMode::BotDeathMatch)
    {
        ModeController::SetModeGame(mode);
        ModeController::IsInBattle = true;
        GlobalVariables::myTeam = 1;
        LoadScene("Floor");
        me = GlobalVariables::myPlayerManager();
        RunFor(0.7f);
    }

    /// Enters, and waits for the spawn protection to end.
    void EnterUnprotected()
    {
        Enter();
        RunFor(2.5f);
    }

    static void SetVitals(float health, float armor)
    {
        GlobalVariables::SetPlayerHealth(health);
        GlobalVariables::SetPlayerArmor(armor);
    }

    // Press and release are both fed before the steps that let the game react.
    void Tap(KeyCode key)
    {
        InputFeed::Press(key);
        InputFeed::Release(key);
        Step(3);
    }

    Vec3 Position() const { return me->Object().Position(); }

    Ref<PlayerManager_2> me;
};
