#pragma once

#include "game/core/start/game_step.h"
#include "platform/scene/component.h"

#include <map>

class FilledWidget;
class Label;
class Tween;
class WebRequest;

// Downloading content bundles. The game ships with all its content, so its start does not take this road.
//
// A bundle is an XML document: `<Bundle>` with the children `<templates>` and `<pictures>`, whose text is a
// `<Group>` document of that kind of content.

namespace AssetBundles::AssetBundlesLoader {

inline constexpr std::string_view AssetBundlesVersionsChache = "ABVerChache";

extern Event<> OnAssetDownload;
/// The state of this run's downloads, which goes with the world.
bool& IsDownloadStarted();
float& TotalDownloadSize(); ///< Megabytes.
bool& NeedsRepeat(); ///< A download failed.

std::string url();
std::vector<std::string> assetBundleNames();
/// One for each name; 0 where the configuration gives none.
std::vector<std::uint32_t> assetBundleVersions();

/// What an asset of a downloaded bundle is called among the game's content.
std::string DownloadedName(std::string_view bundleName, std::string_view assetName);

/// Measures the bundles that are new or outdated, and asks the player when that is more than half a megabyte.
Routine AskForDownload();
Routine CheckFileDownloadSize(std::string bundleName);
void StartDownload();
Routine DownloadAssetBundle(std::string url, std::string bundleName, std::uint32_t bundleVersion);
/// Takes up those of the bundles that an earlier run left in the cache.
void CheckLoadedBundles(const std::vector<std::string>& bundleNames);
void WriteBundleVersion(std::string_view bundleName, std::uint32_t bundleVersion);
void AssetDownload();

} // namespace AssetBundles::AssetBundlesLoader

namespace AssetBundles {

class AssetBundlesStep final : public GameStartStep::GameStep {
public:
    explicit AssetBundlesStep(std::string locKey);

    std::string ToString() const override { return "AssetBundlesStep"; }
    void ProcessStep() override;
    void ResetState() override;

private:
    void OnConfigLoaded();
    void OnAssetDownLoad();
};

} // namespace AssetBundles

namespace AssetBundleLoadNotifier {

/// Megabytes downloaded, and whole megabytes in all.
extern Event<float, float> downloadProgress;

bool IsLoadingNow();
void AddDownload(const std::string& taskName, float size, std::shared_ptr<WebRequest> downloadRequest);
void UpdateProgress();

} // namespace AssetBundleLoadNotifier

/// A bar that slides in while bundles download.
class AssetBundlesWidget final : public Component {
public:
    static constexpr std::string_view BundleTemplate = "{0}/{1} MB";

    void Describe(Fields& fields) override;
    void OnStart() override;
    void DownloadProgress(float download, float totalDownload);

private:
    Ref<FilledWidget> progressSprite;
    Ref<Label> progressLabel;
    Ref<Tween> anim; ///< Shows the widget going forwards, and hides it going back.
    bool isShown = false;
};

class AssetBundlesError final : public Component {
public:
    static void ShowError(std::string error, Callback<> onButtonAction);

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnButtonClick();

private:
    Ref<Label> text;
};
