/*
 * Holds the camera at a fixed offset from the followed character and picks another when there is
 * none, or when an event asks for it. Online it goes through the other players of the room,
 * otherwise through the bots, and indexPlayer remembers the place between calls. It also switches
 * off the followed model's renderers while the camera is too near, and keeps a list of them so
 * that exactly those come back.
 */
#include "game/character/view/follow_killer.h"

#include "game/character/bots/bot_controller.h"
#include "game/character/player_manager_2.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "platform/base/log.h"
#include "platform/realtime/room_client.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace {

/// From the look pivot, in metres: nearer than this the camera is within the followed model's reach, its arms and head.
constexpr float followedClearance = 1;

} // namespace

void FollowKiller::Describe(Fields& fields)
{
    fields.Add("shiftY", _shiftY);
    fields.Add("shiftZ", _shiftZ);
}

void FollowKiller::OnCreate() { instance = this; }

void FollowKiller::OnStart()
{
    Events::broadcastString.Subscribe(this, &FollowKiller::CatchString);
    Events::OnMatchCompleted.Subscribe(this, &FollowKiller::OnMatchComplete);
}

void FollowKiller::OnLateUpdate()
{
    if (!killerTransform)
        GetNextPlayer();
    if (killerTransform) {
        // The shift is along the world's axes and does not turn with the character, whose rotation
        // is copied only when he is chosen.
        Object().SetPosition(killerTransform->Position() + Vec3(0, _shiftY, _shiftZ));
        GlobalVariables::currentPlayer = killerTransform;
    }
    if (ModeController::Mode() == GameMode::None)
        Object().SetActive(false);
}

// Otherwise the followed model would stay invisible once this camera is off.
void FollowKiller::OnDisable() { ShowHidden(); }

void FollowKiller::ShowFollowed(float cameraDistance)
{
    // The former model must be shown before the list is filled with another's renderers.
    if (hiddenOf != killerTransform)
        ShowHidden();
    if (cameraDistance >= followedClearance)
        return ShowHidden();
    // Once hidden, the model's children are not searched again each frame.
    if (!killerTransform || hiddenOf)
        return;
    hiddenOf = killerTransform;
    for (const Ref<Renderer>& renderer : killerTransform->GetAllInChildren<Renderer>()) {
        // Parts that were already off are not recorded, so ShowHidden does not switch them on.
        if (renderer->Enabled()) {
            renderer->SetEnabled(false);
            hidden.push_back(renderer);
        }
    }
}

void FollowKiller::ShowHidden()
{
    for (const Ref<Renderer>& renderer : hidden)
        if (renderer)
            renderer->SetEnabled(true);
    hidden.clear();
    hiddenOf = {};
}

void FollowKiller::GetNextPlayer() { ModeController::isOnline ? GetNextOnlinePlayer() : GetNextBotDMPlayer(); }

void FollowKiller::GetNextOnlinePlayer()
{
    const std::vector<RoomPlayerPtr> others = RoomClient::OtherPlayers();
    // One round at most, so the loop ends even if nobody has been placed.
    for (std::size_t tries = others.size(); tries > 0; --tries) {
        // Checked before each use, as the list is fetched anew on each call and may have become
        // shorter.
        if (indexPlayer >= std::ssize(others))
            indexPlayer = 0;
        // The index moves on here, whatever comes of this player, so the next call begins with the
        // one after him.
        const Ref<SceneObject> character = SceneObject::Find(fmt::format("/Player{}", others[indexPlayer++]->number));
        const Ref<PlayerManager_2> player = character ? character->Get<PlayerManager_2>() : nullptr;
        if (!player)
            return;
        // One who has not been placed yet would show nothing but the void below the map.
        if (character->Position() == PlayerManager_2::WAITING_PLACE)
            continue;
        killerTransform = character;
        if (!player->dead)
            Object().SetRotation(character->Rotation());
        return;
    }
}

void FollowKiller::GetNextBotDMPlayer()
{
    const std::vector<Ref<BotController>> bots = SceneObject::FindComponents<BotController>();
    if (bots.empty())
        return;
    // Steps before use: from 0, three bots are taken in the order 1, 2, 0.
    if (++indexPlayer >= std::ssize(bots))
        indexPlayer = 0;
    const Ref<BotController> next = bots[indexPlayer];
    killerTransform = &(next->state == BotController::BotState::DEAD ? bots.front() : next)->Object();
    Object().SetRotation(killerTransform->Rotation());
}

void FollowKiller::CatchString(const std::string& data)
{
    if (data == "NextPlayerKillerCam")
        GetNextPlayer();
}

void FollowKiller::OnMatchComplete()
{
    // A dead player's own cameras are off, so without this one nothing would draw the world behind the finish panel.
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    // In battle royale the camera goes on following after the match.
    if (ModeController::isBattleRoyale || !Object().IsActive())
        return;
    Object().SetActive(false);
    if (player)
        player->cam_tps->SetEnabled(true);
}
