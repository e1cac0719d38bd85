/*
 * Decides which suit and skin a character wears, builds the suit's model and hands it to
 * PlayerManager_2. The owner's client reads the stored choice, publishes it as player properties
 * and then calls ChangeSkinRemote, on which the other clients read those properties back. Both
 * paths fill suitID, isSupportSkins and materialPlayer, and ApplySkin needs them filled before it
 * runs. A separate finder fills the references of the player and the suit by searching the object
 * tree by name.
 */
#include "game/character/player/player_init.h"

#include "game/character/armor/armor_on_player.h"
#include "game/character/damage/dead_controller.h"
#include "game/character/player/player_suit.h"
#include "game/character/player_manager_2.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/scene_helpers.h"
#include "game/core/util/texture_helpers.h"
#include "game/match/photon_keys.h"
#include "game/player_data/items/user_suits.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/physics/body.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"

namespace {

constexpr char suitProperty[] = "Suits";
constexpr char defaultSkin[] = "skin1";
// A longer text is taken for a painted picture, a shorter one for the name of a skin.
constexpr std::size_t longestSkinName = 20;

} // namespace

std::string LocalSkinText()
{
    // A nonzero value is the number of the painted skin: 2 reads the key "CustomSkin2". Zero means
    // a named skin.
    const int painted = Preferences::GetInt("CustomSkinApply");
    return painted != 0 ? Preferences::GetString(fmt::format("CustomSkin{}", painted))
                        : Preferences::GetString("Skin", defaultSkin);
}

std::shared_ptr<Material> SkinMaterial(std::string_view skinText)
{
    if (skinText.size() > longestSkinName)
        return PropManager::ConverStringToMaterial(skinText);
    // Looks among the known materials before loading anything, so an unknown name ends at the
    // default skin instead of being loaded.
    const std::shared_ptr<Material> known = Material::Find(fmt::format("Skins/{}", skinText));
    return known ? known : Material::Load(fmt::format("Skins/{}", defaultSkin));
}

void PlayerInit::Describe(Fields& fields) { fields.Add("suitHolder", suitHolder); }

void PlayerInit::DescribeCalls(RemoteCalls& calls)
{
    // Accepted only from the owner, so no other client can trigger a change of this character's
    // look.
    calls.Add("ChangeSkinRemote", &PlayerInit::ChangeSkinRemote, From::Owner);
}

void PlayerInit::OnCreate()
{
    myPM = Get<PlayerManager_2>();
    if (IsMine()) {
        Events::broadcastString.Subscribe(this, &PlayerInit::CatchEvent);
        UpdateMineSuitData();
    } else {
        // The owner's client moves this character, so a local controller and motor must not move
        // it as well.
        myPM->controller->SetEnabled(false);
        myPM->motor->SetEnabled(false);
        ReadOwnersLook();
    }
    // Needs the suit and material that either branch above has just worked out.
    ApplySkin();
}

void PlayerInit::UpdateMineSuitData()
{
    const int equipped = UserSuits::Instance().CurrentSuit;
    // An equipped suit without an object falls back to suit 0, because ApplySkin instantiates
    // whatever suitID names.
    suitID = UserSuits::GetSuitObject(equipped) ? equipped : 0;
    isSupportSkins = UserSuits::IsSupportSkins(suitID);
    if (isSupportSkins)
        GetPlayerSkin();
    if (!ModeController::isOnline)
        return;
    // The properties are set before the call, since the receivers read them when it arrives.
    PropManager::SetPlayerInt(View()->Owner(), suitProperty, suitID);
    Call("ChangeSkinRemote", To::Others);
}

void PlayerInit::GetPlayerSkin()
{
    const std::string skin = LocalSkinText();
    materialPlayer = SkinMaterial(skin);
    // The text is shared, not the material; each client builds its own material from it with
    // SkinMaterial.
    if (ModeController::isOnline)
        PropManager::SetPlayerString(View()->Owner(), PhotonKeys::PLAYER_SKIN, skin);
}

void PlayerInit::ReadOwnersLook()
{
    const int wanted = PropManager::GetPlayerInt(View()->Owner(), suitProperty);
    // The number comes from another client, so an unknown one becomes suit 0 here too.
    suitID = UserSuits::GetSuitObject(wanted) ? wanted : 0;
    isSupportSkins = UserSuits::IsSupportSkins(suitID);
    if (isSupportSkins)
        GetSkinNotMine();
}

void PlayerInit::GetSkinNotMine()
{
    // An owner who has not published a skin is shown in the default one.
    skinString = PropManager::GetPlayerString(View()->Owner(), PhotonKeys::PLAYER_SKIN).value_or(defaultSkin);
    materialPlayer = SkinMaterial(skinString);
}

void PlayerInit::SetMaterialResources(std::string_view skin) { materialPlayer = SkinMaterial(skin); }

