/*
 * Small components that turn presses, swipes and keys into actions. A setting switch loads its
 * stored value when enabled, and on a press flips it, redraws itself and writes it back. The other
 * buttons act at once or pass a message up the scene tree, while the swipe detector waits for the
 * release and then judges the whole movement. The rest click an object by key, label a key hint
 * and run the account restoring offer.
 */
#include "game/ui/controls/touch_controls.h"

#include "game/character/input/key_input_keeper.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/aim/autofire_controller.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/global_variables.h"
#include "game/core/start/sign_in.h"
#include "game/core/util/scene_helpers.h"
#include "game/services/social/social_services_connection.h"
#include "game/ui/settings/ui_panel_options.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/numbers.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"

#include <algorithm>

namespace {

// Does nothing while there is no player or no weapon in hand.
void ReloadWeapon()
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (player && player->currWeapon)
        player->currWeapon->Reload();
}

} // namespace

void Wiz_ButtonTrigger::Switch()
{
    // The state has to change first, since `Apply` writes out whatever `state` holds.
    DirectSwitch(!state);
    Apply();
}

// Stores nothing, which lets `OnEnable` show the stored value without writing it back. The object
// needs at least two children.
void Wiz_ButtonTrigger::DirectSwitch(bool value)
{
    state = value;
    Object().Child(0)->SetActive(state);
    Object().Child(1)->SetActive(!state);
}

void Wiz_ButtonTrigger::Describe(Fields& fields)
{
    fields.Add("buttonType", buttonType);
    fields.Action("Switch", &Wiz_ButtonTrigger::Switch);
}

void Wiz_ButtonTrigger::OnPress(bool pressed)
{
    if (pressed)
        Switch();
}

const char* Wiz_ButtonTrigger::PreferenceKey() const
{
    // Indexed by `ButtonType`, so the order must follow the enumerators: `economy` is 3 and gets
    // "EcoBattary". The list ends at `vibro`; the three types after it have no key here, and
    // `Stored` and `Apply` handle them before asking for one.
    constexpr const char* keys[] = {
        "HideJoystick", "SettingsMusic", "EveryplayOnOffControlNew", "EcoBattary", "AudioChat", "Vibrate"};
    return keys[static_cast<int>(buttonType)];
}

bool Wiz_ButtonTrigger::Stored() const
{
    switch (buttonType) {
    case ButtonType::autoshoot: AutofireController::LoadStateFromPrefs(); return AutofireController::activated;
    case ButtonType::SocialServices: return SocialServicesConnection::isInstanceConnected();
    case ButtonType::AutoAim: CameraController::LoadStateFromPrefs(); return CameraController::autoAimActivated;
    // With nothing stored yet, music counts as on and the other plain settings as off.
    default: return Preferences::GetBool(PreferenceKey(), buttonType == ButtonType::music);
    }
}

void Wiz_ButtonTrigger::Apply() const
{
    // The first three cases leave the method, as their own classes take the new state. The others
    // store a flag under their key, and some then need a further step below for the change to take
    // effect.
    switch (buttonType) {
    case ButtonType::autoshoot: return AutofireController::SaveStateToPrefs(state);
    case ButtonType::SocialServices:
        return state ? SocialServicesConnection::instance().Connect()
                     : SocialServicesConnection::instance().Disconnect();
    case ButtonType::AutoAim: return CameraController::SetAutoAimState(state);
    default: Preferences::SetBool(PreferenceKey(), state);
    }
    if (buttonType == ButtonType::music)
        MusicContainer::SetMusicEnabled(state);
    else if (buttonType == ButtonType::everyplay)
        Preferences::SetInt("EveryplayOnOffNew", 1);
    else if (buttonType == ButtonType::economy)
        UI_PanelOptions::ApplyFrameRate();
}

void TS_MobileButton::Describe(Fields& fields)
{
    fields.Add("buttonType", buttonType);
    fields.Add("MessageToMainMenu", MessageToMainMenu);
    fields.Add("MessageToMainMenu2", MessageToMainMenu2);
    fields.Add("GOtoSend", GOtoSend);
}

void TS_MobileButton::OnPress(bool pressed)
{
    if (!pressed)
        return;
    // The two sliding types move by 0.2 a press. `send_string` and `send_stringX2` may go
    // unanswered, whereas the last two types report a missing receiver as an error. `string_GO`
    // needs `GOtoSend` to be set.
    switch (buttonType) {
    case ButtonType::hudSetItem: return;
    case ButtonType::reload: return ReloadWeapon();
    case ButtonType::switch_flags:
        PropManager::SelectChildByName(Object().Parent(), Name(), Object().Parent()->ChildCount(), 1);
        // Kept as the preference too, which a joined room sets the language from.
        return DataTransfer::LanguageInitializer::SetLanguageForce(Name() == "Russian" ? "Русский" : Name());
    case ButtonType::slider_plus: return Slide(0.2f);
    case ButtonType::slider_minus: return Slide(-0.2f);
    case ButtonType::send_stringX2: return SendUp(MessageToMainMenu2, false);
    case ButtonType::send_string: return SendUp({}, false);
    case ButtonType::send_string_name: return SendUp(Name(), true);
    case ButtonType::string_GO: return SendUp(GOtoSend->Path(), true);
    }
}

