#include "game/ui/cursor_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/menus/menu_kick.h"
#include "game/ui/messages/global_message.h"
#include "game/ui/messages/question_panel.h"
#include "game/ui/popups/complex_confirmation.h"
#include "game/ui/popups/popup_handlers.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "game/ui/quality/quality_effects_controller.h"

void RegisterUiComponents(ComponentRegistry& registry)
{
    registry.Add<CursorController, NeedsCursor, CursorForWeb>();
    registry.Add<UI::LoadingMenuController>();
    registry.Add<MenuController>();
    registry.Add<MenuKick>();
    registry.Add<GlobalMessage>();
    registry.Add<QuestionPanel, QuestionBuyPanel, PanelInfo, CongratulationPanel, CloseMessage, Message>();
    registry.Add<ComplexConfirmationWindowHandler, Assets::Scripts::UI::Popup::Windows::PopupSelfClosingHandler>();
    registry.Add<Scripts::UI::Popup::PopupNGuiHandler, Scripts::UI::Popup::Windows::PopupMethodHandler>();
    registry.Add<Scripts::UI::PopupWindowsController>();
    registry.Add<QualityEffectsController>();
}
