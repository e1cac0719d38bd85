/*
 * Ends the game or leaves for the main menu. Both methods of QuitGame go through Quit, which stops
 * the postponing and the transfer, writes the session's end if asked to, lets the publisher
 * disconnect, and requests the quit last.
 */
#include "game/core/loading/quit_game.h"

#include "game/player_data/postpone_controller.h"
#include "game/player_data/session/session_controller.h"
#include "game/player_data/transfer_controller.h"
#include "game/services/publisher/sorvani.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"

namespace {

void Quit(bool endSession)
{
    DataTransfer::Postpone::PostponeController::StopPostpone();
    DataTransfer::TransferController::StopTransfer();
    // False for a kicked player, whose session is already over on the server.
    if (endSession)
        DataTransfer::SessionController::WriteSesLogQuit();
    QuitGame::QiutSorvani();
    World::Current().RequestQuit();
}

} // namespace

void QuitGame::Describe(Fields& fields)
{
    fields.Action("QuitGameNow", &QuitGame::QuitGameNow);
    fields.Action("QuitGameNowKick", &QuitGame::QuitGameNowKick);
}

void QuitGame::QiutSorvani() { China::Sorvani::Instance().Disconnected(); }
void QuitGame::QuitGameNow() { Quit(true); }
void QuitGame::QuitGameNowKick() { Quit(false); }

// Requests the quit directly, without the steps that Quit takes before it.
void QuitOnEscapeOrBack::OnUpdate()
{
    if (Input::KeyDown(KeyCode::Escape))
        World::Current().RequestQuit();
}

void QuitByButton::Describe(Fields& fields)
{
    fields.Add("Loading", Loading);
    fields.Action("LoadApp", &QuitByButton::LoadApp);
}

void QuitByButton::LoadApp()
{
    Loading->SetActive(true);
    Scenes::Load("MainMenu");
}
