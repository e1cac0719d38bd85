/*
 * Lets the local player carry a building element on a grid ahead of the character and turn it into
 * a solid object on fire. OnStart either finishes another player's copy at once or makes the
 * element a tinted trigger. After that, each OnUpdate runs one chain: SetPosition snaps the
 * element, CheckCanSetup colours it, and SetupElement builds it if the gates pass. The inherited
 * isCanSetup and probedSteps carry the overlap result into that decision. In battle royale the
 * cost is shown, checked and spent through LastSlotCost.
 */
#include "game/builder/in_match/build_in_game_element.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/resources/gained_resources.h"
#include "game/builder/editor/bindings.h"
#include "game/builder/in_match/build_in_game_controller.h"
#include "game/builder/rooms/custom_map_object_instantiator.h"
#include "game/builder/sectors/sector_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/hud/inventory.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/core/util/waiting.h"
#include "game/player_data/exchange_w_db.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "platform/audio/sound.h"
#include "platform/base/numbers.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

#include <cmath>

using BattleRoyale::BattleRoyaleController;

namespace {

constexpr Color canBuild{0, 1, 0, 0.1f}, cannotBuild{1, 0, 0, 0.1f};
constexpr char tint[] = "_TintColor";
constexpr float tutorialSeconds = 10, growSeconds = 0.2f;

/// The cost of the last chosen build slot.
BattleRoyaleResources::CostTable LastSlotCost()
{
    // The clamp keeps the index within five entries: slot -1 reads entry 0 and slot 7 reads entry
    // 4. The price follows the chosen slot, not the name of the element being placed.
    return BuildInGameController::GetElements()[std::clamp(Inventory::LastBuildSlot, 0, 4)].needResources;
}

} // namespace

float BuildInGameElement::roundPrecisionWithOffset(float value, float step, float offset)
{
    // With step 4 and offset 2, 5 gives q 1.25 and n 1, so 4 + 2 = 6; 7 gives q 1.75 and n 2, so 8
    // - 2 = 6. Both land in the middle of the cell from 4 to 8. The step divides, so it must not
    // be zero.
    const float q = value / step;
    const float n = static_cast<float>(std::nearbyint(q)); // Half to even in the default rounding mode.
    return n > q ? n * step - offset : n * step + offset;
}

// The result is not wrapped: 350 gives 360 rather than 0, which is the same rotation.
float BuildInGameElement::SnapYaw(float yaw) { return static_cast<float>(std::nearbyint(yaw / 90)) * 90; }

int BuildInGameElement::IdOfName(std::string_view name)
{
    const std::string_view prefix = MapCraft::Constants::PREFIX_INGAME_NAME;
    if (!name.starts_with(prefix))
        return 0;
    name.remove_prefix(prefix.size());
    // Cuts a suffix, so "BuildInGameElement_12(Clone)" gives 12; without a bracket, find returns
    // npos and the whole rest is kept.
    name = name.substr(0, name.find('('));
    return TryParseInt(name).value_or(0);
}

void BuildInGameElement::Describe(Fields& fields)
{
    BuildElement::Describe(fields);
    fields.Add("heightOffset", heightOffset);
    fields.Add("buildSound", buildSound);
    fields.Add("colliders", colliders);
}

void BuildInGameElement::OnStart()
{
    for (const Ref<Collider>& collider : colliders)
        collider->SetEnabled(true);
    // Another player's element needs no placing: its colliders are not made triggers, it gets no
    // tint and it stops updating.
    if (!isMine) {
        SetEnabled(false);
        setuped = true;
        return;
    }
    bindingsOnElement = Get<BindingsOnElement>();
    if (bindingsOnElement)
        bindingsOnElement->state = BindingsOnElement::State::BuildInGame;
    GetMaterials(Object());
    // As triggers the colliders detect overlaps without pushing the character; SetupElement makes
    // them solid again.
    for (const Ref<Collider>& collider : colliders)
        collider->SetTrigger(true);
    if (!colliders.empty())
        colliders.front()->Object().SetLayer(PROBE_LAYER);
    SetColorMaterial(Object(), canBuild, tint);
    if (const Ref<SectorObject> sector = Get<SectorObject>())
        sector->isBuild = true;
}

void BuildInGameElement::OnUpdate()
{
    // False means that the element has just been destroyed, so nothing below may run.
    if (!SetPosition())
        return;
    CheckCanSetup();
    _inGameTimer -= Time::Delta();
    // probedSteps falls to 0 whenever the element moves, so isCanSetup counts only after two probe
    // steps at the present place.
    if (!GlobalVariables::isFire || _inGameTimer > 0 || probedSteps < 2)
        return;
    if (!CustomMapObjectInstantiator::CheckElementsLimit())
        return PropManager::SendGlobalMessage(Texts::Get("1315"), 3);
    // Fire is cleared only on success. A refusal leaves it as it was, so while it stays set the
    // next frame tries again.
    if (isCanSetup && IsResEnought() && IsNotSoHigh()) {
        SetupElement();
        GlobalVariables::isFire = false;
    }
}

