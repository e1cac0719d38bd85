/*
 * Keeps a weapon's parameters, fills in those that depend on its upgrade level, and attaches the
 * behaviour that suits its gun type. InitWeaponLogic does the attaching once; later calls only
 * reload the parameters and let the behaviour take them up. The local player's weapon also reloads
 * them on his death and on the "Replay" and "Finish" broadcasts. Two helper components serve the
 * model: one collects flares, fire points and the scoped pose, the other holds a part in the left
 * hand.
 */
#include "game/combat/weapons/weapon_controller.h"

#include "game/character/player_manager_2.h"
#include "game/combat/weapons/ammo.h"
#include "game/combat/weapons/weapon_common.h"
#include "game/combat/weapons/weapon_grenade.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"

// The values that LoadParamsByUpgrade fills, such as Damage and FireRate, are left out. The keys
// repeat the members' spelling, so data stored under a key is lost to the field if only the key is
// corrected.
void WeaponController::Describe(Fields& fields)
{
    fields.Add("CharacterAnimation", CharacterAnimation);
    fields.Add("ShootSpeed", ShootSpeed);
    fields.Add("ReloadSpeed", ReloadSpeed);
    fields.Add("NumberShots", NumberShots);
    fields.Add("ShootSound", ShootSound);
    fields.Add("ReloadSound", ReloadSound);
    fields.Add("PreviewPos", PreviewPos);
    fields.Add("PreviewRot", PreviewRot);
    fields.Add("PreviewScale", PreviewScale);
    fields.Add("CurrentGunType", CurrentGunType);
    fields.Add("CurrentHand", CurrentHand);
    fields.Add("CurrnetRandomMode", CurrnetRandomMode);
    fields.Add("HoleName", HoleName);
    fields.Add("ParticesName", ParticesName);
    fields.Add("WhizzbangPath", WhizzbangPath);
    fields.Add("TimeToDamage", TimeToDamage);
    fields.Add("AreaDamage", AreaDamage);
    fields.Add("RadiusDamage", RadiusDamage);
    fields.Add("TimeToSpawnWhizzbang", TimeToSpawnWhizzbang);
    fields.Add("IsScopeAvailable", IsScopeAvailable);
    fields.Add("IsSniperScope", IsSniperScope);
    fields.Add("NeedAmmoDisplay", NeedAmmoDisplay);
    fields.Add("ScopeFactor", ScopeFactor);
    fields.Add("separateWeaponCameraFov", separateWeaponCameraFov);
    fields.Add("weaponCameraFov", weaponCameraFov);
    fields.Add("WeaponPosInScope", WeaponPosInScope);
    fields.Add("WeaponRotInScope", WeaponRotInScope);
}

std::string WeaponController::WeaponName() const
{
    constexpr std::string_view clone = "(Clone)";
    std::string name = Name();
    // Searches again after each removal, so "Weapon_12(Clone)(Clone)" becomes "Weapon_12". The
    // result serves as a key, and a leftover suffix would make the lookup miss.
    for (std::size_t at; (at = name.find(clone)) != std::string::npos;)
        name.erase(at, clone.size());
    return name;
}

void WeaponController::LoadParamsByUpgrade(int level)
{
    std::string record = WeaponName();
    // This one weapon has a separate record for battle royale; the others use the same record in
    // every mode.
    if (ModeController::isBattleRoyale && record == "Weapon_260")
        record = "BR_Weapon_260";
    const auto read = [&](std::string_view field) { return PropManager::GDEGetProperty(record, field, level); };
    // The distance is read without a level, so upgrades do not change it.
    AttackDistance = PropManager::GDEGetFloat(record, "Distance");
    SpreadFactor = read("Spread");
    SpreadFactorInScope = read("SpreadInScope");
    FireRate = read("Rapid");
    Damage = read("Damage");
    // Fractions are cut off, so 30.9 gives 30 rounds. An AmmoMax of -1 passes through unchanged
    // and still equals unlimitedAmmo.
    ClipSize = TruncateToInt(read("AmmoClip"));
    AmmoMax = TruncateToInt(read("AmmoMax"));
}

void WeaponController::InitWeaponLogic(Ref<Animator> characterAnimator, Ref<PlayerManager_2> player)
{
    MyWeaponLogic = Get<Weapon>();
    // A second call stops here, which keeps the event subscriptions and the start ammunition from
    // being given twice.
    if (MyWeaponLogic)
        return ReloadAllParams();

    MyWeaponLogic = AddLogic();
    MyWeaponLogic->Init(characterAnimator, this, player);
    if (!MyWeaponLogic->IsMine())
        return;
    Events::onMyPlayerDeath.Subscribe(this, &WeaponController::ReloadAllParams);
    Events::broadcastString.Subscribe(this, &WeaponController::CatchString);
    if (!ModeController::isBattleRoyale)
        Ammo::AddHalfAmmo(WeaponName());
}