void PlayerInit::ApplySkin()
{
    const Ref<PlayerSuit> old = myPM->playerSuit;
    // The model is rebuilt only for a different suit. A change of skin alone keeps the model and
    // just replaces the material.
    if (!old || old->suitId != suitID) {
        const Ref<PlayerSuit> suit = Instantiate(UserSuits::GetSuitObject(suitID), suitHolder)->Get<PlayerSuit>();
        suit->suitId = suitID;
        // The player takes the new suit before the old one is destroyed, so playerSuit is not left
        // pointing at a destroyed object.
        myPM->TakeSuit(suit);
        if (old)
            old->Object().DestroyNow();
    }
    // A suit that does not support skins keeps the material it came with.
    if (isSupportSkins)
        myPM->playerSuit->SetSkin(materialPlayer);
}

void PlayerInit::ChangeSkinRemote()
{
    ReadOwnersLook();
    Log::Info("{} wears suit {}", Name(), suitID);
    ApplySkin();
}

void PlayerInit::CatchEvent(const std::string& mess)
{
    if (mess == "Finish") {
        myPM->Finish();
        // Otherwise the pending switch to the killer's view could still come after the match has
        // ended.
        myPM->StopDeathTimer();
    } else if (mess == "Replay") {
        // The suit is settled before Rebirth, which works on the animator and ragdoll of the
        // current suit.
        UpdateMineSuitData();
        ApplySkin();
        myPM->Rebirth(false);
    }
}

void PlayerSuit::Describe(Fields& fields)
{
    fields.Add("suitId", suitId);
    fields.Add("wpn_right", wpn_right);
    fields.Add("rotator_head", rotator_head);
    fields.Add("rotator_hand_r_fps", rotator_hand_r_fps);
    fields.Add("rotator_hand_l_fps", rotator_hand_l_fps);
    fields.Add("rotator_hand_r_tps", rotator_hand_r_tps);
    fields.Add("rotator_hand_l_tps", rotator_hand_l_tps);
    fields.Add("rotator_body", rotator_body);
    fields.Add("player_Root", player_Root);
    fields.Add("animator", animator);
    fields.Add("myArmor", myArmor);
    fields.Add("Standart_Mesh", Standart_Mesh);
    fields.Add("renderers", renderers);
    fields.Add("ragdollsColliders", ragdollsColliders);
}

void PlayerSuit::SetSkin(const std::shared_ptr<Material>& skin) const
{
    for (const Ref<Renderer>& renderer : renderers)
        renderer->material = skin;
}

void PlayerManagerRefsFinder::Describe(Fields& fields)
{
    fields.Action("FindRefs", &PlayerManagerRefsFinder::FindRefs);
}

void PlayerManagerRefsFinder::FindRefs()
{
    Ref<PlayerSuit> suit;
    if (const Ref<PlayerManager_2> player = Get<PlayerManager_2>()) {
        player->container = PropManager::FindTransform(&Object(), "Weapons");
        player->cam_fps = PropManager::FindTransform(&Object(), "Camera_fps")->Get<Camera>();
        // Relies on the order of children: the third-person camera is the first one found under
        // the second child.
        player->cam_tps = Object().Child(1)->GetInChildren<Camera>(Inactive::Include);
        player->doFController = Object().GetInChildren<DoFController>(Inactive::Include);
        player->playerShield = Object().FindChild("PlayerShield");
        player->motor = Get<CharacterMotor>();
        player->controller = Get<CharacterController>();
        suit = player->playerSuit;
    }
    // The player's own suit is preferred; without a player or a suit on it, a suit on this same
    // object is used. With neither, nothing is filled in.
    if (suit || (suit = Get<PlayerSuit>()))
        SetPlayerSuit(suit);
}

void PlayerManagerRefsFinder::SetPlayerSuit(Ref<PlayerSuit> suit)
{
    // The search starts at this object, not at the suit, and runs over its whole tree.
    const auto find = [this](std::string_view name) { return PropManager::FindTransform(&Object(), name); };
    suit->wpn_right = find("Weapon_Point_Right");
    suit->rotator_head = find("Head_Rotate");
    suit->rotator_hand_r_fps = find("Arms_Point_Rotate_Fps_Right");
    suit->rotator_hand_l_fps = find("Arms_Point_Rotate_Fps_Left");
    suit->rotator_hand_r_tps = find("Arms_Point_Rotate_Right");
    suit->rotator_hand_l_tps = find("Arms_Point_Rotate_Left");
    suit->rotator_body = find("Body_Rotate");
    suit->player_Root = find("Player_Root");

    const SceneObject& model = suit->Object();
    suit->myArmor = model.Get<ArmorOnPlayer>();
    suit->animator = model.Get<Animator>();
    const Ref<MeshRenderer> mesh = model.GetInChildren<MeshRenderer>(Inactive::Include);
    suit->Standart_Mesh = mesh ? &mesh->Object() : nullptr;
    // Cleared so that running the action again does not list the same colliders twice.
    suit->ragdollsColliders.clear();
    // One collider per body, in the order found. The order matters because Fall pushes the first
    // one, and each collider is expected to share its object with a body.
    for (const Ref<Body>& body : model.GetAllInChildren<Body>(Inactive::Include))
        suit->ragdollsColliders.push_back(body->Object().GetInChildren<Collider>(Inactive::Include));
}
