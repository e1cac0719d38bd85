#pragma once

#include "game/combat/effects/blocks_container.h"
#include "platform/scene/ref.h"

#include <memory>
#include <string_view>

class SceneObject;
class Texture;

/// Templates and pictures by bundle and asset name. Each is taken from a downloaded bundle that has it, else from the
/// game's content as "ASSET", else as "BUNDLE/ASSET". Names may come from peers: an unknown one gives nothing.
namespace AssetBundles::AssetBundlesLoader {

inline constexpr std::string_view WeaponAsset = "weaponprefabs";
inline constexpr std::string_view ArmorAsset = "armorprefabs";

// The game ships with all its content, so nothing has to wait for a download.
inline constexpr bool IsGarageAssetsLoaded = true;
inline constexpr bool IsRoyaleAssetsLoaded = true;
inline constexpr bool IsMapsAssetsLoaded = true;
inline constexpr bool IsNeededBundleLoad = true;

Ref<SceneObject> LoadPrefabFromBundle(std::string_view bundleName, std::string_view assetName);
/// The picture bundles are "weaponicons", "armoricons", "buildelicons", "bricons" and "stickers".
std::shared_ptr<Texture> LoadTextureFromBundle(std::string_view bundleName, std::string_view assetName);

} // namespace AssetBundles::AssetBundlesLoader

/// The templates that were loaded by bundle, so that each is looked for once.
struct BlocksContainer::AssetPool {
    static bool Contain(std::string_view bundleName, std::string_view assetName);
    static Ref<SceneObject> GetAsset(std::string_view bundleName, std::string_view assetName);
    static void AddIfNotContain(std::string_view bundleName, std::string_view assetName, Ref<SceneObject> asset);
};

namespace WeaponPrefabsLoader {

/// A copy of the weapon's template, named after it, under `where`. All of it is on the default layer, except for the
/// local player's weapon online. Absent for an empty name and, with an error in the log, for an unknown one.
Ref<SceneObject> SpawnWeaponPrefab(std::string_view nameOf, Ref<SceneObject> where, bool isMine);

} // namespace WeaponPrefabsLoader