// Bow and Impulse share WeaponGrenade with the grenade and the rocket launcher, but only the
// latter two lose automatic aiming and firing. Gun and Shotgun fall to the default, where
// WeaponCommon::Shoot tells them apart.
Ref<Weapon> WeaponController::AddLogic()
{
    switch (CurrentGunType) {
    case GunType::Melee: return Object().Add<WeaponMelee>();
    case GunType::Flamethrower: return Object().Add<WeaponFlameThrower>();
    case GunType::Beam: return Object().Add<WeaponRay>();
    case GunType::Bow:
    case GunType::Impulse: return Object().Add<WeaponGrenade>();
    case GunType::Grenade:
    case GunType::RocketLauncher: {
        const Ref<Weapon> launcher = Object().Add<WeaponGrenade>();
        launcher->autoAim = launcher->autoFire = false;
        return launcher;
    }
    default: return Object().Add<WeaponCommon>();
    }
}

void WeaponController::ReloadAllParams()
{
    LoadParamsByUpgrade(PropManager::GetBlockModification(WeaponName()));
    // Comes after the load, so that the behaviour starts again from the new values. MyWeaponLogic
    // must be set by then.
    MyWeaponLogic->ReInit();
}

void WeaponController::CatchString(const std::string& command)
{
    // The broadcast carries other strings too, which must not refill ammunition.
    if (command != "Replay" && command != "Finish")
        return;
    ReloadAllParams();
    Ammo::AddHalfAmmo(WeaponName());
}

void WeaponParamsHelper::Describe(Fields& fields)
{
    fields.Add("flares", flares);
    fields.Add("firePoints", firePoints);
    fields.Action("FindFlares", &WeaponParamsHelper::FindFlares);
    fields.Action("CopyParams", &WeaponParamsHelper::CopyParams);
    fields.Action("PasteParams", &WeaponParamsHelper::PasteParams);
}

namespace {

void HideFlares(const SceneObject& below)
{
    for (const Ref<SceneObject>& child : below.Children()) {
        // Any name that contains "Flare" counts, at any depth, and the search goes on below a
        // child it has just hidden.
        if (child->Name().find("Flare") != std::string::npos)
            child->SetActive(false);
        HideFlares(*child);
    }
}

} // namespace

void WeaponParamsHelper::FindFlares()
{
    HideFlares(Object());
    // Emptied first, so that running the tool again does not list the same objects twice.
    flares.clear();
    firePoints.clear();
    const auto addBarrel = [this](const std::string& suffix) {
        const Ref<SceneObject> flare = Object().FindDescendant("Flare" + suffix);
        const Ref<SceneObject> point = Object().FindDescendant("FirePoint" + suffix);
        if (flare)
            flares.push_back(flare);
        if (point)
            firePoints.push_back(point);
        // Either object is enough for the barrel to count.
        return flare || point;
    };
    addBarrel("");
    // Numbering must start at 0 and have no gaps: with "Flare0", "Flare1" and "Flare3" and no fire
    // points, the search ends at 2 and leaves "Flare3" out.
    for (int barrel = 0; addBarrel(ToText(barrel));)
        ++barrel;
}

void WeaponParamsHelper::CopyParams()
{
    const Vec3 angles = Object().LocalEuler();
    PreviewPos = Object().LocalPosition();
    // Turns angles into the range around zero, so 350 degrees is stored as -10.
    PreviewRot = {DeltaAngle(0, angles.x), DeltaAngle(0, angles.y), DeltaAngle(0, angles.z)};
    // Only x is kept, which describes the model fully if its scale is the same on all axes.
    PreviewScale = Object().LocalScale().x;
    Log::Info("Weapon transform params copied!");
}

// Needs CopyParams first, or the pose written is whatever the preview fields hold, zero by
// default. The scale is not passed on.
void WeaponParamsHelper::PasteParams()
{
    Get<WeaponController>()->WeaponPosInScope = PreviewPos;
    Get<WeaponController>()->WeaponRotInScope = PreviewRot;
    Log::Info("Weapon transform params pasted to scope params");
}

void LeftHandWeapon::OnStart()
{
    if (!LeftWeaponPoint)
        LeftWeaponPoint = Object().Root()->FindDescendant("Weapon_Point_Left");
}

// Runs late in the frame, once the animation has moved the hand; any earlier, the part would trail
// behind it. While the point is missing or inactive, the part stays where it is.
void LeftHandWeapon::OnLateUpdate()
{
    if (!LeftWeaponPoint || !LeftWeaponPoint->IsActive())
        return;
    Object().SetPosition(LeftWeaponPoint->Position());
    Object().SetRotation(LeftWeaponPoint->Rotation());
}