// Needs a `Slider` among the parents of the button.
void TS_MobileButton::Slide(float step) const
{
    const Ref<Slider> slider = Object().GetInParents<Slider>();
    slider->SetValue(slider->Value() + step);
}

void TS_MobileButton::SendUp(std::string_view argument, bool needsReceiver) const
{
    if (!Object().SendUpwards(MessageToMainMenu, argument) && needsReceiver)
        Log::Error("Nothing above {} takes the message {}", Object().Path(), MessageToMainMenu);
}

void TS_SwipeDetector::Describe(Fields& fields)
{
    fields.Add("OnSwipeRight", OnSwipeRight);
    fields.Add("OnSwipeLeft", OnSwipeLeft);
    fields.Add("OnSwipeUp", OnSwipeUp);
    fields.Add("OnSwipeDown", OnSwipeDown);
    fields.Add("OnTap", OnTap);
    fields.Add("minSwipeDist", minSwipeDist);
    fields.Add("maxSwipeTime", maxSwipeTime);
}

void TS_SwipeDetector::OnPress(bool pressed)
{
    const PointerTouch& pointer = Pointers::Current();
    // The press only notes the time; the start point comes from the pointer itself at the release.
    if (pressed) {
        fingerStartTime = Time::Now();
        return;
    }
    // A finger that the system took away, or that was lost with the window's focus, makes no gesture.
    const std::vector<Touch>& touches = Input::Touches();
    // The touch is looked up by the pointer's id, so that with several fingers down the right one
    // is examined.
    const auto touch = std::ranges::find(touches, pointer.id, &Touch::id);
    const bool isSwipe = touch != touches.end() && touch->phase == TouchPhase::Ended;
    // The limit is strict: with 0.5, a release after 0.4 seconds is judged and one after 0.5 is
    // dropped. This applies to taps as well.
    if (isSwipe && Time::Now() - fingerStartTime < maxSwipeTime)
        Judge(pointer.position - pointer.start, touch->fromMouse);
}

// Sorts a finished movement by length, then by its longer axis. With a `minSwipeDist` of 50, (60,
// -20) is a swipe right, (5, 0) is a tap, and (30, 0) is neither and invokes nothing. An exact
// diagonal counts as vertical, so (40, 40) is a swipe up.
void TS_SwipeDetector::Judge(Vec2 way, bool fromMouse)
{
    constexpr float mostTapDistance = 10;
    const auto swipe = [fromMouse](const char* direction, ActionList& actions) {
        if (fromMouse)
            Log::Info("Swipe {} detected", direction);
        actions.Invoke();
    };
    // A length of exactly `minSwipeDist` is not yet a swipe. If that field is set below 10, it
    // also becomes the upper limit for taps.
    if (Length(way) <= minSwipeDist) {
        if (Length(way) < mostTapDistance)
            OnTap.Invoke();
    } else if (std::abs(way.x) > std::abs(way.y)) {
        way.x > 0 ? swipe("right", OnSwipeRight) : swipe("left", OnSwipeLeft);
    } else {
        way.y > 0 ? swipe("up", OnSwipeUp) : swipe("down", OnSwipeDown);
    }
}

void UIKeyBindingSimple::Describe(Fields& fields) { fields.Add("key", key); }

void UIKeyBindingSimple::OnUpdate()
{
    // Without the second check, typing the bound letter into a text field would click the object
    // too.
    if (Input::KeyDown(key) && !Input::IsTextEntryOn())
        Pointers::SendClick(&Object());
}

void UIHintWebGL::SetKeyButtonText()
{
    // A `title` that is a number names no command, so the label keeps the text it has.
    if (!TryParseInt(title))
        Object().GetInChildren<Label>()->SetText(EnumName(KeyInputKeeper::GetKeyCode(title)));
}

void UIHintWebGL::Describe(Fields& fields)
{
    fields.Add("title", title);
    fields.Action("SetKeyButtonText", &UIHintWebGL::SetKeyButtonText);
}

void ButtonRestoreAccount::Restore() { PropManager::SelectChildByNumber(&Object(), 0, 2); }

void ButtonRestoreAccount::RestoreConfirm() { PropManager::SelectChildByNumber(&Object(), 1, 2); }

void ButtonRestoreAccount::Describe(Fields& fields)
{
    fields.Action("Restore", &ButtonRestoreAccount::Restore);
    fields.Action("NoRestore", &ButtonRestoreAccount::NoRestore);
    fields.Action("RestoreConfirm", &ButtonRestoreAccount::RestoreConfirm);
}

void ButtonRestoreAccount::OnStart()
{
    const bool inMenu = Scenes::ActiveName() == "MainMenu" || Scenes::ActiveName() == "Garage";
    // The offer stays only in the two menu scenes, and there only until the preference holds 1.
    if (!inMenu || Preferences::GetInt("LoadedDataFromServer") == 1)
        Object().SetActive(false);
}
