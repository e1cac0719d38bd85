/*
 * Applies animator changes to a character and repeats the owner's changes on the other clients.
 * The three setters serve both as local entry points and as handlers of the remote calls. While
 * the model is inactive they store the change by key, and the update replays it once the model is
 * active.
 */
#include "game/character/player/player_animator.h"

#include "game/character/player_manager_2.h"
#include "game/core/mode_controller.h"
#include "platform/animation/animator.h"

Ref<PlayerAnimator> PlayerAnimator::GetOtherPlayerAnimator(int PlayerId)
{
    // Only other players' characters are in this list, so the local player's id finds nothing
    // here.
    for (const Ref<PlayerAnimator>& other : _others) {
        if (other && other->_playerId == PlayerId)
            return other;
    }
    return {};
}

void PlayerAnimator::Describe(Fields& fields) { fields.Add("playerManager", playerManager); }

void PlayerAnimator::DescribeCalls(RemoteCalls& calls)
{
    calls.Add(METHOD_SET_BOOL, &PlayerAnimator::SetBool, From::Owner);
    calls.Add(METHOD_SET_FLOAT, &PlayerAnimator::SetFloat, From::Owner);
    calls.Add(METHOD_CROSSFADE, &PlayerAnimator::CrossFade, From::Owner);
}

void PlayerAnimator::OnCreate()
{
    // Offline there is no owner to ask, so the id is 0.
    _playerId = ModeController::isOnline ? View()->OwnerNumber() : 0;
    if (IsMine())
        _onMyPlayer = this;
    else
        _others.push_back(this);
}

void PlayerAnimator::OnDestroy() { std::erase(_others, Ref(this)); }

bool PlayerAnimator::IsModelActive() const
{
    const Ref<Animator> animator = playerManager->anim();
    return animator && animator->Object().IsActive();
}

void PlayerAnimator::OnUpdate()
{
    if (!IsModelActive())
        return;
    // Each map is emptied before its replay. As the model is active by now, the setters reach the
    // animator and put nothing back.
    for (const auto& [key, value] : std::exchange(_queryBools, {}))
        SetBool(key, value);
    for (const auto& [key, value] : std::exchange(_queryFloats, {}))
        SetFloat(key, value);
    for (const auto& [key, time] : std::exchange(_queryCrossFades, {}))
        CrossFade(key, time);
}

void PlayerAnimator::SetBool(const std::string& key, bool newValue)
{
    // Waiting changes keep only the last value for a key: true and then false, both set while
    // inactive, replay as false alone.
    if (IsModelActive())
        playerManager->anim()->SetBool(key, newValue);
    else
        _queryBools[key] = newValue;
    // Only the owner sends. A copy that received the change gets here as well, and without this
    // test would send it on again.
    if (IsMine())
        Call(METHOD_SET_BOOL, To::OthersBuffered, key, newValue);
}

void PlayerAnimator::SetFloat(const std::string& key, float newValue)
{
    if (IsModelActive())
        playerManager->anim()->SetFloat(key, newValue);
    else
        _queryFloats[key] = newValue;
    if (IsMine())
        Call(METHOD_SET_FLOAT, To::OthersBuffered, key, newValue);
}

void PlayerAnimator::CrossFade(const std::string& key, float time)
{
    if (IsModelActive())
        playerManager->anim()->CrossFade(key, time);
    else
        _queryCrossFades[key] = time;
    if (IsMine())
        Call(METHOD_CROSSFADE, To::OthersBuffered, key, time);
}
