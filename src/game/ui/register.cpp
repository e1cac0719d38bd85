#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_kick.h"
#include "game/ui/messages/global_message.h"
#include "game/ui/popups/popup_handlers.h"
#include "game/ui/popups/popup_windows_controller.h"

void RegisterUiComponents(ComponentRegistry& registry)
{
    using namespace Scripts::UI;
    registry.Add<PopupWindowsController, Popup::PopupNGuiHandler, Popup::Windows::PopupMethodHandler>();
    registry.Add<GlobalMessage, UI::LoadingMenuController, MenuKick>();
}
