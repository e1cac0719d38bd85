/*
 * Hands the registry the component types of the game's interface and scenery, so that a single
 * call covers them together. The calls to Add name types as template arguments and pass no
 * objects, so a type has to be declared by one of the headers included here. The calls follow the
 * order of the includes, which shows where the types of a new header go. The function keeps no
 * state of its own; what it does ends up in the registry it is given.
 */
#include "game/ui/controls/button_layout.h"
#include "game/ui/controls/touch_controls.h"
#include "game/ui/cursor_controller.h"
#include "game/ui/garage/garage_parts.h"
#include "game/ui/garage/main_screen_controller.h"
#include "game/ui/garage/quick_battle_panel.h"
#include "game/ui/garage/stats_panel.h"
#include "game/ui/garage/tooltips.h"
#include "game/ui/hud/bars.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/hud/name_tags.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/menus/menu_kick.h"
#include "game/ui/messages/global_message.h"
#include "game/ui/messages/question_panel.h"
#include "game/ui/minimap/minimap_controller.h"
#include "game/ui/popups/complex_confirmation.h"
#include "game/ui/popups/popup_handlers.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "game/ui/preview/preview_object_window.h"
#include "game/ui/preview/rotators.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/scenery/animator_helpers.h"
#include "game/ui/scenery/day_night_controller.h"
#include "game/ui/scenery/details.h"
#include "game/ui/scenery/material_tools.h"
#include "game/ui/scenery/movers.h"
#include "game/ui/scenery/orb_effect.h"
#include "game/ui/scenery/trails.h"
#include "game/ui/settings/setting_lists.h"
#include "game/ui/settings/ui_panel_options.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "game/ui/widgets/activators.h"
#include "game/ui/widgets/animated.h"
#include "game/ui/widgets/blinking.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/clickables.h"
#include "game/ui/widgets/item_slots.h"
#include "game/ui/widgets/layout_helpers.h"
#include "game/ui/widgets/tabs.h"
#include "game/ui/widgets/timer.h"

