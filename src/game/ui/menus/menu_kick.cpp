/*
 * Chooses the screen's text from the session's current event, read once at creation, and lets the
 * button ask the world to quit.
 */
#include "game/ui/menus/menu_kick.h"

#include "game/player_data/session/session_controller.h"
#include "platform/scene/world.h"
#include "platform/widgets/label.h"

void MenuKick::Exit() { World::Current().RequestQuit(); }

void MenuKick::Describe(Fields& fields)
{
    fields.Add("_text", _text);
    fields.Action("Exit", &MenuKick::Exit);
}

void MenuKick::OnCreate()
{
    using EventType = DataTransfer::SessionController::EventType;
    const EventType event = DataTransfer::SessionController::Instance()->CurrentEvent;
    // `ForceKick` shows a literal text; other events except `KickMe` build their key from the
    // number, so 7 gives "Error_7".
    if (event == EventType::ForceKick)
        _text->SetText("Ban");
    else
        _text->SetKey(event == EventType::KickMe ? "0783" : fmt::format("Error_{}", static_cast<int>(event)));
}
