/*
 * Runs the battle-royale part of the match interface: storm state and countdown, player counts,
 * the jump button, crafting shortcuts and the return from observing. Most of it reacts to events
 * subscribed in OnCreate and OnStart, while two named routines run over time, CountAlive for the
 * number of survivors and JumpButton for the flight. A press in the transport starts CameraGlide,
 * which hands over to PlayerFlightController::FlyFree; later presses switch between free fall and
 * the flier until landing hides the button. The `gliding` flag covers the time between the press
 * and the change of state, so that one jump cannot start twice.
 */
#include "game/battle_royale/hud/battle_royale_panel.h"

#include "game/battle_royale/craft/fast_upgrade_button.h"
#include "game/battle_royale/flight/player_flight_controller.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/match/battle_royale_panels.h"
#include "game/battle_royale/scene/battle_royale_scene.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/character/emotions/emotions.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/hud/inventory.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/base_match_controller.h"
#include "game/match/battle_controller.h"
#include "game/match/network_controller.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/minimap/minimap_controller.h"
#include "game/ui/preview/rotators.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "game/ui/widgets/blinking.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/physics/character_controller.h"
#include "platform/realtime/room_client.h"
#include "platform/render/camera.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget.h"

#include <algorithm>

namespace BattleRoyale {

namespace {

constexpr float glideSpeed = 3; ///< Of the glide's 0..1 a second: it lasts a third of a second.

// The far values have to be stored first, since UpdateEffects takes no argument and works from
// them.
void SetFar(const QualityEffectsController::ByLevel& far, const QualityEffectsController::ByLevel& fog)
{
    SetupGameObjectQualityEffects::currentFarValues = far;
    SetupGameObjectQualityEffects::UpdateEffects();
    QualityEffectsController::SetupFog(fog);
}

// False when there is no player at all, so callers that need a living player also test
// GlobalVariables::myPlayer.
bool MyPlayerDead()
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    return player && player->dead;
}

// Tolerates an unset object, which lets the panel work when some of its parts are not assigned.
void SetActive(const Ref<SceneObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}

Ref<InterfaceController> Hud() { return InterfaceController::instance(); }

} // namespace