// A new component takes two steps here: include its header above, and name its type in the call
// that stands for that header. The types are resolved at compile time, so a renamed or removed
// class stops the build here.
void RegisterUiComponents(ComponentRegistry& registry)
{
    registry.Add<ButtonItemControl, ButtonsPositionController>();
    registry.Add<Wiz_ButtonTrigger, TS_MobileButton, TS_SwipeDetector, UIKeyBindingSimple, UIHintWebGL, UIInputOnGUI,
        ButtonRestoreAccount>();
    registry.Add<CursorController, NeedsCursor, CursorForWeb>();
    registry.Add<UserCurrencyFrame, PlayerNameLabel, MainMenuAnimationController, RightMenuController,
        DeactivateWhenMenuOpen, TitleImageController>();
    registry.Add<MainScreenController>();
    // The last two types live in nested namespaces with different roots, Scripts and Assets. No
    // using directive shortens them, so when a class moves to another namespace its full path has
    // to change here too.
    registry.Add<QuickBattlePanel, Scripts::UI::BattleMode::ChoiceModeHub,
        Assets::Scripts::UI::BattleMode::SelectMapItemHandler>();
    registry.Add<KeyValueObject, StatsPanel, UserInfoPanel>();
    registry.Add<TooltipPanel, ShowTooltip>();
    registry.Add<HPBar, ValueBar, PowerIndicator, HideFinishPanel, LabelCountAnimator>();
    registry.Add<InterfaceController>();
    registry.Add<UIFollowTargetName, UIFollowTargetNameOnGUI>();
    registry.Add<UI::LoadingMenuController>();
    registry.Add<MenuController>();
    registry.Add<MenuKick>();
    registry.Add<GlobalMessage, KeepMessageOff>();
    registry.Add<QuestionPanel, QuestionBuyPanel, PanelInfo, CongratulationPanel, CloseMessage, Message>();
    registry.Add<MinimapController, MinimapPoint, MinimapPOILabel>();
    registry.Add<ComplexConfirmationWindowHandler, Assets::Scripts::UI::Popup::Windows::PopupSelfClosingHandler>();
    registry.Add<Scripts::UI::Popup::PopupNGuiHandler, Scripts::UI::Popup::Windows::PopupMethodHandler>();
    registry.Add<Scripts::UI::PopupWindowsController>();
    // These types sit under the root namespace UI, which is not the Scripts::UI of the popup
    // handlers above.
    registry.Add<UI::PreviewObjects::PreviewObjectRotation, UI::PreviewObjects::PreviewObjectBase,
        UI::PreviewObjects::PreviewBattleChest, UI::PreviewObjects::PreviewCharacter,
        UI::PreviewObjects::PreviewObjectWindow>();
    registry.Add<CharRotator, MouseTouchOrbit, NGUIOnPressRotator, RotateOnSwipe, BuildingCameraAnimation>();
    // The level in QualityEffectsController is static, so other code reads the one value without
    // holding a controller. The far distances in SetupGameObjectQualityEffects are shared in the
    // same way, while FPSInGameController and DoFController keep their measurements and focus
    // settings per instance.
    registry.Add<QualityEffectsController, SetupGameObjectQualityEffects, FPSInGameController, DoFController>();
    // AnimationClipOverride from the same header is a plain struct and not a Component, so it has
    // no place in this list. AnimationClipOverrides describes its entries as a field of its own.
    registry.Add<AnimationRandomaiser, AnimationClipOverrides, AnimatorEventHelper>();
    // No class here calls another, yet they can meet in the current environment:
    // DayNightController and SkyMaterialLink both write its ambient and fog colours.
    registry.Add<DayNightController, SkyResize, SkyMaterialLink>();
    // GrassCreator and RuntimeDetailGenerator share the base DetailScatterer, which is not named
    // here. Both describe the base's fields by calling its Describe first.
    registry.Add<GrassCreator, RuntimeDetailGenerator, PlantLods>();
    registry.Add<ReplaceShaders, ArrayMapMaterials, InEditorMaterialChanger, CombineStaticMeshes>();
    registry.Add<MeteoriteRainController, Meteorite, BillboardController, LookAtCamera, ScrolledTexture,
        ScrollingBackground, ParallaxScroll>();
    registry.Add<OrbEffect>();
    registry.Add<LineTrail, TrailSimulator>();
    registry.Add<PopUpEffects, PopUpResolution, PopUpControl>();
    registry.Add<UI_PanelOptions>();
    registry.Add<InterfaceSoundController, MusicContainer, AddMusic, UIPlaySoundButton, AudioClipLoudness>();
    registry.Add<ActivateConditions, DisableByLevel, DisableGameObjectIfConfig, GameObjectPlatformActivator,
        GameObjectMultyPlatformActivator, GameObjectActivateSwitcher, GameObjectSwitcher, SkinHider, ChangeTeamColor,
        ChangeFont, ActivateButton, HideObject, SetOffByButtonChild>();
    registry.Add<WizTween, WizTools::MonoEvent, TransformShaker, UIRunningLight, ScaleForwardBack,
        InterfaceAnimationOnEnable, DeactivateOnEnableInTime, AnimBannerController, SpriteFall, Wiz_Spritefall,
        NGuiTextureAnimator>();
    registry.Add<BlinkWhileAction, BlinkingSprite, SmoothBlinkinSprite, SmoothBlinkinTexture>();
    registry.Add<MenuButton, OpenMenuButton, OpenUrl, OpenPrivacy, OnClickLoadSomething, OnClickQuitGame, OnButtonID,
        DestroyOnClick, SendEventFromUI, ButtonEvent, ButtonCancelEvent, OpenCraftPanel, OpenCloseBuilder, BugsButton,
        CopyIdController>();
    registry.Add<ClickableObject, ClickableByNGUI, HideObjectShop, PrefabInstantiator, AddToListDestroy,
        ClearToListDestroy, GetLineFromString, PanBlock, myId, FBCAnchorAdjust, FBCDynamicCamera, FBCanvas, SetData>();
    registry.Add<UIItemSlot, UIItemSlotSelectable>();
    registry.Add<UITableExtension, UITableFitter, UIObjectsResizer, InfiniteScrollAnchors, InfiniteScrollItem, Index,
        AutoScroll, AutoAdjust, RestoringAnchors>();
    registry.Add<TabsController, SwitchableTab, RadioButton, RadioButtonMap, RadioButtonMode, RadioGroupObject,
        RadioGroup>();
    registry.Add<Timer>();
}
