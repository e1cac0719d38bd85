/*
 * Keeps the tutorial progress as a number in the preferences and passes changes on to the server.
 */
#include "game/story/training.h"

#include "game/core/dev/test_params.h"
#include "game/player_data/exchange_w_db.h"
#include "game/story/garage/button_for_training.h"
#include "platform/storage/preferences.h"

namespace Training {

TrainingState BasicsState()
{
    if (TestParams::UseCustomTrainingState)
        return TestParams::TrainingState;
    return static_cast<TrainingState>(Preferences::GetInt(fieldNameBasics));
}

void SetBasicsState(TrainingState state)
{
    Preferences::SetInt(fieldNameBasics, static_cast<int>(state));
    // Only the key is passed, so the new value has to be stored first.
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({fieldNameBasics});
}

// The order of the enumerators matters: both CRAFT states count as past the basics.
bool BasicTrainingInProgress() { return PanelGarageTraining::instance || BasicsState() < TrainingState::BASICS_DONE; }

} // namespace Training