std::string BattleRoyalePanel::TimeText(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    // 75 seconds give "01:15". Minutes wrap at 60, so 3661 seconds give "01:01"; negative times
    // were raised to 0 above and give "00:00".
    return FormatText("{0:00}:{1:00}", static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

void BattleRoyalePanel::RefreshFastUpgrades()
{
    if (instance)
        instance->CheckFastUpgrades();
}

void BattleRoyalePanel::Describe(Fields& fields)
{
    fields.Add("_labelTimer", _labelTimer);
    fields.Add("_myKills", _myKills);
    fields.Add("_lastPlayers", _lastPlayers);
    fields.Add("_buttonOut", _buttonOut);
    fields.Add("_buttonBack", _buttonBack);
    fields.Add("_buttonCraft", _buttonCraft);
    fields.Add("_fastUpgradesParent", _fastUpgradesParent);
    fields.Add("_observerPanel", _observerPanel);
    fields.Add("_minimapIndicator", _minimapIndicator);
    fields.Add("_stormReduceMinimapIndicator", _stormReduceMinimapIndicator);
    fields.Add("_waitMinimapIndicator", _waitMinimapIndicator);
    fields.Add("_stateLabel", _stateLabel);
    fields.Add("_stateWaitIcon", _stateWaitIcon);
    fields.Add("_stateReduceIcon", _stateReduceIcon);
    fields.Add("_changeState", _changeState);
    fields.Add("_clipWait", _clipWait);
    fields.Add("_clipReduce", _clipReduce);
    fields.Action("OnJumpOutClick", &BattleRoyalePanel::OnJumpOutClick);
    fields.Action("OnCraftClick", &BattleRoyalePanel::OnCraftClick);
    fields.Action("BackToFinish", &BattleRoyalePanel::BackToFinish);
}

void BattleRoyalePanel::OnCreate()
{
    instance = this;
    _fastUpgrades.clear();
    // Inactive buttons are included because a shortcut may be hidden at this moment and must still
    // be found for later refreshes.
    if (_fastUpgradesParent)
        _fastUpgrades = _fastUpgradesParent->GetAllInChildren<FastUpgradeButton>(Inactive::Include);
    SetActive(_buttonCraft, true);
    ShowFastUpgrades(false);
    Events::onMyPlayerDeath.Subscribe(this, &BattleRoyalePanel::EndOfGame);
    PlayerEmotionController::onEmotionStart.Subscribe(this, &BattleRoyalePanel::OnEmotionStarted);
    PlayerEmotionController::onEmotionEnd.Subscribe(this, &BattleRoyalePanel::OnEmotionEnded);
    PlayerFlightController::onLanding.Subscribe(this, &BattleRoyalePanel::OnPlayerLanded);
    Inventory::onUpdateSlots.Subscribe(this, &BattleRoyalePanel::CheckFastUpgrades);
    Texts::Changed().Subscribe(this, &BattleRoyalePanel::ShowStateTextAgain);
    PropManager::AddToPhotonMessageList(&Object());
}

void BattleRoyalePanel::OnStart()
{
    BattleRoyaleController::onWarmUpEnd.Subscribe(this, &BattleRoyalePanel::OnWarmUpEnd);
    Events::OnMatchCompleted.Subscribe(this, &BattleRoyalePanel::OnMatchCompleted);
    LayMinimapFrame();
    // The name is what NonObserveButtonActiv uses to stop this routine before it starts a new one.
    Run(CountAlive(), "CountAlive");
    // The ranges for the time before the flight. OnWarmUpEnd widens them to 550 and 750 for the
    // view from above, and PlayerFlightController::Landing narrows them again.
    SetFar({350, 600, -1, -1}, {350, 600, 800, 800});
}

void BattleRoyalePanel::OnDestroy()
{
    Events::onMyPlayerDeath.Unsubscribe(this);
    PlayerEmotionController::onEmotionStart.Unsubscribe(this);
    PlayerEmotionController::onEmotionEnd.Unsubscribe(this);
    PlayerFlightController::onLanding.Unsubscribe(this);
    Inventory::onUpdateSlots.Unsubscribe(this);
    BattleRoyaleController::onWarmUpEnd.Unsubscribe(this);
    Events::OnMatchCompleted.Unsubscribe(this);
    // These values are static and outlive the panel, so they are reset here instead of carrying
    // over into whatever is shown next.
    SetupGameObjectQualityEffects::currentFarValues = {-1, -1, -1, -1};
    // Another panel may already have put itself here in its OnCreate; only the panel that is still
    // registered clears the reference.
    if (instance.Pointer() == this)
        instance = nullptr;
}

void BattleRoyalePanel::LayMinimapFrame()
{
    const Ref<MinimapController> minimap = MinimapController::instance;
    if (!_minimapIndicator || !minimap)
        return;
    const Ref<WidgetRect> panel = minimap->Object().Get<WidgetRect>();
    if (!panel)
        return;
    Anchor fill;
    for (Anchor::Span& axis : fill.axes)
        axis.low = axis.high = Anchor::Distance{};
    // With an empty distance at both ends of each axis, the frame covers the minimap panel's whole
    // area.
    _minimapIndicator->SetAnchor(fill, panel);
}

Routine BattleRoyalePanel::CountAlive()
{
    // Has no end of its own and runs until it is stopped. While there is no match controller the
    // label keeps its last number.
    while (true) {
        if (const Ref<BaseMatchController> match = BattleController::GetController())
            UpdatePlayers(match->GetNumAlivePlayers());
        co_await Seconds(1);
    }
}

// What other parts of the mode tell the panel.

void BattleRoyalePanel::SetKills(int kills)
{
    if (_myKills)
        _myKills->SetText(ToText(kills));
}

void BattleRoyalePanel::UpdatePlayers(int lastPlayers)
{
    if (_lastPlayers)
        _lastPlayers->SetText(ToText(lastPlayers));
}

void BattleRoyalePanel::Observe(int myPlace)
{
    SetActive(_buttonCraft, false);
    if (_observerPanel)
        _observerPanel->ObserveRespawn(BattleController::RespawnTimeTutorial(), myPlace);
}

void BattleRoyalePanel::UpdateState(std::int64_t timeLeft)
{
    // After the local player's death the storm no longer touches the panel; otherwise the next
    // change of state would bring back the marks that EndOfGame has hidden.
    if (GlobalVariables::myPlayer && MyPlayerDead())
        return;
    // All four marks go off first, so that only the pair belonging to the new state can be visible
    // afterwards.
    for (const Ref<SceneObject>& mark :
        {_stormReduceMinimapIndicator, _waitMinimapIndicator, _stateWaitIcon, _stateReduceIcon})
        SetActive(mark, false);
    SetActive(_changeState, true);
    const StormState state = StormController::stormState;
    // Relies on the order of the StormState values, with WAITPLAYERS lowest and REDUCE highest. A
    // value outside that range shows no mark and plays no sound, and its text is empty.
    const bool known = state >= StormState::WAITPLAYERS && state <= StormState::REDUCE;
    if (known) {
        // Within the range, each state but REDUCE counts as waiting and shares one icon, one
        // minimap mark and one sound.
        const bool waiting = state != StormState::REDUCE;
        SetActive(waiting ? _waitMinimapIndicator : _stormReduceMinimapIndicator, true);
        SetActive(waiting ? _stateWaitIcon : _stateReduceIcon, true);
        if (const SoundClip& clip = waiting ? _clipWait : _clipReduce)
            InterfaceSoundController::PlaySound(clip);
    }
    ShowStateText(state, timeLeft);
}

std::string BattleRoyalePanel::StateText(StormState state, std::int64_t timeLeft)
{
    // Only the two middle states put the time into their text: 90 seconds left appear as "01:30".
    // CountDown is limited to the same two, so a new timed state has to be added in both places.
    switch (state) {
    case StormState::WAITPLAYERS: return Texts::Get("0134");
    case StormState::WAITFORSHOWSTORM: return Texts::Format("1035", TimeText(timeLeft));
    case StormState::WAITREDUCE: return Texts::Format("1036", TimeText(timeLeft));
    case StormState::REDUCE: return Texts::Get("1037");
    }
    return {};
}

void BattleRoyalePanel::ShowStateText(StormState state, std::int64_t timeLeft)
{
    // Kept so that ShowStateTextAgain can build the same line anew when the texts change; it is
    // stored even without a label.
    shownState = {state, timeLeft};
    if (_stateLabel)
        _stateLabel->SetText(StateText(state, timeLeft));
}

void BattleRoyalePanel::ShowStateTextAgain()
{
    if (shownState)
        ShowStateText(shownState->first, shownState->second);
}

void BattleRoyalePanel::CountDown(std::int64_t timeLeft)
{
    const StormState state = StormController::stormState;
    // Rewrites only the text, without the icons and sound of UpdateState, because it serves the
    // passing of time within one state.
    if ((state == StormState::WAITFORSHOWSTORM || state == StormState::WAITREDUCE)
        && !(GlobalVariables::myPlayer && MyPlayerDead()))
        ShowStateText(state, std::max<std::int64_t>(timeLeft, 0));
}

// The jump.

bool BattleRoyalePanel::IsFlyButtonActiv() const { return _buttonOut && _buttonOut->IsActiveSelf(); }

// Child 1 shows only the second entry and child 0 only the first. Child -1 shows the third alone,
// or nothing when the button has just two children.
void BattleRoyalePanel::ShowOnlyJumpChild(int child)
{
    if (!_buttonOut)
        return;
    // Children 0 and 1 are the two ways of falling; a third, if any, says "jump" while neither shows.
    for (int index = 0; index < std::min(_buttonOut->ChildCount(), 3); ++index)
        _buttonOut->Child(index)->SetActive(index == child || (index == 2 && child < 0));
}

void BattleRoyalePanel::OnWarmUpEnd()
{
    if (_labelTimer)
        _labelTimer->SetText("00:00");
    Run(JumpButton(), "JumpButton");
    SetFar({550, 750, -1, -1}, {550, 750, 800, 800});
}

// Offers the jump once there is land below, and ends the flight for a player who has not jumped by
// the edge of the map. The button stays usable during both waits that follow its appearance.
Routine BattleRoyalePanel::JumpButton()
{
    co_await NextFrame();
    co_await Until([] { return BattleRoyaleScene::instance && BattleRoyaleScene::instance->CheckLandUnderUFO(); });
    co_await Seconds(0.2);
    ShowOnlyJumpChild(-1);
    SetActive(_buttonOut, true);
    // The end of the map is not looked at during these five seconds, which leaves the player at
    // least that long to choose.
    co_await Seconds(5);
    co_await Until([] {
        return BattleRoyaleController::startPlayerState != StartPlayerState::IN_UFO
            || (BattleRoyaleScene::instance && BattleRoyaleScene::instance->CheckEndMapInUFO());
    });
    // startPlayerState stays IN_UFO until the camera glide is over, so `gliding` is what tells a
    // player who has already pressed from one who is still waiting.
    if (BattleRoyaleController::startPlayerState == StartPlayerState::IN_UFO && !gliding && BattleRoyaleScene::instance)
        BattleRoyaleScene::instance->EndUfo();
}

namespace {

/// The point under the transport that the local player leaves from. Players who jump at the same moment, as all who
/// wait for the end of the flight do, each choose on their own game and none sees the others' choice, so that a free
/// point found at random could be the same for two of them: they would fall as one, under one flier. Each takes the
/// point of its place in the room instead; offline, or beyond the points, the free-point search decides.
Ref<SceneObject> StartPoint()
{
    const Ref<SceneObject> group = SceneObject::Find(BattleRoyaleScene::START_SPAWNS);
    const RoomPlayerPtr me = RoomClient::LocalPlayer();
    // Without points the result is empty, and OnJumpOutClick then leaves the player where it is.
    if (!group || group->ChildCount() == 0)
        return {};
    if (!ModeController::isOnline || !me || me->number < 0)
        return NetworkController::SelectSpawnFrom(group);
    // Counts the players with a lower number instead of using the number itself, since numbers may
    // have gaps. With players 2, 5 and 9 in the room, player 5 has one before it and takes child
    // 1.
    const auto before = std::ranges::count_if(
        RoomClient::Players(), [&](const RoomPlayerPtr& player) { return player->number < me->number; });
    return before < group->ChildCount() ? group->Child(static_cast<int>(before))
                                        : NetworkController::SelectSpawnFrom(group);
}

} // namespace

// One button serves the whole fall, and startPlayerState decides its meaning. The first press
// leaves the transport; after that each press swaps free fall and the flier. In any other state,
// such as after landing, it does nothing.
void BattleRoyalePanel::OnJumpOutClick()
{
    switch (BattleRoyaleController::startPlayerState) {
    case StartPlayerState::FLY_FREE:
        // The child shown matches the way of falling being entered: 1 under the flier, 0 in free
        // fall.
        ShowOnlyJumpChild(1);
        PlayerFlightController::FlyOnParashute();
        break;
    case StartPlayerState::FLY_PARASHUTE:
        ShowOnlyJumpChild(0);
        PlayerFlightController::FlyFree();
        break;
    case StartPlayerState::IN_UFO: {
        // A second press, or the transport's end, while the camera still glides would jump twice.
        if (gliding)
            return;
        const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
        if (!player)
            return;
        // Set only after the player was found, because nothing but the end of CameraGlide clears
        // it; an earlier return with the flag set would block every later press.
        gliding = true;
        if (const Ref<SceneObject> start = StartPoint())
            player->Object().SetPosition(start->Position());
        const Ref<SceneObject> orbit =
            BattleRoyaleScene::instance ? BattleRoyaleScene::instance->ufo.orbitCamera : Ref<SceneObject>();
        // Only the heading is taken from the orbit camera, so the character faces where the player
        // was looking but stays upright however far the camera was tilted.
        player->Object().SetEuler({0, orbit ? orbit->Euler().y : player->Object().Euler().y, 0});
        // Enabled only after the character has been moved, so that it begins from the start point.
        if (player->controller)
            player->controller->SetEnabled(true);
        GlobalVariables::currentPlayer = &player->Object();
        CameraController::EnablePlayerControls(true);
        if (const Ref<InterfaceController> hud = Hud()) {
            hud->ActivatePanelPlayer(true);
            hud->ActivateInventory(false);
            hud->ActivateAllRightButtons(false);
            // In the air only the joystick and this panel's own jump button work.
            hud->ActivateActionButtons(false);
        }
        Run(CameraGlide(), "CameraGlide");
        break;
    }
    default: break;
    }
}

// Moves the orbit camera to the third-person camera, then hides it and begins free fall. Without
// an orbit camera the movement is skipped and the jump still goes ahead.
Routine BattleRoyalePanel::CameraGlide()
{
    co_await NextFrame();
    Ref<SceneObject> orbit =
        BattleRoyaleScene::instance ? BattleRoyaleScene::instance->ufo.orbitCamera : Ref<SceneObject>();
    if (orbit) {
        // The player's own orbit control would otherwise go on steering the camera while the glide
        // moves it.
        if (const Ref<MouseTouchOrbit> control = orbit->Get<MouseTouchOrbit>())
            control->SetEnabled(false);
    }
    const Vec3 fromPosition = orbit ? orbit->Position() : Vec3{};
    const Quat fromRotation = orbit ? orbit->Rotation() : Quat{};
    // Looked up again on each use, because the player or its camera may disappear during the waits
    // between frames.
    const auto thirdPerson = [] {
        const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
        return player && player->cam_tps ? Ref<SceneObject>(&player->cam_tps->Object()) : Ref<SceneObject>();
    };
    // The start is fixed and the target is read live, so the glide still arrives if the player
    // moves. Frames of 0.1 s give t = 0, 0.3, 0.6 and 0.9, after which the loop ends.
    for (float t = 0; t < 1 && orbit; t += glideSpeed * Time::Delta()) {
        if (const Ref<SceneObject> target = thirdPerson()) {
            orbit->SetPosition(Lerp(fromPosition, target->Position(), t));
            orbit->SetRotation(Slerp(fromRotation, target->Rotation(), t));
        }
        co_await NextFrame();
    }
    if (orbit) {
        // The loop stops before it has drawn t = 1, so this step closes the remaining gap to the
        // target.
        if (const Ref<SceneObject> target = thirdPerson()) {
            orbit->SetPosition(target->Position());
            orbit->SetRotation(target->Rotation());
        }
        orbit->SetActive(false);
    }
    CameraController::EnablePlayerControls(true);
    // A passing value: it takes the state out of IN_UFO before CheckPlayerLanding is called, and
    // FlyFree sets FLY_FREE right after.
    BattleRoyaleController::startPlayerState = StartPlayerState::FLY_PARASHUTE;
    ShowOnlyJumpChild(0);
    if (BattleRoyaleScene::instance)
        BattleRoyaleScene::instance->CheckPlayerLanding();
    PlayerFlightController::FlyFree();
    // Cleared last, when the state has already left IN_UFO, so neither a press nor the end of
    // JumpButton can start a second jump.
    gliding = false;
}

void BattleRoyalePanel::OnPlayerLanded() { SetActive(_buttonOut, false); }

// Crafting.

void BattleRoyalePanel::ShowFastUpgrades(bool shown)
{
    // Switches the visible button object and not the FastUpgradeButton component's own object,
    // which stays available for Refresh.
    for (const Ref<FastUpgradeButton>& button : _fastUpgrades) {
        if (button)
            SetActive(button->objectButton, shown);
    }
}

void BattleRoyalePanel::CheckFastUpgrades()
{
    // Slot updates can still arrive after death, and a refresh then could undo what EndOfGame has
    // hidden.
    if (!GlobalVariables::myPlayer || MyPlayerDead())
        return;
    for (const Ref<FastUpgradeButton>& button : _fastUpgrades) {
        if (!button || !button->objectButton)
            return;
        button->Refresh();
    }
}

void BattleRoyalePanel::BlinkCraftButton()
{
    if (_buttonCraft)
        BlinkWhileAction::Blink(
            _buttonCraft, [] { return MenuController::IsMenuOpeneded(MenuType::BattleRoyaleCraft); });
}

void BattleRoyalePanel::StopBlinkCraftButton()
{
    if (_buttonCraft)
        BlinkWhileAction::Stop({_buttonCraft});
}

void BattleRoyalePanel::OnCraftClick() { MenuEvents::OpenMenuEvent(MenuType::BattleRoyaleCraft); }

void BattleRoyalePanel::OnEmotionStarted()
{
    ShowFastUpgrades(false);
    SetActive(_buttonCraft, false);
}

void BattleRoyalePanel::OnEmotionEnded()
{
    SetActive(_buttonCraft, true);
    // Refreshes the shortcuts instead of showing them all, so each is brought up to date with what
    // the player holds now.
    CheckFastUpgrades();
}

// The end.

void BattleRoyalePanel::EndOfGame()
{
    // Runs at the local player's death and again when the match completes; the second run finds
    // everything hidden and changes nothing.
    SetActive(_buttonCraft, false);
    ShowFastUpgrades(false);
    SetActive(_stormReduceMinimapIndicator, false);
    SetActive(_waitMinimapIndicator, false);
    if (_minimapIndicator)
        _minimapIndicator->Object().SetActive(false);
}

void BattleRoyalePanel::OnMatchCompleted()
{
    if (_labelTimer)
        _labelTimer->SetText("--:--");
    EndOfGame();
}

void BattleRoyalePanel::NonObserveButtonActiv(Ref<SceneObject> panel, Ref<SceneObject> button)
{
    // Kept for BackToFinish, which shows both again when the player stops observing.
    FinishPanel = panel;
    FinishButton = button;
    SetActive(_buttonBack, true);
    // Stopping by name first keeps a single counting loop, however often observing begins.
    StopRoutines("CountAlive");
    Run(CountAlive(), "CountAlive");
}

// Undoes the observing view: the finish panel and its button return, while the back button and the
// minimap go.
void BattleRoyalePanel::BackToFinish()
{
    BattleRoyaleController::isObserve = false;
    SetActive(FinishPanel, true);
    SetActive(FinishButton, true);
    SetActive(_buttonBack, false);
    if (const Ref<InterfaceController> hud = Hud())
        hud->ActivateMinimap(false);
    BattleRoyaleController::playerState = PlayerState::MATCH_OVER;
}

} // namespace BattleRoyale
