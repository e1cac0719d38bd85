/*
 * Finds templates and pictures under the names they may have in the game's content, and puts
 * copies of weapon templates into the scene. SpawnWeaponPrefab asks LoadPrefabFromBundle for a
 * template, which looks in the AssetPool first and fills it on a miss. Pictures go through the
 * same search of names but bypass the pool. The pool's map has static storage, so its entries are
 * not tied to one world.
 */
#include "game/core/assets/asset_bundles_loader.h"

#include "game/core/assets/bundle_download.h"
#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "platform/base/numbers.h"
#include "platform/render/content/picture.h"
#include "platform/render/renderer.h"

namespace AssetBundles::AssetBundlesLoader {
namespace {

template <class Load>
auto LoadFromBundle(std::string_view bundleName, std::string_view assetName, Load load)
{
    // For bundle "armoricons" and asset "helm" the names tried are "downloaded/armoricons/helm",
    // "helm" and "armoricons/helm". The downloaded name comes first so that it wins over shipped
    // content.
    for (const std::string& name : {DownloadedName(bundleName, assetName), std::string(assetName)}) {
        if (const auto asset = load(name))
            return asset;
    }
    return load(fmt::format("{}/{}", bundleName, assetName));
}

} // namespace

Ref<SceneObject> LoadPrefabFromBundle(std::string_view bundleName, std::string_view assetName)
{
    using AssetPool = BlocksContainer::AssetPool;
    // A template that is not found is not stored, so GetAsset below returns null and the next call
    // searches again.
    if (!AssetPool::Contain(bundleName, assetName))
        AssetPool::AddIfNotContain(bundleName, assetName, LoadFromBundle(bundleName, assetName, LoadTemplate));
    return AssetPool::GetAsset(bundleName, assetName);
}

std::shared_ptr<Texture> LoadTextureFromBundle(std::string_view bundleName, std::string_view assetName)
{
    return LoadFromBundle(bundleName, assetName, FindPicture);
}

} // namespace AssetBundles::AssetBundlesLoader

namespace {

std::map<std::string, PropManager::NamedObjects, std::less<>> poolObjects;

} // namespace

bool BlocksContainer::AssetPool::Contain(std::string_view bundleName, std::string_view assetName)
{
    // An entry whose Ref is null counts as absent, so AddIfNotContain may fill it again.
    return !!GetAsset(bundleName, assetName);
}

Ref<SceneObject> BlocksContainer::AssetPool::GetAsset(std::string_view bundleName, std::string_view assetName)
{
    const auto bundle = poolObjects.find(bundleName);
    if (bundle == poolObjects.end())
        return {};
    const auto asset = bundle->second.find(assetName);
    return asset == bundle->second.end() ? nullptr : asset->second;
}

void BlocksContainer::AssetPool::AddIfNotContain(
    std::string_view bundleName, std::string_view assetName, Ref<SceneObject> asset)
{
    if (asset && !Contain(bundleName, assetName))
        poolObjects[std::string(bundleName)][std::string(assetName)] = asset;
}

Ref<SceneObject> WeaponPrefabsLoader::SpawnWeaponPrefab(std::string_view nameOf, Ref<SceneObject> where, bool isMine)
{
    using namespace AssetBundles::AssetBundlesLoader;
    if (nameOf.empty())
        return {};
    const Ref<SceneObject> original = LoadPrefabFromBundle(WeaponAsset, nameOf);
    if (!original) {
        Log::Error("WeaponPrefabsLoader Error Can't find Weapon {} isMine: {}", nameOf, ToText(isMine));
        return {};
    }

    return Instantiate(original, where, [&](SceneObject& copy) {
        copy.SetName(std::string(nameOf));
        copy.SetLocalPosition({});
        copy.SetLocalRotation({});
        // Inactive children are included, or parts switched on later would still receive shadows.
        for (const Ref<Renderer>& renderer : copy.GetAllInChildren<Renderer>(Inactive::Include))
            renderer->receiveShadows = false;
        if (!isMine || !ModeController::isOnline)
            PropManager::SetLayerRecursively(&copy, 0);
    });
}
