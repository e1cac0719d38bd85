#include "support/journey.h"

namespace {

using EditionsJourney = Journey;

TEST_F(EditionsJourney, AgreeingToThePrivacyNoticeNeedsTheTick)
{
    Player ann = Launch("ann", {"--set", "privacyScreen=true"});
    ann.Do("wait scene PrivacyPolicy\n run 0.5\n click Agree\n run 1");
    EXPECT_EQ(ann.Do("scene"), "PrivacyPolicy");
    ann.Do("click Consent\n run 0.2\n click Agree\n wait scene Training");
}

TEST_F(EditionsJourney, RatingIsAskedForAndAnOfferPaysItsGems)
{
    server.Command("config ShopLinkAndroid https://store.example/gorvash");
    Player ann = LaunchIntoGarage("ann", {"--set", "rateMe=true", "--set", "offerWall=true"});
    ann.Do("wait shown RateMe/Rate\n run 0.5\n click RateMe/Rate\n wait log store.example\n run 0.5");
    const int gems = ann.Pref("Energy");
    ann.Do("click Main/Offers\n wait shown Accept\n run 3.5\n click Accept\n wait shown Panel_GetPrize");
    EXPECT_EQ(ann.Pref("Energy"), gems + 10);
}

TEST_F(EditionsJourney, TheTwentiethKillIsAnAchievementOnIos)
{
    server.Command("set default KillCounter 20");
    LaunchIntoGarage("ann", {"--platform", "ios"}).Quit();
    Player ann = Launch("ann", {"--platform", "ios"});
    ann.Do(
        "wait scene GaragePlayer\n run 1\n click Main/Awards\n wait text Achievement1/ProgressLabel 20/200\n run 0.5");
    EXPECT_EQ(ann.Do("text Achievement1/Reward"), "+7");
    ann.Do("click Panel_Achievements/Arena\n wait shown Accept");
}

} // namespace
