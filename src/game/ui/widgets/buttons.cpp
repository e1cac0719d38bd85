/*
 * Small components that turn a click or press into one action: opening a menu, a link or a scene,
 * sending an event, quitting, or entering and leaving the map editor. Some hook the Button beside
 * them, some receive pointer calls as listeners, and others expose a method through Describe as a
 * named action. Most hold just the settings of their action; the editor button also runs a routine
 * that waits for the player's data.
 */
#include "game/ui/widgets/buttons.h"

#include "game/builder/editor/builder_controller.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/player_data/items/user_craft_items.h"
#include "game/player_data/maps.h"
#include "game/player_data/user.h"
#include "game/ui/garage/main_screen_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_base.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/numbers.h"
#include "platform/base/settings.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "platform/scene/world.h"
#include "platform/sdk/device.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

void MenuButton::CallClick()
{
    // The click sound is played here just when nothing else on the button would do it: its own
    // sound is "none" and no UIPlaySoundButton sits beside it.
    if (Get<Button>()->sound == "none" && !Get<UIPlaySoundButton>())
        InterfaceSoundController::PlayButtonClickSound();
    MenuParams params;
    params.Parameters.assign(Params.begin(), Params.end());
    MenuEvents::OpenMenuEvent(MenuType, params, PrefabPath);
}

void MenuButton::Describe(Fields& fields)
{
    fields.Add("MenuType", MenuType);
    fields.Add("PrefabPath", PrefabPath);
    fields.Add("Params", Params);
    fields.Action("CallClick", &MenuButton::CallClick);
}

void MenuButton::OnCreate()
{
    Get<Button>()->onClick.Add(this, [this] { CallClick(); });
}

void OpenMenuButton::Describe(Fields& fields) { fields.Add("_menuType", _menuType); }

void OpenMenuButton::OnStart()
{
    // Set rather than Add, as MenuButton uses, because opening the menu is to be the button's sole
    // action.
    Get<Button>()->onClick.Set(this, [this] { MenuEvents::OpenMenuEvent(_menuType); });
}

void OpenUrl::DoOpenUrl() { Device::OpenLink(url); }

void OpenUrl::DoOpenRaruduzeUrl()
{
    // The configured address replaces `url` for good, so a later DoOpenUrl opens it too.
    url = PropManager::GetConfigurationString(raruduzeKey);
    DoOpenUrl();
}

void OpenUrl::Describe(Fields& fields)
{
    fields.Add("url", url);
    fields.Add("raruduzeKey", raruduzeKey);
    fields.Action("DoOpenUrl", &OpenUrl::DoOpenUrl);
    fields.Action("DoOpenRaruduzeUrl", &OpenUrl::DoOpenRaruduzeUrl);
}

void OpenPrivacy::OnClick() { Device::OpenLink(url.empty() ? AppSettings::Get("privacyPolicy") : url); }

void OpenPrivacy::Describe(Fields& fields) { fields.Add("url", url); }

void OnClickLoadSomething::OnClick()
{
    // The same text is a scene name or a web address depending on the type, so the two fields must
    // be changed together.
    if (ResourceTypeToLoad == ResourceTypeOption::Scene)
        Scenes::Load(ResourceToLoad);
    else if (ResourceTypeToLoad == ResourceTypeOption::Web)
        Device::OpenLink(ResourceToLoad);
}

void OnClickLoadSomething::Describe(Fields& fields)
{
    fields.Add("ResourceTypeToLoad", ResourceTypeToLoad);
    fields.Add("ResourceToLoad", ResourceToLoad);
}

void OnClickQuitGame::OnClick() { World::Current().RequestQuit(); }

void OnButtonID::Describe(Fields& fields)
{
    fields.Add("ID", ID);
    fields.Add("SelectGameObject", SelectGameObject);
}

void DestroyOnClick::OnClick() { target->Destroy(); }

void DestroyOnClick::Describe(Fields& fields) { fields.Add("target", target); }

void SendEventFromUI::OnPress(bool pressed)
{
    // Fires as the finger goes down; the release, which also arrives here, is ignored.
    if (pressed)
        Events::BroadcastString(eventToBroadcast);
}

