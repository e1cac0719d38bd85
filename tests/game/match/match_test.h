#pragma once

#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/match/base_match_controller.h"
#include "game/story/training.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "support/online_game_test.h"

/// A player who has finished the training, and can be put into a real battle scene.
class MatchTest : public OnlineGameTest {
protected:
    MatchTest()
    {
        Preferences::SetInt("Level", 5);
        Preferences::SetString("myName", "Ann");
        Training::SetBasicsState(TrainingState::CRAFT_IN_BATTLE_DONE);
    }

    static BaseMatchController& Match() { return *BattleController::GetController(); }
    static SceneObject& Me() { return *GlobalVariables::myPlayer; }

    /// Below the object, shown or not.
    static std::string TextOf(Ref<SceneObject> panel, std::string_view name)
    {
        return panel->FindDescendant(name)->GetInChildren<Label>(Inactive::Include)->Text();
    }
};
