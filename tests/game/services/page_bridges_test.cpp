/*
 * Checks what the game tells the web page that hosts it and what it does with the page's answers.
 * The fixture subscribes to the bridge's call event and glues each call onto one string as
 * name(text), so a comparison covers the order of the calls as well as their content. The page
 * object owns that subscription and also carries components under test.
 */
#include "game/core/events.h"
#include "game/data_layer/enumerations.h"
#include "game/data_layer/transport_settings.h"
#include "game/services/portal/page_bridges.h"
#include "platform/scene/time.h"
#include "platform/sdk/page_bridge.h"
#include "platform/storage/preferences.h"
#include "support/game_test.h"

namespace {

class PageBridgeTest : public GameTest {
protected:
    PageBridgeTest()
    {
        PageBridge::onCall.Subscribe(
            page, [this](const std::string& name, const std::string& text) { calls += name + "(" + text + ")"; });
    }

    // Members are initialised before the constructor body runs, so the page exists when it is
    // passed as the subscription's owner.
    Ref<SceneObject> page = SceneObject::Create("Page");
    std::string calls;
};

TEST_F(PageBridgeTest, OnlyThePortalsEditionTellsThePageOfALevel)
{
    using Tessarin::Common::Store;
    Preferences::SetString("myName", "Ann");
    page->Add<TolvanePlayerAPI>();
    // Both editions raise the same level event, so the single call expected below proves that the
    // Sorvani one stays silent.
    for (const Store store : {Store::Sorvani, Store::TolvaneGamesWeb}) {
        Transport::Settings::SetMyStore(store);
        Events::OnNewLevel(8);
    }
    EXPECT_EQ(calls, R"(SendToTolvaneUpdatePlayer({"Name":"Ann","Level":8}))");
    // The record follows the changes it hears of, not what the preferences say since.
    Preferences::SetString("myName", "Bea");
    Events::OnNewLevel(9);
    EXPECT_EQ(calls,
        R"(SendToTolvaneUpdatePlayer({"Name":"Ann","Level":8}))"
        R"(SendToTolvaneUpdatePlayer({"Name":"Ann","Level":9}))");
}

TEST_F(PageBridgeTest, ShortInputFromThePageIsIgnoredAndAProfileIsAskedForOnce)
{
    const Ref<SocialManager> social = SocialManager::Instance();
    social->RecvParams("https://page.example/");
    social->OnGetPlayer("7,Ann");
    // The first viewer_id has no value and is passed over; the second supplies the 7 that the
    // profile is asked for with.
    social->RecvParams("https://page.example/?viewer_id&viewer_id=7&auth_key=k");
    // Five fields, the second of them empty, are enough, while the two of "7,Ann" above are not.
    // The full name has 22 characters and is shown as its first 17 and three dots.
    social->OnGetPlayer("7,,Annabellina,Blocksmith,photo");
    social->GetUserInfo("7");
    EXPECT_EQ(calls, "GetProfile(7)");
    EXPECT_EQ(social->SocialData.at("7").FormatName(), "Annabellina Block...");
}

TEST_F(PageBridgeTest, ThePageButtonsInviteAndOrderEvenBeforeTheProfileCame)
{
    SocialManager::Instance();
    page->Add<Orders>();
    // The test above makes the same manager but runs no step, and no GetParams() is recorded
    // there.
    Step();
    page->Add<GameState>()->Invite();
    page->Get<Orders>()->TestOrder();
    EXPECT_EQ(calls, "GetParams()ShowInvite()small_coins()");
}

TEST_F(PageBridgeTest, APortalAdvertRewardsOnceAndGivesTheClockBack)
{
    using Scripts::Advertising::ZelmManager;
    int rewards = 0;
    page->Add<ZelmManager>()->Show({page, [&] { ++rewards; }}, {});
    // Both reports are repeated on purpose. If the second save kept an already stopped clock as
    // the value to restore, the scale would not return to 1.
    ZelmManager::SaveGameSettings();
    ZelmManager::SaveGameSettings();
    ZelmManager::RewardedBreakComplete(true);
    ZelmManager::RewardedBreakComplete(true);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Time::Scale(), 1);
}

} // namespace