bool BuildInGameElement::SetPosition()
{
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (!GlobalVariables::myPlayer || !player) {
        if (const Ref<BuildInGameController> controller = BuildInGameController::instance)
            controller->DeselectElement();
        Object().Destroy();
        return false;
    }
    const SceneObject& body = *GlobalVariables::myPlayer;
    // The view's pitch counts here, so looking up or down raises or lowers the target, while the
    // yaw below comes from the body alone.
    const Vec3 forward = player->cam_fps ? player->cam_fps->Object().Forward() : body.Forward();
    const Vec3 target = body.Position() + forward * REACH - body.Up();

    Object().SetRotation(Quat::Euler({0, SnapYaw(body.Euler().y), 0}));
    const float angle = Angle(Object().Forward(), Axis::forward);
    // Facing either way along z, the element is centred in its cell on x and sits on a grid line
    // on z; a quarter turn swaps the two.
    const bool alongZ = std::abs(angle) < 1 || std::abs(angle - 180) < 1;
    const Vec3 step = roundPrecisionByAxis;
    Vec3 snapped;
    snapped.x = roundPrecisionWithOffset(target.x, step.x, alongZ ? step.x / 2 : 0);
    // The height offset is added after snapping, so it shifts the element without changing the
    // level it snaps to.
    snapped.y = roundPrecisionWithOffset(target.y, step.y, 0) + heightOffset;
    // Half the vertical step, as the element templates are laid out for it.
    snapped.z = roundPrecisionWithOffset(target.z, step.z, alongZ ? 0 : step.y / 2);
    // Must compare before SetPosition stores the new place, or a move would go unnoticed and an
    // overlap result from the old cell would count.
    if (snapped != Object().Position())
        probedSteps = 0;
    Object().SetPosition(snapped);
    if (bindingsOnElement)
        bindingsOnElement->FindingNearBindings();
    return true;
}

void BuildInGameElement::CheckCanSetup()
{
    const bool affordable = IsResEnought(), low = IsNotSoHigh();
    if (ModeController::isBattleRoyale) {
        if (const Ref<BattleRoyale::GainedResources> popup = BattleRoyale::GainedResources::instance) {
            low ? popup->HideMessageHigh() : popup->ShowMessageHigh();
            // LastSlotCost returns by value, so the copy goes to a member: a temporary would not
            // keep one address from frame to frame.
            shownCost = LastSlotCost();
            popup->CostBuilding(shownCost, !affordable);
        }
    }
    SetColorMaterial(Object(), isCanSetup && affordable && low ? canBuild : cannotBuild, tint);
}

// Outside battle royale building is free, and the slot's cost is not read.
bool BuildInGameElement::IsResEnought() const
{
    return !ModeController::isBattleRoyale || BattleRoyaleController::Resource().EnoughRes(LastSlotCost());
}

// The height includes heightOffset, and exactly 180 still passes.
bool BuildInGameElement::IsNotSoHigh() const { return Object().Position().y <= MAX_HEIGHT; }

void BuildInGameElement::SetupElement()
{
    // Stops OnUpdate first, so the element no longer follows the player and is not built a second
    // time.
    SetEnabled(false);
    if (_crossCollider)
        _crossCollider->Destroy();
    SetStartMaterial(Object());
    setuped = true;
    for (const Ref<Collider>& collider : colliders)
        collider->SetTrigger(false);
    if (!colliders.empty())
        colliders.front()->Object().SetLayer(0);
    SoftTasks::Report(SoftTasks::SoftTask::Type::BattleRoyale_Buildings, 1);

    // The object is registered under the number in its name; a name that IdOfName cannot read is
    // registered as 0.
    if (const Ref<SceneObjectInstantiater> objects = SceneObjectInstantiater::Instance())
        objects->AddInSceneObjList(IdOfName(Name()), &Object());
    if (const Ref<BuildInGameController> controller = BuildInGameController::instance)
        controller->SelectElement(Name(), false);

    if (ModeController::isBattleRoyale) {
        BattleRoyaleController::Resource().SpendingRes(LastSlotCost());
        if (const Ref<BattleRoyaleController> match = BattleRoyaleController::instance)
            ++match->myCreatedProps;
        // Starts from nothing, so that the Scale routine at the end grows the element to full
        // size.
        Object().SetLocalScale(Vec3(0));
        if (BattleRoyaleController::BuildTutorialActive()) {
            StoryMessage::Say("1060", tutorialSeconds);
            Preferences::SetInt(BattleRoyaleController::PREFS_BR_TUTOR_BUILD, 1);
            DataTransfer::ExchangeWDb::SendPrefsUserToDB({BattleRoyaleController::PREFS_BR_TUTOR_BUILD});
        }
    }
    Sound::PlayAt(SoundClip::Get(buildSound), Object().Position());
    Run(PropManager::Scale(&Object(), 1, growSeconds));
}

void BuildInGameElement::OnDestroy() { BuildElement::OnDestroy(); }