void SendEventFromUI::Describe(Fields& fields) { fields.Add("eventToBroadcast", eventToBroadcast); }

void ButtonEvent::Describe(Fields& fields)
{
    fields.Add("onPressDown", onPressDown);
    fields.Add("onPressUp", onPressUp);
    fields.Add("onClick", onClick);
}

void ButtonCancelEvent::OnClick() { Events::CancelButton(); }

void OpenCraftPanel::Open()
{
    MainScreenController::SwitchToCraft();
    for (MenuType type : {MenuType::QuickBattle, MenuType::ModeSelect}) {
        // Either menu may be absent, in which case there is nothing to close.
        if (const Ref<MenuBase> menu = MenuController::Find(type))
            menu->Close();
    }
}

void OpenCraftPanel::Describe(Fields& fields) { fields.Action("Open", &OpenCraftPanel::Open); }

void OpenCloseBuilder::Open()
{
    // Further taps while the first one is still waiting for data must not start a second load.
    if (!opening)
        opening = Run(OpenWhenLoaded());
}

Routine OpenCloseBuilder::OpenWhenLoaded()
{
    namespace UserCraftItems = DataTransfer::AuthoriData::UserCraftItems;
    // Each set is fetched only if it is missing: with the maps present and the blocks not, the
    // loading display appears and the blocks alone are requested. With both present the routine
    // goes straight on to the scene without waiting.
    if (!DataTransfer::UserMaps::IsLoaded() || !UserCraftItems::IsLoaded()) {
        UI::LoadingMenuController::SetLoadingInOneScene(true);
        if (!DataTransfer::UserMaps::IsLoaded())
            co_await DataTransfer::UserMaps::GetUserMaps();
        if (!UserCraftItems::IsLoaded())
            co_await UserCraftItems::GetUserBlocks();
        UI::LoadingMenuController::SetLoadingInOneScene(false);
    }
    // Asked again because a finished request does not prove that data came. If either set is still
    // missing, the player gets a message and stays in the present scene, with the loading display
    // already taken down.
    if (!DataTransfer::UserMaps::IsLoaded() || !UserCraftItems::IsLoaded()) {
        PropManager::SendGlobalMessage(Texts::Get("0188"));
        co_return;
    }
    Scenes::Load("Builder");
    ModeController::SetModeGame(GameMode::BuilderMode);
    UI::LoadingMenuController::SetLoadingBetweenScenes(true);
}

void OpenCloseBuilder::Close()
{
    UI::LoadingMenuController::SetLoadingBetweenScenes(true);
    // A static flag outlives the change of scene, so it is set before the load for code that runs
    // afterwards.
    BuilderController::loadBuilderMenu = true;
    Scenes::Load("GaragePlayer");
}

void OpenCloseBuilder::Describe(Fields& fields)
{
    fields.Action("Open", &OpenCloseBuilder::Open);
    fields.Action("Close", &OpenCloseBuilder::Close);
}

void BugsButton::OpenSendReportWindow()
{
    Scripts::UI::PopupWindowsController::Instance->ShowWindow(Scripts::UI::PopupWindow::BugsReport);
    // Filled in at each opening, so the window shows the name as it is at that moment.
    nameLabel->SetText(GlobalVariables::myName());
}

void BugsButton::Describe(Fields& fields)
{
    fields.Add("nameLabel", nameLabel);
    fields.Add("message", message);
    fields.Action("OpenSendReportWindow", &BugsButton::OpenSendReportWindow);
}

void CopyIdController::CopyID()
{
    // Copies what the label shows, so it depends on OnStart having written the id there. On other
    // platforms the call does nothing.
    if (Device::CurrentPlatform() == Device::Platform::Ios)
        Input::SetClipboard(_id->Text());
}

void CopyIdController::Describe(Fields& fields)
{
    fields.Add("_id", _id);
    fields.Action("CopyID", &CopyIdController::CopyID);
}

void CopyIdController::OnStart() { _id->SetText(ToText(DataTransfer::User::GetVisibleId())); }
