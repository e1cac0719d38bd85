/*
 * Runs the game under two portal stores: one with its own window for registering and logging in,
 * the other with a page that is told about the player as JSON. The forms are filled step by step,
 * each mistake being read from the error window and put away before the next try.
 */
#include "platform/base/regex.h"
#include "support/journey.h"

namespace {

class PortalJourney : public Journey {
protected:
    /// Waits for the error window, reads it and puts it away.
    static std::string Error(Player& player)
    {
        const std::string text = player.Do("wait shown ZelmErrorWindow\n run 0.3\n text ZelmErrorWindow/Message");
        player.Do("click ZelmErrorWindow/Ok\n wait hidden ZelmErrorWindow");
        return text;
    }
};

TEST_F(PortalJourney, APlayerRegistersWithCheckedFormsAndLogsInAgain)
{
    const std::vector<std::string> portal{"--set", "store=Zelm"};
    {
        Player ann = Launch("ann", portal);
        ann.Do("wait shown Panel_ZelmAuthorization\n run 0.5\n click Register\n run 0.2");
        ann.Do("click NewName\n type bo\n click NewPassword\n type secret1\n click ConfirmPassword\n type secret1");
        ann.Do("click Create/Ok");
        EXPECT_EQ(Error(ann), "The name is too short.");
        // Typing adds to what a field holds, so the confirmation becomes secret1x.
        ann.Do("click ConfirmPassword\n type x\n click Create/Ok");
        EXPECT_EQ(Error(ann), "The two passwords differ.");
        // The name grows from "bo" to "bobby", and Backspace takes the x off again, so both
        // passwords read secret1.
        ann.Do("click NewName\n type bby\n click ConfirmPassword\n tap Backspace\n click Create/Ok");
        ann.Do("wait hidden Panel_ZelmAuthorization\n wait scene FirstStart");
        ann.Quit();
    }
    Player ann = Launch("ann", portal);
    ann.Do("wait shown Panel_ZelmAuthorization\n run 0.5\n click LogIn\n run 0.2");
    ann.Do("click LoginName\n type bobby\n click LoginPassword\n type secret\n click Login/Ok");
    EXPECT_EQ(Error(ann), "Wrong name or password.");
    // Completes "secret" to the registered secret1.
    ann.Do("click LoginPassword\n type 1\n click Login/Ok\n wait hidden Panel_ZelmAuthorization");
    ann.Do("wait log ZelmInitStep success\n wait log LoadStartLevel start");
}

TEST_F(PortalJourney, ALevelUpReachesTheTolvanePageAsJson)
{
    LaunchIntoGarage("ann").Quit();
    // Raised while the player is out, so the next start finds a score worth level 2.
    server.Command("set last Score 200");
    Player ann = Launch("ann", {"--set", "store=TolvaneGamesWeb"});
    // No name was ever chosen on this account: the page hears the one that the garage gave it.
    const std::string line = ann.Do("wait scene GaragePlayer\n wait log page: SendToTolvaneUpdatePlayer(");
    // The end anchor makes the JSON close the line, so no further field may follow the level.
    EXPECT_TRUE(Regex(R"(SendToTolvaneUpdatePlayer\(\{"Name":"No name [0-9]{1,3}","Level":2\}\)$)").IsMatch(line))
        << line;
}

} // namespace
