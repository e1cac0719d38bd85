#include "support/journey.h"
#include "support/soak.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>

namespace {

/// The server stops for a while and comes back on the same data and port; the game must carry on by itself.
class OutageJourney : public Journey {
protected:
    ServerProcess& Server() { return restarted ? *restarted : server; }

    /// A minute in the long runs, a few seconds in the short one.
    static std::chrono::duration<float> Outage()
    {
        return std::chrono::duration<float>(std::min(60.f, Soak::Seconds(4)));
    }

    void Stop() { Server().Interrupt(), Server().Wait(); }

    void Start()
    {
        restarted = std::make_unique<ServerProcess>(folder.Path() + "/server", server.Port());
        restarted->Command("config BattlesToAdvProposalAndroid 0");
    }

    /// Plays on in the game for the length of the outage, as a player waits.
    static void WaitOut(Player& player, const std::string& commands = "run 1")
    {
        const auto end = std::chrono::steady_clock::now() + Outage();
        while (std::chrono::steady_clock::now() < end)
            player.Do(commands);
    }

    /// Whether the server comes to hold the coins and gems that the game shows, while the game runs.
    bool ServerCatchesUp(Player& player)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            player.Do("run 0.5");
            if (Server().Command("get last Coins") == player.Do("pref Coins")
                && Server().Command("get last Energy") == player.Do("pref Energy"))
                return true;
        }
        return false;
    }

    std::unique_ptr<ServerProcess> restarted;
};

TEST_F(OutageJourney, AStoppedServerInTheGarageAndInAMatchLosesNothingAndTheGameComesBackByItself)
{
    server.Command("set default Level 12");
    server.Command("set default Coins 5000");
    Player ann = LaunchIntoGarage();

    Stop();
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Armor\n run 0.1");
    ann.Do("click Goods/Head_Guardian\n run 0.1\n click Details/Buy\n run 0.6");
    const int coins = ann.Pref("Coins");
    EXPECT_LT(coins, 5000) << "a purchase for coins needs no server";
    ann.Do("click ShopPlayer/Back\n wait scene GaragePlayer");
    WaitOut(ann);
    Start();
    ASSERT_TRUE(ServerCatchesUp(ann)) << "the game shows " << coins << " coins, the server holds "
                                      << Server().Command("get last Coins");

    ann.Do("click Play\n run 0.5\n click BotDeathmatch\n run 0.1\n wait shown Inventory\n run 2");
    Stop();
    WaitOut(ann, "look 40 0\n tap Mouse0 0.2\n run 0.8");
    ann.Do("limit 200\n wait shown PanelPlayerList/Next\n limit 60\n run 0.5\n click PanelPlayerList/Next\n run 1");
    ann.Do("click PanelFinish/Exit\n run 0.5\n click Quit\n wait scene GaragePlayer\n run 1");
    EXPECT_GT(ann.Pref("Coins"), coins) << "the match paid while the server was away";
    Start();
    EXPECT_TRUE(ServerCatchesUp(ann)) << "the game shows " << ann.Pref("Coins") << " coins, the server holds "
                                      << Server().Command("get last Coins");

    // And what needs the server works again.
    const int gems = ann.Pref("Energy");
    ann.Do("click Bank\n wait shown Panel_Bank\n run 0.5\n click Tabs/Energy\n run 0.1\n click gems_1/Buy");
    ann.Do(fmt::format("wait shown Accept\n run 0.5\n click Accept\n wait pref Energy {}\n run 0.5", gems + 30));
    EXPECT_TRUE(ServerCatchesUp(ann));
    // The session's socket says each time that it finds no server, and nothing else is logged as an error.
    ann.AllowErrors({"WS:"});
}

/// From the garage into an online team battle, which starts at once.
class OnlineOutageJourney : public OutageJourney {
protected:
    OnlineOutageJourney() { Prepare(server); }

    static void Prepare(ServerProcess& server)
    {
        for (const char* setting :
            {"config waitRoomsTimesAndroid 0", "data DerarEvezo Modes 5", "data Laboratory Modes 5"})
            server.Command(setting);
    }

    static void Search(Player& player)
    {
        player.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n wait shown PlayerPanel");
    }
};

TEST_F(OnlineOutageJourney, AStoppedServerDuringAnOnlineMatchSendsThePlayerBackToTheGarageAndTheNextMatchCanBePlayed)
{
    server.Command("set default Level 5");
    Player ann = LaunchIntoGarage();
    Search(ann);
    ann.Do("run 1");
    Stop();
    // Longer than the silence after which a link to the room service ends.
    const auto end = std::chrono::steady_clock::now() + std::max(Outage(), std::chrono::duration<float>(12));
    while (std::chrono::steady_clock::now() < end)
        ann.Do("run 0.5");
    Start();
    Prepare(Server());
    ann.Do("limit 90");
    if (!ann.Try("wait scene GaragePlayer")) {
        const std::string picture = testing::TempDir() + "gorvash-after-an-online-outage.png";
        ann.Do("shot " + picture);
        FAIL() << "no way back to the garage from " << ann.Do("scene") << "; the screen is in " << picture;
    }
    ann.Do("limit 60\n run 2");
    Search(ann);
    // The session's socket says each time that it finds no server, and nothing else is logged as an error.
    ann.AllowErrors({"WS:"});
}

TEST_F(OutageJourney, FocusLostWithTheFireButtonHeldStopsTheFiringAndLeavesNothingHeld)
{
    server.Command("data Weapon_1 AmmoAtStart 2000");
    SetBotPower(0);
    Player ann = LaunchIntoGarage();
    ann.Do("click Play\n run 0.5\n click Arena\n wait shown Inventory\n run 1");
    const std::string full = ann.Do("tap Alpha3\n run 0.5\n text AmmoLabel");
    ann.Do("look 0 -400\n press Mouse0\n wait shown bullet_hole\n focus false");
    const std::string ammo = ann.Do("text AmmoLabel");
    EXPECT_NE(ammo, full);
    ann.Do("run 1");
    EXPECT_EQ(ann.Do("text AmmoLabel"), ammo) << "still firing without the focus";
    ann.Do("focus true\n run 1");
    EXPECT_EQ(ann.Do("text AmmoLabel"), ammo) << "the fire button stayed held";
    ann.Do("tap Mouse0 0.3\n run 0.2");
    EXPECT_NE(ann.Do("text AmmoLabel"), ammo) << "the fire button works again";
}

} // namespace
