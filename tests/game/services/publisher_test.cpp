/*
 * Runs the publisher bridge on a LocalPublisher whose faults can be switched on, and checks
 * sign-in, payments, price texts, adverts and room names. Callbacks append words to one string, so
 * the order of the answers is part of each check. Most answers need frames to arrive: Press lets
 * one pass before it looks for the window, and Heard lets four pass before it takes the string.
 * Payments and adverts are answered through the buttons of a Placard window.
 */
#include "game/services/publisher/sorvani.h"
#include "game/services/social/connection_panels.h"
#include "game/shop/purchases/products.h"
#include "game/ui/menus/menu_events.h"
#include "platform/sdk/device.h"
#include "platform/sdk/local_publisher.h"
#include "platform/sdk/placard.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "support/game_test.h"

namespace {

class Publisher : public GameTest {
protected:
    Publisher()
    {
        SocialServicesConnection::onConnectSuccess.Subscribe(&owner, Note("connected "));
        SocialServicesConnection::onConnectFailed.Subscribe(&owner, Note("refused "));
        bridge.onOldPurchase.Subscribe(&owner, [this](const std::string& product) { heard += "old:" + product + " "; });
    }

    // Makes a callback that appends the word when it runs. The word is captured by copy because
    // the callback is called long after Note has returned.
    Callback<> Note(std::string word)
    {
        return {&owner, [this, word] { heard += word; }};
    }

    // Empties the string as it returns it, so each check sees only what was said since the last
    // one.
    std::string Heard()
    {
        Step(4);
        return std::exchange(heard, {});
    }

    // Calls the button's handler directly, without the mouse. A window must be open or about to
    // open within the one step.
    void Press(std::string_view button)
    {
        Step();
        SceneObject::FindComponent<Placard>()->Object().FindDescendant(button)->Get<Button>()->OnClick();
    }

