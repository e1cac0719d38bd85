/*
 * Runs single start steps, the game data download and the asset bundle loader, and judges them by
 * their State, by the objects they show and by what a local server was asked for. Settings and
 * server answers have to be in place before a step or routine starts, since it reads them while
 * running. Some steps finish inside ProcessStep; others stay in progress until an event arrives or
 * enough frames have run, so their tests advance the game with Step or RunUntil before checking.
 */
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/assets/bundle_download.h"
#include "game/core/assets/cache_system.h"
#include "game/core/config/download_gde.h"
#include "game/core/debug_gv.h"
#include "game/core/dev/test_params.h"
#include "game/core/events.h"
#include "game/core/start/connection_steps.h"
#include "game/core/start/player_steps.h"
#include "game/core/time/date_manager.h"
#include "game/ui/menus/menu_events.h"
#include "platform/base/codecs.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/render/texture.h"
#include "platform/sdk/install_rewards.h"
#include "platform/sdk/local_publisher.h"
#include "platform/storage/served_content.h"
#include "platform/widgets/label.h"
#include "server/game_server.h"
#include "support/game_test.h"
#include "support/temporary_folder.h"

using namespace GameStartStep;

namespace {

class UnlistedSteps : public GameTest {
protected:
    // Both are created anew for each test and passed to steps by reference, so they live as long
    // as the test does.
    const Ref<SceneObject> label = SceneObject::Create("Label"), panel = SceneObject::Create("Panel");

