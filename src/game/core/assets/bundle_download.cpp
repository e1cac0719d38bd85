/*
 * Works out which content bundles are new or outdated, fetches and mounts them, and shows progress
 * and errors on screen. After the configuration is loaded, AssetBundlesStep runs AskForDownload,
 * which sums the sizes and reaches StartDownload at once or through the player's answer.
 * DownloadAssetBundle mounts a fetched bundle, then caches it and its version, while
 * CheckLoadedBundles mounts cached ones without the network. Both raise OnAssetDownload, on which
 * a waiting step succeeds. The Bundles system holds the mounting state per world, but the progress
 * notifier and the error window keep theirs in namespace variables.
 */
#include "game/core/assets/bundle_download.h"

#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/assets/cache_system.h"
#include "game/core/config/config_readers.h"
#include "game/core/debug_gv.h"
#include "game/core/events.h"
#include "game/core/time/date_manager.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/scene_helpers.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/ui/messages/question_panel.h"
#include "platform/base/json.h"
#include "platform/base/resources.h"
#include "platform/scene/world.h"
#include "platform/storage/texts.h"
#include "platform/web/http.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tween.h"

#include <algorithm>
#include <set>

namespace {

template <class... Values>
void Trace(std::string_view pattern, const Values&... values)
{
    DebugGV::Log(DebugGV::Type::ASSET_BUNDLES, FormatText(pattern, values...));
}

} // namespace

