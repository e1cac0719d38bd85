/*
 * Tests what the publisher's side adds to the game: accounts that belong to a publisher account,
 * Chinese room names and payments that must be consumed before they are granted. Restarts matter
 * here, since an account or an unfinished payment has to be found again by the next launch.
 */
#include "support/journey.h"

#include <algorithm>

namespace {

using PublisherJourney = Journey;

TEST_F(PublisherJourney, EachPublisherAccountIsAnAccountOfItsOwn)
{
    LaunchIntoGarage("ann").Quit();
    LaunchIntoGarage("ben").Quit();
    const std::string users = server.Command("users");
    // Counts lines whether or not the last one is ended: "a\nb" gives 1 + 1 and "a\nb\n" gives 2 +
    // 0.
    EXPECT_EQ(std::ranges::count(users, '\n') + (users.ends_with('\n') ? 0 : 1), 2) << users;

    // The publisher's account outlives the preferences, and with it the game's.
    DeletePreferences("ann");
    Player ann = Launch("ann");
    ann.Do("wait shown Recover\n click Recover\n wait scene GaragePlayer");
    // An unchanged list shows that Ann got her old account back and no third one was made.
    EXPECT_EQ(server.Command("users"), users);
}

TEST_F(PublisherJourney, AGeneratedRoomIsNamedInChinese)
{
    server.Command("set default Level 5");
    server.Command("config waitRoomsTimesAndroid 0");
    Player ann = LaunchIntoGarage("ann", {"--language", "Chinese"});
    ann.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n wait shown PlayerPanel\n run 0.5");
    ann.Do("tap Escape\n wait shown Panel_Pause\n run 0.5");
    const std::string name = ann.Do("text Panel_Pause/Blue/Header/Room");
    EXPECT_TRUE(name.starts_with("房间号 ")) << name;
    // The prefix is cut by its length in bytes, which is also how substr counts, so the Chinese
    // characters need no special care.
    EXPECT_GT(std::stoi(name.substr(std::string("房间号 ").size())), 0) << name;
}

} // namespace

namespace {

using PaymentJourney = Journey;

TEST_F(PaymentJourney, APurchaseLeftUnconsumedByAQuitIsDeliveredOnceAtTheNextStart)
{
    const std::string garage = "wait scene GaragePlayer\n run 1";
    int gems = 0;
    {
        // A publisher that is slow to consume, and a player who quits before it has.
        Player ann = LaunchIntoGarage("ann", {"--set", "publisherHoldsConsume=true"});
        gems = ann.Pref("Energy");
        ann.Do("click Bank\n wait shown Panel_Bank\n run 0.5\n click Tabs/Energy\n run 0.5\n click gems_1/Buy");
        ann.Do("wait shown Payment/Accept\n run 0.5\n click Payment/Accept\n wait log PaidActionSuccess\n run 1");
        EXPECT_EQ(ann.Pref("Energy"), gems) << "not granted before it is consumed";
        ann.Quit();
    }
    {
        Player ann = Launch();
        // This start goes without the holding option, so the payment left over can now be consumed
        // and its 30 gems granted.
        ann.Do(garage + "\n wait log Sorvani ProcessPurchase pInfo: gems_1\n run 1");
        EXPECT_EQ(ann.Pref("Energy"), gems + 30);
        ann.Quit();
    }
    Player ann = Launch();
    ann.Do(garage + "\n run 2");
    EXPECT_EQ(ann.Pref("Energy"), gems + 30) << "delivered once";
    // The balance has to reach the server as well, which may lag behind the game, hence the
    // waiting read.
    EXPECT_EQ(server.Await("get last Energy", std::to_string(gems + 30)), std::to_string(gems + 30));
}

} // namespace
