/*
 * Plays emotions on a character across the network and fills the HUD list that starts them. A
 * click in the list reaches StartAnimation on the local player, which plays the state, puts the
 * weapon away, spawns a prop and repeats the call on the other clients. WaitForEnd then cleans up
 * on each client. One name links it all: it is the list entry, the icon, the animator state and
 * the prop.
 */
#include "game/character/emotions/emotions.h"

#include "game/character/player_manager_2.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "game/ui/cursor_controller.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/menus/menu_events.h"
#include "platform/animation/animator.h"
#include "platform/base/text.h"
#include "platform/render/content/picture.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "platform/widgets/sprite.h"

namespace {

constexpr Vec3 propPlace{0.f, 1.6f, 0.f};
constexpr char restState[] = "Idle";

void ShowPlayerPanel(bool shown)
{
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->ActivatePanelPlayer(shown);
}

} // namespace

void PlayerEmotionController::DescribeCalls(RemoteCalls& calls)
{
    calls.Add("StartAnimation", &PlayerEmotionController::StartAnimation, From::Owner);
}

void PlayerEmotionController::OnStart()
{
    playerManager = Get<PlayerManager_2>();
    Events::broadcastString.Subscribe(this, [this](const std::string& command) {
        // A finish counts only while an emotion runs; it tells Restore to leave the player panel
        // hidden. "Replay" lifts that.
        if (command == "Finish" && playerManager->emotionEnabled)
            gameFinished = true;
        else if (command == "Replay")
            gameFinished = false;
    });
}

void PlayerEmotionController::StartAnimation(const std::string& nameAnimation)
{
    // The rest state exists in the animator but is no emotion, so it needs its own test beside
    // HasState.
    if (!playerManager || playerManager->dead || nameAnimation == restState
        || !playerManager->anim()->HasState(nameAnimation, ANIMATOR_LAYER))
        return;
    playerManager->anim()->Play(nameAnimation, ANIMATOR_LAYER);
    playerManager->Disarm();
    playerManager->rotator_head()->SetLocalRotation({});
    Run(WaitForEnd(PropManager::InstantiateGO("Emotions/" + nameAnimation, &Object(), propPlace)));
    // Other clients' copies stop here. The camera and the panel belong to the owner, and sending
    // the call on from a copy would repeat it.
    if (!IsMine())
        return;
    // Noted before the camera switches, because Restore uses it to decide whether to switch back.
    lastCamState = playerManager->camera_mode;
    if (lastCamState == PlayerManager_2::FIRST_PERSON)
        playerManager->SwitchCameras(PlayerManager_2::FIRST_PERSON);
    ShowPlayerPanel(false);
    if (ModeController::isOnline)
        Call("StartAnimation", To::Others, nameAnimation);
}

Routine PlayerEmotionController::WaitForEnd(Ref<SceneObject> prop)
{
    playerManager->emotionEnabled = true;
    if (IsMine())
        onEmotionStart.Raise();
    const Ref<Animator> animator = playerManager->anim();
    // The wait is the state's length plus 0.2 seconds, so a state of 3 seconds is cleaned up after
    // 3.2.
    co_await Seconds(0.2f + animator->StateLength(animator->CurrentState(ANIMATOR_LAYER), ANIMATOR_LAYER));

    if (prop)
        prop->Destroy();
    // A copy only needs its weapon back. On the owner's side a death skips Restore, so the weapon,
    // camera and panel are left alone and onEmotionEnd is not raised.
    if (!IsMine())
        playerManager->ArmCurrentWeapon();
    else if (GlobalVariables::isDead || playerManager->dead)
        CursorController::LockCursor();
    else
        Restore();
    playerManager->emotionEnabled = false;
}

void PlayerEmotionController::Restore()
{
    playerManager->Disarm();
    playerManager->ArmCurrentWeapon();
    if (lastCamState == PlayerManager_2::FIRST_PERSON)
        playerManager->SwitchCameras(PlayerManager_2::THIRD_PERSON);
    if (!gameFinished)
        ShowPlayerPanel(true);
    onEmotionEnd.Raise();
}

void EmotionController::Describe(Fields& fields)
{
    fields.Add("list", list);
    fields.Add("grid", grid);
    fields.Add("slot", slot);
    fields.Add("emptyHint", emptyHint);
    fields.Action("OpenList", &EmotionController::OpenList);
    fields.Action("CloseList", &EmotionController::CloseList);
    fields.Action("BuyEmotion", &EmotionController::BuyEmotion);
}

void EmotionController::OnStart()
{
    LoadEmotions();
    instance = this;
    CloseList();
}

void EmotionController::LoadEmotions()
{
    // The names are stored in one string separated by spaces, so "Wave Dance" makes two entries
    // and a name cannot contain a space itself.
    for (const std::string& name : SplitNonEmpty(Preferences::GetString("myEmotions"), ' ')) {
        const Ref<SceneObject> entry = Instantiate(slot, grid);
        entry->SetName(name);
        entry->FindChild("Texture")->Get<TextureWidget>()->SetTexture(FindPicture("Emotions/EmotionsIcons/" + name));
        // The handler keeps the entry rather than the name, and RunAnimation reads the name back
        // from it. Renaming an entry would therefore change what it plays.
        entry->Get<Button>()->onClick.Add(this, [this, entry] { RunAnimation(entry); });
        entry->SetActive(true);
    }
    emptyHint->SetActive(grid->ChildCount() == 0);
}

void EmotionController::UpdateEmotions()
{
    // The old entries have to go first, since LoadEmotions only adds to the grid.
    PropManager::DestroyAllChildren(grid);
    LoadEmotions();
    OpenList();
}

void EmotionController::OpenList()
{
    listOpened = !listOpened;
    list->SetActive(listOpened);
}

void EmotionController::CloseList()
{
    listOpened = false;
    list->SetActive(false);
}

void EmotionController::RunAnimation(Ref<SceneObject> entry)
{
    currentAnimation = entry->Name();
    // Without a local player the choice is still remembered and the list still closes, but nothing
    // plays.
    if (GlobalVariables::myPlayer)
        GlobalVariables::myPlayer->Get<PlayerEmotionController>()->StartAnimation(currentAnimation);
    CloseList();
}

void EmotionController::BuyEmotion()
{
    CloseList();
    MenuEvents::OpenMenuEvent(MenuType::Shop, {{std::string("Hero"), std::string("3")}});
}
