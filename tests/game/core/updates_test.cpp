/*
 * Checks the update notice, the opening of web links and the popup queue against the game's own
 * settings and scene objects. The tests feed in small XML notices or news records, let the scene
 * run some steps and read the outcome. Version, browser and news are shared static state, so the
 * first two tests put back what they change.
 */
#include "game/core/updates/app_update.h"
#include "game/social/news/news_controller.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/base/settings.h"
#include "platform/base/xml.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "support/game_test.h"

namespace {

using Updates = GameTest;

TEST_F(Updates, OnlyANewerVersionIsOfferedAndOnlyWhenSwitchedOn)
{
    // Parts compare as numbers, so 1.10 is above 1.9, and a missing part counts as zero: 1.2.0 is
    // no newer than 1.2. A version that cannot be read, such as 2.beta, is never offered.
    const std::tuple<const char*, const char*, bool> cases[] = {{"1.3", "1.2.7", true}, {"1.2", "1.2", false},
        {"1.2.9", "1.3.0", false}, {"1.2.1", "1.2", true}, {"1.2.0", "1.2", false}, {"1.10", "1.9", true},
        {"2.beta", "1.0", false}, {"", "1.0", false}};
    const std::string shipped = AppSettings::Get("version");
    for (const auto& [offered, ours, newer] : cases) {
        AppSettings::Set("version", ours);
        const XmlElement notice = XmlElement::Parse(fmt::format("<U><Version>{}</Version></U>", offered));
        EXPECT_EQ(Assets::Scripts::ApplicationUpdate::AppUpdateController::CheckVersion(notice), newer) << offered;
    }
    AppSettings::Set("version", shipped);

    // Just the text 1 switches the notice on; the word true does not.
    for (const auto& [active, on] : {std::pair{"<Active>1</Active>", true}, {"<Active>true</Active>", false},
             {"<Active>0</Active>", false}, {"<Active/>", false}, {"", false}}) {
        const XmlElement notice = XmlElement::Parse(fmt::format("<U>{}<Version>9</Version></U>", active));
        EXPECT_EQ(Assets::Scripts::ApplicationUpdate::AppUpdateController::CheckIsActive(notice), on) << active;
    }
}

TEST_F(Updates, OnlyWebLinksAreOpened)
{
    EXPECT_TRUE(Device::OpenLink("https://example.org/get?a=1&b=2"));
    for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "http://a b", "http://a\n"})
        EXPECT_FALSE(Device::OpenLink(link)) << link;

    // Static, so the callback can reach it without a capture.
    static std::vector<std::string> opened;
    Device::SetBrowser([](const std::string& address) { opened.push_back(address); });
    const Ref<SceneObject> button = BuildFromXml("<Object><GameUpdate/></Object>");
    for (const char* address : {"https://example.org/store", "file:///etc/passwd"}) {
        SetConfig("ShopLink", address);
        button->Send("OpenStore");
    }
    // Removes the callback before the check, so later links no longer land in this list.
    Device::SetBrowser({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
}

TEST_F(Updates, AnnouncementsWaitForLateNews)
{
    using namespace Tessarin::Common::News;
    Preferences::SetInt("TrainingState", 4);
    AppSettings::Set("updateServer", "none:");
    Instantiate(LoadTemplate("UI/GaragePopups"));
    Step(5);
    EXPECT_FALSE(Scripts::UI::PopupWindowsController::AnyPopupOpened());

    // Only the second record may open a window. Once that is closed nothing follows, which shows
    // that the Inner record was not queued.
    NewsController::News().resize(2);
    NewsController::News()[0].Type = NewsType::Inner;
    NewsController::News()[1].Type = NewsType::Announcement;
    NewsController::HasArrived() = true;
    Step(3);
    const auto popups = Scripts::UI::PopupWindowsController::Instance;
    ASSERT_TRUE(popups->CurrentWindowRecord);
    popups->CurrentWindowRecord->Handler.As<Scripts::UI::Popup::PopupNGuiHandler>()->CloseWindow();
    Step(3);
    EXPECT_FALSE(popups->CurrentWindowRecord);
}

} // namespace