namespace AssetBundles::AssetBundlesLoader {

Event<> OnAssetDownload;

namespace {

// The limit itself is included: a total of exactly 0.5 goes ahead without a question, 0.51 asks.
constexpr float unaskedMegabytes = 0.5f;
constexpr std::string_view bundleExtension = "bundle";

/// What this run has mounted and still needs. They go with the world: a new run mounts its cached bundles again.
struct Bundles final : System {
    // Starts as true, so ProcessStep succeeds at once unless the flag has been cleared through
    // IsDownloadStarted().
    bool isDownloadStarted = true;
    float totalDownloadSize = 0; ///< Megabytes.
    bool needRepeate = false;
    std::set<std::string> _downloadedAssetBundles; ///< By name; their assets are in the content.
    std::map<std::string, std::uint32_t> _requiredAssetBundles; ///< Sizes in bytes.
};

std::set<std::string>& Mounted() { return World::Use<Bundles>()._downloadedAssetBundles; }
std::map<std::string, std::uint32_t>& Required() { return World::Use<Bundles>()._requiredAssetBundles; }

std::uint32_t UnsignedOrZero(std::string_view text)
{
    // Clamping comes before the cast, which would otherwise wrap: "-1" gives 0, not 4294967295.
    // Text that is not a number also gives 0.
    return static_cast<std::uint32_t>(Clamp(TryParseLong(text).value_or(0), 0, UINT32_MAX));
}

std::string CachedVersionsText() { return CacheSystem::LoadStringFromCache(AssetBundlesVersionsChache).value_or(""); }

Json CachedVersions() { return Json::ParseOrNull(CachedVersionsText()); }

/// Adds the bundle's assets to the game's content. False when the document is not a bundle.
bool Mount(const std::string& bundleName, std::string_view document)
{
    try {
        const XmlElement bundle = XmlElement::Parse(document, bundleName);
        for (const char* kind : {"templates", "pictures"}) {
            // Either group may be absent, and a bundle without both still counts as mounted.
            if (const XmlElement* group = bundle.Child(kind))
                Resources::Define(kind, DownloadedName(bundleName, "all"), group->text);
        }
    } catch (const ContentError& fault) {
        Log::Warning(fault.what());
        return false;
    }
    // Reached only when nothing above threw, so a refused bundle stays unmounted and can be tried
    // again.
    Mounted().insert(bundleName);
    return true;
}

void AskPlayer()
{
    // Declining leaves the game, so there is no way to play on without the download from this
    // question.
    const auto decline = [] {
        AnalyticsManager::Event("BundleClose");
        World::Current().RequestQuit();
    };
    QuestionPanel::Show(Texts::Format("AskForDownload", Round(TotalDownloadSize(), 2)), {}, {}, {},
        {Tracked::Process(), StartDownload}, {Tracked::Process(), decline});
}

void Downloading() { AssetDownload(); }

} // namespace

// These accessors return references into the current world's Bundles, so callers can write through
// them but must not keep them beyond that world.
bool& IsDownloadStarted() { return World::Use<Bundles>().isDownloadStarted; }
float& TotalDownloadSize() { return World::Use<Bundles>().totalDownloadSize; }
bool& NeedsRepeat() { return World::Use<Bundles>().needRepeate; }

std::string url() { return PropManager::GetConfigurationStringByPlatform("AssetBundlesURL"); }

std::vector<std::string> assetBundleNames()
{
    return SplitNonEmpty(PropManager::GetConfigurationStringByPlatform("AssetBundlesNames"), ',');
}

std::vector<std::uint32_t> assetBundleVersions()
{
    std::vector<std::uint32_t> versions;
    // Split keeps empty entries, so each version stays at its place in the list: "3,,7" gives 3,
    // 0, 7.
    for (const std::string& text : Split(PropManager::GetConfigurationStringByPlatform("AssetBundlesVersion"), ','))
        versions.push_back(UnsignedOrZero(text));
    // Makes the list as long as the names, which lets AskForDownload index both with one counter.
    // Three names with "3" give 3, 0, 0, and surplus versions are cut.
    versions.resize(assetBundleNames().size());
    return versions;
}

std::string DownloadedName(std::string_view bundleName, std::string_view assetName)
{
    return fmt::format("downloaded/{}/{}", bundleName, assetName);
}

Routine AskForDownload()
{
    const bool cached = CacheSystem::StringExistInCache(AssetBundlesVersionsChache);
    const std::string heldText = CachedVersionsText();
    const Json held = Json::ParseOrNull(heldText);
    Trace("AssetBundlesLoader   AskForDownload \n StringExistInCache:{0} \n", cached);
    if (cached)
        Trace("AssetBundlesLoader   AskForDownload \n versionCache:{0}", heldText);

    const std::vector<std::string> names = assetBundleNames();
    const std::vector<std::uint32_t> versions = assetBundleVersions();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With version 2 cached, a configured 3 is measured, while 2 or 1 is not. Each measurement
        // is awaited in turn, so the total is complete when it is compared below.
        if (!held.Has(names[i]) || held[names[i]].AsLong() < versions[i])
            co_await CheckFileDownloadSize(names[i]);
    }

    Trace("AssetBundlesLoader total:{0}", TotalDownloadSize());
    // When nothing is outdated the total has had nothing added, and a total of 0 takes this branch
    // too.
    if (TotalDownloadSize() <= unaskedMegabytes)
        StartDownload();
    else
        AskPlayer();
}

// The name is taken by value because the routine suspends, and a reference could outlive the
// caller's string.
Routine CheckFileDownloadSize(std::string bundleName)
{
    const WebRequest request = WebRequest::Head(url() + bundleName);
    co_await &request;
    const HttpResponse& response = request.Response();
    // A HEAD request brings the size without the body. A failed request or a missing header counts
    // as 0 and adds nothing to the total, but the bundle is still entered as required.
    const std::uint32_t size = response.Succeeded() ? UnsignedOrZero(response.Header("Content-Length")) : 0;
    Required()[bundleName] = size;
    TotalDownloadSize() += PropManager::ConvertBytesToMB(size);
    Trace("AssetBundlesLoader   CheckFileDownloadSize \n bundleName:{0} size:{1} totalDownloadSize:{2}", bundleName,
        size, TotalDownloadSize());
}

void StartDownload()
{
    // Also sent for small totals that were never put to the player.
    AnalyticsManager::Event("BundleAccept");
    DateManager::Instance()->SetTimeCounter(300.f, {});
    // Set before the event is raised, so that its listeners already see the download as started.
    IsDownloadStarted() = true;
    Downloading();
}

