#include "game/ui/sound/interface_sound_controller.h"

void InterfaceSoundController::PlaySound(std::string_view clip)
{
    // TODO(ui): play it, once the platform has sound.
}
