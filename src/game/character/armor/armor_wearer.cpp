/*
 * Hangs the models of armour pieces on the bones of a character. One table ties each bone to a
 * slot and a name suffix, and `bones[i]` always belongs to `mounts[i]`. `PrepareArmorTransforms`
 * has to fill the bones before anything can be attached; after that `WearArmor` only adds parts
 * and `ClearArmor` removes them, so a change of set needs both.
 */
#include "game/character/armor/armor_wearer.h"

#include "game/character/armor/armor_controller.h"
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/util/extenders.h"
#include "game/core/util/scene_helpers.h"

#include <algorithm>

namespace {

struct Mount {
    const char* bone;
    ArmorSlot slot;
    const char* suffix;
};

// A piece for the arms or legs consists of four parts, one for each of its rows. `FindBones` takes
// an array of exactly this size, so a new row also needs room in `bones`.
constexpr Mount mounts[] = {
    {"ARMOR_HEAD", ArmorSlot::Head, "_head"},
    {"ARMOR_BODY", ArmorSlot::Body, "_body"},
    {"ARMOR_HAND_L", ArmorSlot::Arms, "_hand_l"},
    {"ARMOR_HAND_L2", ArmorSlot::Arms, "_hand_l2"},
    {"ARMOR_HAND_R", ArmorSlot::Arms, "_hand_r"},
    {"ARMOR_HAND_R2", ArmorSlot::Arms, "_hand_r2"},
    {"ARMOR_LEG_L", ArmorSlot::Legs, "_leg_l"},
    {"ARMOR_LEG_L2", ArmorSlot::Legs, "_leg_l2"},
    {"ARMOR_LEG_R", ArmorSlot::Legs, "_leg_r"},
    {"ARMOR_LEG_R2", ArmorSlot::Legs, "_leg_r2"},
};

/// The name may come from a peer, so only the parts of pieces in the catalogue are looked up.
bool IsKnownPiece(const std::string& setName, ArmorSlot slot)
{
    const auto isIt = [&](const std::shared_ptr<ArmorItem>& piece) {
        return piece->slot == slot && piece->setName == setName;
    };
    // The first test covers the ordinary pieces and the second the royale's, whichever mode is
    // running.
    return ArmorData::GetArmorDataItem(setName, slot)
        || std::ranges::any_of(ArmorSystem::ArmorController::BRArmor(), isIt);
}

/// Depth first, looking at each object's own children; of two bones of one name the one found later wins.
void FindBones(const SceneObject& parent, std::array<Ref<SceneObject>, std::size(mounts)>& bones)
{
    for (const Ref<SceneObject>& child : parent.Children()) {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            if (child->Name() == mounts[i].bone)
                bones[i] = child;
        }
    }
    for (const Ref<SceneObject>& child : parent.Children())
        FindBones(*child, bones);
}

} // namespace

void ArmorWearer::PrepareArmorTransforms()
{
    // Emptied first, so a bone that is no longer found does not keep its old object.
    bones = {};
    FindBones(Object(), bones);
}

void ArmorWearer::WearArmor(const ArmorSet& set)
{
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const std::string setName = set.GetSetNameInSlot(mounts[i].slot);
        // Set "Scout" in the head slot loads "Scout_head"; in the arms slot it loads
        // "Scout_hand_l" and three more.
        if (IsKnownPiece(setName, mounts[i].slot))
            LoadPart(setName + mounts[i].suffix, bones[i]);
    }
}

void ArmorWearer::LoadPart(const std::string& partName, Ref<SceneObject> bone)
{
    if (!bone)
        return;
    // A part that cannot be loaded is left out, and the others are still attached.
    if (const auto part = AssetBundles::AssetBundlesLoader::LoadPrefabFromBundle("armorprefabs", partName)) {
        const Ref<SceneObject> copy = Instantiate(part, bone);
        TransformExtender::SetParentAndResetCoords(copy, bone);
        copy->SetLayer(bone->Layer());
    }
}

void ArmorWearer::ClearArmor()
{
    // Destroys every child of a bone, not just the parts from `LoadPart`, so nothing lasting may
    // hang there. The bones remain for the next `WearArmor`.
    for (const Ref<SceneObject>& bone : bones) {
        if (bone)
            PropManager::DestroyAllChildren(bone);
    }
}