Routine DownloadAssetBundle(std::string url, std::string bundleName, std::uint32_t bundleVersion)
{
    if (Mounted().contains(bundleName))
        co_return;
    // Shared with the notifier, which keeps reading the request after this routine has ended.
    const auto request = std::make_shared<WebRequest>(WebRequest::Get(url + bundleName));
    // Only bundles measured by CheckFileDownloadSize show up in the progress.
    if (Required().contains(bundleName))
        AssetBundleLoadNotifier::AddDownload(bundleName, TotalDownloadSize(), request);
    co_await request;

    const HttpResponse& response = request->Response();
    // Mounting comes before caching, so a document that does not parse never reaches the cache.
    if (!response.Succeeded() || !Mount(bundleName, response.body)) {
        NeedsRepeat() = true;
        co_return;
    }
    CacheSystem::CacheFile(response.body, bundleName, bundleExtension);
    // Written after the file: if caching throws, the old version stays on record and the bundle is
    // still seen as outdated.
    WriteBundleVersion(bundleName, bundleVersion);
    AssetDownload();
}

void CheckLoadedBundles(const std::vector<std::string>& bundleNames)
{
    bool added = false;
    for (const std::string& name : bundleNames) {
        const std::optional<std::string> document = CacheSystem::LoadFileFromCache(name, bundleExtension);
        // The checks run from left to right, so a mounted bundle is not defined a second time. The
        // |= does not stop at the first success, so each name gets its turn, and the event below
        // is raised once for them all.
        added |= document && !Mounted().contains(name) && Mount(name, *document);
    }
    if (added)
        AssetDownload();
}

void WriteBundleVersion(std::string_view bundleName, std::uint32_t bundleVersion)
{
    // Reads all the versions, changes one and writes them back, which keeps the entries of the
    // other bundles.
    CacheSystem::CacheString(
        CachedVersions().Set(bundleName, bundleVersion).ToCompactString(), AssetBundlesVersionsChache);
}

void AssetDownload() { OnAssetDownload.Raise(); }

} // namespace AssetBundles::AssetBundlesLoader

namespace AssetBundles {

using namespace AssetBundlesLoader;

AssetBundlesStep::AssetBundlesStep(std::string locKey)
{
    Trace("AssetBundlesStep ctor   locKey: {0}", locKey);
    LoadingLocalization = std::move(locKey);
    Events::OnConfigLoaded.Subscribe(this, &AssetBundlesStep::OnConfigLoaded);
}

void AssetBundlesStep::ResetState()
{
    GameStep::ResetState();
    Events::OnConfigLoaded.Unsubscribe(this);
}

void AssetBundlesStep::ProcessStep()
{
    Trace("AssetBundlesStep   ProcessStep    IsGarageAssetsLoaded: {0}", IsGarageAssetsLoaded);
    State = IsDownloadStarted() ? SUCCESS : IN_PROGRESS;
    if (!IsDownloadStarted())
        OnAssetDownload.Subscribe(this, &AssetBundlesStep::OnAssetDownLoad);
}

void AssetBundlesStep::OnConfigLoaded()
{
    Trace("AssetBundlesStep   OnConfigLoaded");
    // One configuration is enough: a later load must not measure the bundles and ask again.
    Events::OnConfigLoaded.Unsubscribe(this);
    DateManager::Instance()->Run(AskForDownload());
}

void AssetBundlesStep::OnAssetDownLoad()
{
    Trace("AssetBundlesStep   OnAssetDownLoad    IsGarageAssetsLoaded: {0}", IsGarageAssetsLoaded);
    Succeed();
    AnalyticsManager::Event("BundleDone");
    // Later mounts raise the same event and must not complete this step again.
    OnAssetDownload.Unsubscribe(this);
}

} // namespace AssetBundles

