#include "game/ui/cursor_controller.h"
#include "game/ui/garage/main_screen_controller.h"
#include "game/ui/garage/tooltips.h"
#include "game/ui/hud/bars.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/hud/name_tags.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/menus/menu_kick.h"
#include "game/ui/messages/global_message.h"
#include "game/ui/messages/question_panel.h"
#include "game/ui/popups/complex_confirmation.h"
#include "game/ui/popups/popup_handlers.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/scenery/orb_effect.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "game/ui/widgets/animated.h"
#include "game/ui/widgets/blinking.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/tabs.h"

void RegisterUiComponents(ComponentRegistry& registry)
{
    registry.Add<CursorController, NeedsCursor, CursorForWeb>();
    registry.Add<MainScreenController>();
    registry.Add<TooltipPanel, ShowTooltip>();
    registry.Add<HPBar, ValueBar, PowerIndicator, HideFinishPanel, LabelCountAnimator>();
    registry.Add<InterfaceController>();
    registry.Add<UIFollowTargetName, UIFollowTargetNameOnGUI>();
    registry.Add<UI::LoadingMenuController>();
    registry.Add<MenuController>();
    registry.Add<MenuKick>();
    registry.Add<OrbEffect>();
    registry.Add<GlobalMessage>();
    registry.Add<QuestionPanel, QuestionBuyPanel, PanelInfo, CongratulationPanel, CloseMessage, Message>();
    registry.Add<ComplexConfirmationWindowHandler, Assets::Scripts::UI::Popup::Windows::PopupSelfClosingHandler>();
    registry.Add<Scripts::UI::Popup::PopupNGuiHandler, Scripts::UI::Popup::Windows::PopupMethodHandler>();
    registry.Add<Scripts::UI::PopupWindowsController>();
    registry.Add<QualityEffectsController>();
    registry.Add<InterfaceSoundController, MusicContainer, UIPlaySoundButton>();
    registry.Add<WizTween, WizTools::MonoEvent, TransformShaker, UIRunningLight, ScaleForwardBack,
        InterfaceAnimationOnEnable, DeactivateOnEnableInTime, AnimBannerController, SpriteFall, Wiz_Spritefall,
        NGuiTextureAnimator>();
    registry.Add<BlinkWhileAction, BlinkingSprite, SmoothBlinkinSprite, SmoothBlinkinTexture>();
    registry.Add<MenuButton, OpenMenuButton, OpenUrl, OpenPrivacy, OnClickLoadSomething, OnClickQuitGame, OnButtonID,
        DestroyOnClick, SendEventFromUI, ButtonEvent, ButtonCancelEvent, OpenCraftPanel, OpenCloseBuilder, BugsButton,
        CopyIdController>();
    registry.Add<TabsController, SwitchableTab, RadioButton, RadioButtonMap, RadioButtonMode, RadioGroupObject,
        RadioGroup>();
}