    const Tracked owner;
    China::Sorvani& bridge = China::Sorvani::Instance();
    LocalPublisher& sdk = World::Use<LocalPublisher>();
    std::string heard;
};

TEST_F(Publisher, AFailedSignInIsReportedAndCanBeRepeated)
{
    SocialServicesConnection& connection = SocialServicesConnection::instance();
    // The fault stays on until it is cleared, so the repeat below succeeds only because the test
    // switches it off.
    sdk.faults.signIn = true;
    connection.Connect();
    EXPECT_EQ(Heard(), "refused ");
    EXPECT_EQ(connection.GetId(), "");

    sdk.faults.signIn = false;
    connection.Connect();
    EXPECT_EQ(Heard(), "connected ");
    EXPECT_NE(connection.GetId(), "");
    connection.Connect();
    // Read without a step: a player who is already connected gets the answer within the call
    // itself.
    EXPECT_EQ(heard, "connected ");
}

TEST_F(Publisher, APlayerWhoDeclinedIsNotSignedInAgain)
{
    MenuEvents::OnCloseMenu.Subscribe(&owner, [this](MenuType menu) { heard += EnumName(menu) + " "; });
    SocialServicesConnection::SetDenyConnection(true);
    SocialServicesConnection::AutoConnect();
    // Success is still announced to a player who declined, after the Stats menu was told to close;
    // the next check shows that no sign-in lies behind it.
    EXPECT_EQ(Heard(), "Stats connected ");
    EXPECT_FALSE(SocialServicesConnection::isInstanceConnected());
}

TEST_F(Publisher, TheEntriesFollowTheSignIn)
{
    // The first tag is a component, not a child, so the children count from the first Object: 0 is
    // LeadersTop, 1 AchievementsTop and 2 GoogleNotConnect.
    const Ref<SceneObject> panel = BuildFromXml(R"(<Object name="Stats"><ConnectionCheckForPanelsActivity/>
        <Object name="LeadersTop"/><Object name="AchievementsTop"/><Object name="GoogleNotConnect"/></Object>)");
    Step();
    EXPECT_FALSE(panel->Child(1)->IsActive());
    panel->Send("Connect");
    Step(4);
    EXPECT_TRUE(panel->Child(1)->IsActive());
    EXPECT_FALSE(panel->Child(2)->IsActive());
}

TEST_F(Publisher, WithoutAServiceTheDeviceIsTheAccount)
{
    DefaultSocialServicesConnection connection;
    EXPECT_EQ(connection.GetId(), Device::UniqueId());
    // This stored name counts as no name. GetName must come up with another and write the same one
    // back to the preferences.
    Preferences::SetString("myName", "SOME NAME");
    const std::string name = connection.GetName();
    EXPECT_NE(name, "SOME NAME");
    EXPECT_EQ(Preferences::GetString("myName"), name);
}

TEST_F(Publisher, OnePaymentIsOpenAtATime)
{
    bridge.Pay("gems", Note("paid "), Note("unpaid "));
    // The second payment is refused through its own callback while the first window stays open,
    // which is why its word is heard before "paid".
    bridge.Pay("coins", Note("second paid "), Note("second unpaid "));
    Press("Accept");
    EXPECT_EQ(Heard(), "second unpaid paid ");

    bridge.Pay("gems", Note("paid "), Note("unpaid "));
    Press("Decline");
    EXPECT_EQ(Heard(), "unpaid ");
}

TEST_F(Publisher, ThePaymentWindowNamesAKnownProductByWhatItGivesAndItsPrice)
{
    // The first product's payId differs from its itemId, which shows that the window finds a
    // product by the id it is paid with.
    bridge.SetPrices({{"gems_1",
                          {.itemId = "gems_1",
                              .reward_count = 30,
                              .reward_type = PrizeType::GEM,
                              .localizedPrice = "6 元",
                              .payId = "pay_gems"}},
        {"chat_stickers_1", {.itemId = "chat_stickers_1", .localizedPrice = "6 元", .payId = "chat_stickers_1"}}});
    // The first case is described by its reward, the second has no reward and falls back on its
    // title, and the third is in no price list, so its bare id is shown.
    for (const auto& [payId, shown] : {std::pair{"pay_gems", "30 Gems for 6 元"},
             {"chat_stickers_1", "Chat stickers: Happy blocks for 6 元"}, {"unknown", "unknown"}}) {
        bridge.Pay(payId, Note("paid "), Note("unpaid "));
        Step();
        const Ref<Placard> placard = SceneObject::FindComponent<Placard>();
        ASSERT_TRUE(placard);
        EXPECT_EQ(placard->Object().FindDescendant("Product")->Get<Label>()->Text(), shown);
        // Each window has to be closed before the next round, since an open payment would refuse
        // the new one.
        Press("Decline");
        EXPECT_EQ(Heard(), "unpaid ");
    }
}

TEST_F(Publisher, AnUnconsumedPurchaseIsDeliveredOnceWhenItCanBeGranted)
{
    // The payment itself is accepted but cannot be consumed, so the buyer hears "unpaid" and the
    // purchase stays in the inventory.
    sdk.faults.consume = true;
    bridge.Pay("gems", Note("paid "), Note("unpaid "));
    Press("Accept");
    EXPECT_EQ(Heard(), "unpaid ");

    // A second publisher finds the purchase, so it is kept outside the object that sold it.
    LocalPublisher nextRun;
    nextRun.QueryInventory("", {&owner, [this](const auto& purchases) { heard += purchases.at(0).productId; }}, {});
    // This publisher was not put in place through World::Use, so the test runs its phase by hand
    // to get the answer.
    nextRun.OnPhase(Phase::Receive);
    EXPECT_EQ(Heard(), "gems");

    sdk.faults.consume = false;
    bridge.Initialize({});
    bridge.SetPrices({{"gems", {.price = {.Value = 6}, .localizedPrice = "¥6"}}});
    // Consuming works again and the price is known, yet nothing is delivered before the
    // GaragePlayer scene is loaded.
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(PricesCollector::prices.at("gems").IsoCurrencyCode, "¥6");
    LoadEmptyScene("GaragePlayer");
    EXPECT_EQ(Heard(), "old:gems ");
    // The delivery consumed the purchase, so asking again finds nothing to hand out.
    bridge.CheckOldPurchases();
    EXPECT_EQ(Heard(), "");
}

TEST_F(Publisher, AnAdvertPaysOnlyWhenWatchedToItsEnd)
{
    bridge.Show(Note("loaded "), Note("watched "), Note("closed "));
    // Accepting straight away does not count as watched; the advert stays open until it is
    // declined. Below, the same button pays after four seconds.
    Press("Accept");
    Press("Decline");
    EXPECT_EQ(Heard(), "loaded closed ");

    bridge.Show({}, Note("watched "), Note("closed "));
    RunFor(4);
    Press("Accept");
    EXPECT_EQ(Heard(), "watched ");
}

TEST(RoomNames, OnlyGeneratedOnesAreTranslated)
{
    // The generated words are replaced and the number 17 is kept; a name the player typed comes
    // back unchanged.
    EXPECT_EQ(China::Sorvani::ChinaRoomRename("Random Name 17"), "房间号 17");
    EXPECT_EQ(China::Sorvani::ChinaRoomRename("Bob's room"), "Bob's room");
}

} // namespace
