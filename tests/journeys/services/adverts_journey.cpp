#include "support/journey.h"

namespace {

using AdvertsJourney = Journey;

TEST_F(AdvertsJourney, TheGarageAdvertCountsDownAcrossARestart)
{
    {
        Player ann = LaunchIntoGarage();
        ann.Do("click Main/Advert\n wait shown Accept\n run 3.5\n click Accept\n wait shown Panel_GetPrize");
        ann.Quit();
    }
    Player ann = Launch();
    ann.Do("wait scene GaragePlayer\n run 1");
    EXPECT_TRUE(ann.Do("text Main/Advert/Label").starts_with("00:1")) << ann.Do("text Main/Advert/Label");
    const int gems = ann.Pref("Energy");
    ann.Do("click Main/Advert\n run 1");
    EXPECT_FALSE(ann.Sees("Accept")) << "still counting down";
    EXPECT_EQ(ann.Pref("Energy"), gems);
}

TEST_F(AdvertsJourney, WithoutAdvertsTheGarageGivesUpAndPaysNothing)
{
    Player ann = LaunchIntoGarage("ann", {"--set", "adverts=false"});
    const int gems = ann.Pref("Energy");
    ann.Do("click Main/Advert\n run 6.5");
    EXPECT_TRUE(ann.Sees("InOneScene")) << "the network is still asked";
    ann.Do("wait text GlobalMessage/Text No advert is available right now");
    EXPECT_FALSE(ann.Sees("InOneScene"));
    EXPECT_EQ(ann.Pref("Energy"), gems);
    EXPECT_EQ(ann.Do("text Main/Advert/Label"), "Free!");
}

} // namespace
