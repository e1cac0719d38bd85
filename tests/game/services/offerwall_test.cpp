/*
 * Takes the offer wall from its setting to the gems it pays. The fixture places TapjoyOfferwall in
 * a garage object and notes each menu opened, while the tests set AppSettings or the OfferWall
 * singleton's fields, create the widget, click it or raise earned currency, and then step the
 * scene before looking at the result. An object named "Accept" is the sign that a wall is on
 * screen.
 */
#include "game/services/adverts/offerwall_widget.h"
#include "game/shop/currency.h"
#include "game/ui/menus/menu_events.h"
#include "platform/base/settings.h"
#include "platform/sdk/device.h"
#include "platform/sdk/offer_wall.h"
#include "support/online_game_test.h"

namespace {

// A test writes its settings first and then calls Widget(), because by the time that returns the
// connection has been tried.
class Offerwall : public OnlineGameTest {
protected:
    Offerwall()
    {
        // Every menu opened is recorded, which lets a test show that a click opened none.
        MenuEvents::OnOpenMenu.Subscribe(
            garage, [this](MenuType type, const MenuParams&, const std::string&) { opened.push_back(type); });
        garage->Add<TapjoyOfferwall>();
    }

    ~Offerwall() override
    {
        // Settings and the network flag outlive a test, so they are put back here, where it also
        // happens after a failed ASSERT.
        AppSettings::Set("offerWall", "false");
        AppSettings::Set("offerWallKey", "");
        Device::SetNetworkReachable(true);
    }

    Ref<OfferwallWidget> Widget()
    {
        const Ref<OfferwallWidget> widget = SceneObject::Create("Offers")->Add<OfferwallWidget>();
        // The widget settles its visibility while the scene runs, so it is returned after two
        // steps.
        Step(2);
        return widget;
    }

    Ref<SceneObject> garage = SceneObject::Create("Garage");
    std::vector<MenuType> opened;
};

TEST_F(Offerwall, ByDefaultTheButtonHidesAndNothingConnects)
{
    const Ref<OfferwallWidget> widget = Widget();
    EXPECT_FALSE(widget->Object().IsActive());
    EXPECT_FALSE(OfferWall::Instance().IsConnected());
    // Clicking the hidden button directly shows that the click handler does nothing either, not
    // merely that the button is out of sight.
    widget->OnClickButton();
    Step(2);
    EXPECT_TRUE(opened.empty());
}

TEST_F(Offerwall, TheSwitchConnectsWithTheSecretSettingAndTheGameUser)
{
    AppSettings::Set("offerWall", "true");
    AppSettings::Set("offerWallKey", "a-key-from-the-settings");
    const Ref<OfferwallWidget> widget = Widget();
    OfferWall& wall = OfferWall::Instance();
    EXPECT_TRUE(widget->Object().IsActive());
    EXPECT_TRUE(wall.IsConnected());
    EXPECT_EQ(wall.userConsent, "1");
    EXPECT_TRUE(wall.gdprSubject);
    EXPECT_FALSE(wall.userId.empty());

    widget->OnClickButton();
    Step(2);
    ASSERT_TRUE(SceneObject::Find("Accept"));
    EXPECT_TRUE(opened.empty()) << "one wall opens at once, without the choice";
}

TEST_F(Offerwall, OnlyGemsArePaidAndTheWindowOpensOnlyForAGrant)
{
    AppSettings::Set("offerWall", "true");
    Widget();
    const int gems = Currency::Energy.GetUserBalance();
    OfferWall& wall = OfferWall::Instance();
    // Another currency name is ignored, even with an amount. Just "Gems" adds to the balance, 7
    // here, and opens the prize window once.
    wall.onEarnedCurrency.Raise("Coins", 50);
    EXPECT_EQ(Currency::Energy.GetUserBalance(), gems);
    wall.onEarnedCurrency.Raise("Gems", 7);
    Step(2);
    EXPECT_EQ(Currency::Energy.GetUserBalance(), gems + 7);
    EXPECT_EQ(opened, std::vector<MenuType>{MenuType::GetPrize});

    // The same grant without a network changes neither the balance nor the number of windows.
    Device::SetNetworkReachable(false);
    wall.onEarnedCurrency.Raise("Gems", 7);
    Step(2);
    EXPECT_EQ(Currency::Energy.GetUserBalance(), gems + 7);
    EXPECT_EQ(opened.size(), 1u) << "offline nothing is granted, so no window";
}

TEST_F(Offerwall, AFailedConnectionOrAnEmptyWallShowsNoOffer)
{
    AppSettings::Set("offerWall", "true");
    OfferWall& wall = OfferWall::Instance();
    // Set before the widget exists, so the first attempt to connect already fails.
    wall.connectFails = true;
    const Ref<OfferwallWidget> widget = Widget();
    EXPECT_FALSE(wall.IsConnected());
    widget->OnClickButton();
    Step(2);
    EXPECT_FALSE(SceneObject::Find("Accept"));

    wall.connectFails = false;
    wall.hasContent = false;
    // Connects again, now successfully but to a wall without content, so this half tests the
    // content check apart from the connection.
    TapjoyOfferwall::Init();
    Step();
    widget->OnClickButton();
    Step(2);
    EXPECT_FALSE(SceneObject::Find("Accept"));
}

TEST_F(Offerwall, TheChoiceOfTwoWallsOpensTheSecond)
{
    AppSettings::Set("offerWall", "true");
    Widget();
    const Ref<OfferwallPanel> panel = SceneObject::Create("Choice")->Add<OfferwallPanel>();
    // The first choice opens nothing here, which leaves "Accept" as proof that the second one did.
    panel->OnClickOffer1();
    Step(2);
    EXPECT_FALSE(SceneObject::Find("Accept"));
    panel->OnClickOffer2();
    Step(2);
    EXPECT_TRUE(SceneObject::Find("Accept"));
}

} // namespace