    /// Runs the step, and checks that label and panel agree with its outcome.
    bool Passes(GameStep&& step)
    {
        // The state is read straight after this call, so the helper suits steps that finish within
        // it.
        step.ProcessStep();
        const bool passed = step.State == GameStep::SUCCESS;
        // Label and panel always show opposite states. In a loop over cases a step must therefore
        // also undo what the previous one showed.
        EXPECT_EQ(label->IsActive(), passed);
        EXPECT_EQ(panel->IsActive(), !passed);
        return passed;
    }
};

TEST_F(UnlistedSteps, AnOldVersionIsBlocked)
{
    // Parts are compared as numbers, so 1.10 is newer than 1.9. Missing parts are not held against
    // a version: 1.2 passes for 1.2.5, while 1.2.4 does not. An empty minimum blocks nothing.
    const std::tuple<const char*, const char*, bool> cases[] = {{"1.10", "1.9", true}, {"1.2", "1.2.5", true},
        {"1.2.4", "1.2.5", false}, {"1.9", "2.0", false}, {"1.0", "", true}};
    const std::string shipped = AppSettings::Get("version");
    for (const auto& [ours, oldest, allowed] : cases) {
        AppSettings::Set("version", ours);
        SetConfig("LastAvaliableVersion", oldest);
        EXPECT_EQ(Passes(BlockVersionStep(label, panel)), allowed) << ours << " against " << oldest;
    }
    AppSettings::Set("version", shipped);
}

TEST_F(UnlistedSteps, ChangedGameDataIsBlocked)
{
    // The expected hash is given in capitals to show that letter case does not matter.
    EXPECT_TRUE(Passes(GDEHashCheckStep(ToUpper(HashHelper::GetGDEHash()), label, panel)));
    EXPECT_FALSE(Passes(GDEHashCheckStep(HashHelper::GetMd5Hash("other"), label, panel)));
}

TEST_F(UnlistedSteps, TheGameDataOfThisVersionIsFetchedAndUnpacked)
{
    const TemporaryFolder folder;
    // Port 0 lets the system pick a free port, which is then read back from the server for the
    // address.
    GameServer server{folder.Path(), "127.0.0.1", 0};
    const std::string shipped = AppSettings::Get("version"), data = GameDataText();
    AppSettings::Set("version", "1.4.2");
    // The address stops at data/A. The loader adds an underscore, the version and .zip, which
    // leads to the A_1.4.2.zip answered below.
    SetConfig("PathBlocksParams", fmt::format("http://127.0.0.1:{}/data/A", server.Port()));
    ASSERT_TRUE(server.Command("answer data/A_1.4.2.zip " + PackText(data)).ends_with("ok\n"));
    // Emptied first, so that the text found at the end must come from the download.
    DownloadGDE::currentGDEs.clear();
    int done = 0;
    // Success adds 1 and failure adds 10, so a result of exactly 1 means one success and no
    // failure.
    DownloadGDE::LoadGDE({label, [&] { ++done; }}, {label, [&] { done += 10; }});
    ASSERT_TRUE(RunUntil([&] { return done != 0; }));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(server.Command("requests data/A_1.4.2.zip"), "1\nok\n");
    EXPECT_EQ(DownloadGDE::currentGDEs, data);
    EXPECT_TRUE(HashHelper::VerifyMd5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
    AppSettings::Set("version", shipped);
}

TEST_F(UnlistedSteps, TheSocialLoginStartsOverAfterAFailure)
{
    FacebookLoginStep step;
    // The same step object is used twice. A failed sign-in puts it back to READY_TO_START, which
    // is what allows the second ProcessStep to succeed.
    for (const bool fails : {true, false}) {
        World::Use<LocalPublisher>().faults.signIn = fails;
        step.ProcessStep();
        Step(4);
        EXPECT_EQ(step.State, fails ? GameStep::READY_TO_START : GameStep::SUCCESS);
    }
    EXPECT_EQ(step.ToString(), "GameStartStep.FacebookLoginStep");
}

TEST_F(UnlistedSteps, ThePortalStepWaitsForItsPanel)
{
    ZelmInitStep step;
    SceneObject::Create("UI Root");
    step.ProcessStep();
    EXPECT_EQ(step.State, GameStep::IN_PROGRESS);
    // The completion is reported through a static function, without naming a step, and still ends
    // the one in progress.
    ZelmInitStep::OnAutorizationComplete();
    EXPECT_EQ(step.State, GameStep::SUCCESS);
}

TEST_F(UnlistedSteps, TheInstallationIsReported)
{
    AppSettings::Set("installRewardSiteId", "12345");
    AppSettings::Set("installRewardSiteKey", std::string(32, 'a'));
    AppSettings::Set("installRewardCampaignId", "54321");
    InstallRewardStep step;
    step.ProcessStep();
    // If nothing was reported, at throws and the test fails instead of reading past the end.
    EXPECT_EQ(InstallRewards::Instance().reports.at(0).campaignId, "54321");
    EXPECT_EQ(step.State, GameStep::SUCCESS);
}

using namespace AssetBundles::AssetBundlesLoader;

class Bundles : public GameTest {
protected:
    // Members are initialized before the constructor body, so the server already has its port
    // here.
    Bundles() { SetConfig("AssetBundlesURL", fmt::format("http://127.0.0.1:{}/", server.Port())); }

    void Await(Routine routine)
    {
        // The assertion below returns from this helper alone; a test that calls it continues after
        // a timeout.
        const RoutineHandle running = DateManager::Instance()->Run(std::move(routine));
        ASSERT_TRUE(RunUntil([&] { return running.IsDone(); }));
    }

    // Declared before the server, which needs its path, and therefore destroyed after it.
    const TemporaryFolder folder;
    GameServer server{folder.Path(), "127.0.0.1", 0};
    const Tracked owner;
};

TEST_F(Bundles, ASmallDownloadStartsUnaskedAndSkipsWhatIsHeld)
{
    SetConfig("AssetBundlesNames", "held,old,missing");
    // There are three names but two versions, so "missing" has no version of its own.
    SetConfig("AssetBundlesVersion", "3,3");
    WriteBundleVersion("held", 3);
    // The cached 2 differs from the configured 3, so this bundle is requested once, while "held"
    // matches and is not requested at all.
    WriteBundleVersion("old", 2);
    // The function returns a reference to a flag that outlives the test, so a download from an
    // earlier one must not count.
    IsDownloadStarted() = false;
    TestParams::LogTypes = {DebugGV::Type::ASSET_BUNDLES};
    std::string log;
    const Log::Listener listener{[&](Log::Level, std::string_view line) { log.append(line).append("|"); }};
    AssetBundles::AssetBundlesStep step("1230");
    step.ProcessStep();
    EXPECT_EQ(step.State, GameStep::IN_PROGRESS);

    // The step does not proceed on its own; it waits for this event.
    Events::ConfigLoaded();
    ASSERT_TRUE(RunUntil([&] { return step.State == GameStep::SUCCESS; }));
    EXPECT_EQ(server.Command("requests held"), "0\nok\n");
    EXPECT_EQ(server.Command("requests old"), "1\nok\n");
    // With a total of 0 the download begins without a question to the player. The bundle "old" has
    // no answer prepared, counts as size 0, and does not keep the step from succeeding.
    EXPECT_EQ(TotalDownloadSize(), 0);
    for (const std::string_view line :
        {"AssetBundlesStep ctor   locKey: 1230|", "AssetBundlesStep   ProcessStep    IsGarageAssetsLoaded: True|",
            "AssetBundlesStep   OnConfigLoaded|", "AssetBundlesLoader   AskForDownload \n StringExistInCache:True \n|",
            "AssetBundlesLoader   AskForDownload \n versionCache:{\"held\":3,\"old\":2}|",
            "AssetBundlesLoader   CheckFileDownloadSize \n bundleName:old size:0 totalDownloadSize:0|",
            "AssetBundlesLoader total:0|", "AssetBundlesStep   OnAssetDownLoad    IsGarageAssetsLoaded: True|"})
        EXPECT_TRUE(Contains(log, line)) << line << " in " << log;
}

TEST_F(Bundles, ALargeDownloadIsAskedFor)
{
    std::string question;
    MenuEvents::OnOpenMenu.Subscribe(
        &owner, [&](MenuType, const MenuParams& params, const std::string&) { question = params.Get<std::string>(0); });
    // The size is set directly, without a download, and appears in the question rounded to two
    // decimals: 1.256 becomes 1.26.
    TotalDownloadSize() = 1.256f;
    Await(AskForDownload());
    EXPECT_TRUE(Contains(question, "1.26 MB")) << question;
}

TEST_F(Bundles, ADownloadedAssetGoesBeforeTheBuiltInOne)
{
    // No answer has been prepared yet, so this attempt fails and marks the download for
    // repetition.
    Await(DownloadAssetBundle(url(), "Skins", 4));
    EXPECT_TRUE(NeedsRepeat());

    server.Command(
        R"(answer Skins <Bundle><pictures><![CDATA[<Group><Picture name="skin1" size="3 3"/></Group>]]></pictures></Bundle>)");
    Await(DownloadAssetBundle(url(), "Skins", 4));
    // The width of 3 can only come from the bundle. The bundle has no skin2, so that one comes
    // from the built-in textures, 128 wide.
    EXPECT_EQ(LoadTextureFromBundle("Skins", "skin1")->Width(), 3);
    EXPECT_EQ(LoadTextureFromBundle("Skins", "skin2")->Width(), 128);
    // The version is recorded after the successful download, and this is what later decides
    // whether the bundle is requested again.
    EXPECT_EQ(CacheSystem::LoadStringFromCache(AssetBundlesVersionsChache), R"({"Skins":4})");
}

TEST_F(Bundles, ATotalUnderOneMegabyteFillsTheBar)
{
    const Ref<SceneObject> widget = Instantiate(LoadTemplate("AssetBundlesWidget"));
    Step();
    const Ref<FilledWidget> bar = widget->FindDescendant("Fill")->Get<FilledWidget>();
    AssetBundleLoadNotifier::downloadProgress.Raise(0.5f, 2);
    EXPECT_EQ(widget->GetInChildren<Label>()->Text(), "0.5/2 MB");
    // The fill is the loaded share of the total: 0.5 / 2 = 0.25.
    EXPECT_EQ(bar->Fill(), 0.25f);
    AssetBundleLoadNotifier::downloadProgress.Raise(0, 0);
    // A total of 0 would make that division meaningless, so the bar is shown full.
    EXPECT_EQ(bar->Fill(), 1);
}

} // namespace