namespace AssetBundleLoadNotifier {

Event<float, float> downloadProgress;

namespace {

RoutineHandle downloadRoutine;
float totalDownloadSize = 0;
// Finished requests stay in the map, because UpdateProgress adds up the sizes of their bodies.
std::map<std::string, std::shared_ptr<WebRequest>> downloadsDict;

Routine UpdateDownloadProgress()
{
    while (IsLoadingNow()) {
        UpdateProgress();
        co_await Seconds(0.2);
    }
    // Both values are the same floored number, as the widget hides on exact equality. A total of
    // 12.7 ends as 12 of 12, even when a download failed.
    downloadProgress.Raise(std::floor(totalDownloadSize), std::floor(totalDownloadSize));
}

} // namespace

bool IsLoadingNow()
{
    return std::any_of(downloadsDict.begin(), downloadsDict.end(), [](auto& task) { return !task.second->IsDone(); });
}

void AddDownload(const std::string& taskName, float size, std::shared_ptr<WebRequest> downloadRequest)
{
    totalDownloadSize = size;
    // A request under an existing name is logged as an error but still replaces the earlier one.
    if (!downloadsDict.insert_or_assign(taskName, std::move(downloadRequest)).second)
        Log::Error("AssetBundleLoadNotifier AddDownload new task existing name \"{}\"", taskName);
    // The request is in the map by now; a poller started before that could find nothing loading
    // and end at once.
    if (!downloadRoutine)
        downloadRoutine = DateManager::Instance()->Run(UpdateDownloadProgress());
}

void UpdateProgress()
{
    float megabytes = 0;
    for (const auto& [name, request] : downloadsDict) {
        // Only finished requests count, so progress moves by whole bundles: with 3 MB done and 5
        // MB under way it reports 3.
        if (request->IsDone())
            megabytes += PropManager::ConvertBytesToMB(static_cast<std::uint32_t>(request->Response().body.size()));
    }
    downloadProgress.Raise(megabytes, std::floor(totalDownloadSize));
}

} // namespace AssetBundleLoadNotifier

void AssetBundlesWidget::Describe(Fields& fields)
{
    fields.Add("progressSprite", progressSprite);
    fields.Add("progressLabel", progressLabel);
    fields.Add("anim", anim);
}

void AssetBundlesWidget::OnStart()
{
    AssetBundleLoadNotifier::downloadProgress.Subscribe(this, &AssetBundlesWidget::DownloadProgress);
    // Hidden until the first progress below the total, which DownloadProgress has to receive while
    // the object is inactive.
    Object().SetActive(false);
}

void AssetBundlesWidget::DownloadProgress(float download, float totalDownload)
{
    // Toggles only when the state has to change: 0 of 12 shows the widget, 5 of 12 leaves it, 12
    // of 12 hides it, and a repeated 12 of 12 does nothing.
    if (isShown ? download == totalDownload : download < totalDownload) {
        isShown = !isShown;
        Object().SetActive(true);
        anim->Play(isShown);
    }
    progressLabel->SetText(FormatText(BundleTemplate, Round(download, 2), Round(totalDownload, 2)));
    // The total arrives floored, so less than 1 MB gives 0; the bar is then full instead of
    // dividing by zero.
    progressSprite->SetFill(totalDownload > 0 ? download / totalDownload : 1);
}

namespace {

std::string _error;
Callback<> buttonAction;

} // namespace

void AssetBundlesError::ShowError(std::string error, Callback<> onButtonAction)
{
    // Both are set before the window is created, because its OnStart reads the text. There is one
    // slot: a second error replaces the action of a window that is still open.
    _error = std::move(error);
    buttonAction = std::move(onButtonAction);
    PropManager::InstantiateGO("BundleErrorWindow", SceneObject::Find("/UI Root"));
}

void AssetBundlesError::Describe(Fields& fields)
{
    fields.Add("text", text);
    fields.Action("OnButtonClick", &AssetBundlesError::OnButtonClick);
}

void AssetBundlesError::OnStart() { text->SetText(_error); }
void AssetBundlesError::OnButtonClick() { buttonAction(); }
