#include "support/journey.h"
#include "support/soak.h"

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <random>
#include <thread>

namespace {

/// What the player holds, as the game shows it or the server stores it.
struct Purse {
    int coins = 0;
    int gems = 0;
    bool operator==(const Purse&) const = default;
};

std::string Describe(const Purse& purse) { return fmt::format("{} coins and {} gems", purse.coins, purse.gems); }

/// Something a player does in the garage, as the commands that play it. A fault may come after any of them.
struct Step {
    const char* name;
    std::vector<std::string> commands;
    int coins = 0; ///< What it costs (less than 0) or earns at most; a match earns a varying amount.
    int gems = 0;
    std::size_t paidAfter = 0; ///< From which command on the purchase is paid; 0 when nothing is paid.
};

const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps = {
        {"gems",
            {"click Bank\n wait shown Panel_Bank\n run 0.5\n click Tabs/Energy\n run 0.1", "click gems_1/Buy",
                "wait shown Accept\n run 0.5", "click Accept", "wait pref Energy {gems}\n run 0.5",
                "click Panel_Bank/Back\n wait hidden Panel_Bank\n run 0.5"},
            0, 30, 4},
        {"armour",
            {"click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Armor\n run 0.1",
                "click Goods/Head_Guardian\n run 0.1", "click Details/Buy", "run 0.6",
                "click ShopPlayer/Back\n wait scene GaragePlayer\n run 0.5"},
            -1, 0, 3},
        {"match",
            {"click Play\n run 0.5", "click BotDeathmatch\n run 0.1", "wait shown Inventory\n run 2",
                "limit 200\n wait shown PanelPlayerList/Next\n limit 60\n run 0.5",
                "click PanelPlayerList/Next\n run 1", "click PanelFinish/Exit\n run 0.5",
                "click Quit\n wait scene GaragePlayer\n run 1"},
            1, 0, 0},
    };
    return steps;
}

/// The game killed between two commands, the server killed at any moment, an ordinary quit, and the game killed at any
/// moment, such as while a request is on its way.
enum class Fault { KillGame, KillServer, Quit, KillGameAnyMoment };
constexpr const char* faultNames[] = {
    "a kill of the game", "a kill of the server", "a quit", "a kill of the game at any moment"};

class FaultJourney : public Journey {
protected:
    ServerProcess& Server() { return restarted ? *restarted : server; }

    static Purse Shown(Player& player) { return {player.Pref("Coins"), player.Pref("Energy")}; }
    Purse Stored()
    {
        return {std::stoi(Server().Command("get last Coins")), std::stoi(Server().Command("get last Energy"))};
    }

    /// Starts the game again on the same device, and waits until it has shown the garage and sent what it kept.
    Player Relaunch()
    {
        Player player = Launch();
        if (!player.Try("wait scene GaragePlayer")) {
            const std::string picture = testing::TempDir() + "gorvash-fault-start.png";
            player.Do("shot " + picture);
            throw std::runtime_error("no garage after a restart but " + player.Do("scene") + ", in " + picture);
        }
        player.Do("run 3");
        if (player.Sees("Panel_Task"))
            player.Do("run 0.5\n click Panel_Task/Back\n run 0.5");
        return player;
    }

    std::unique_ptr<ServerProcess> restarted;
};

TEST_F(FaultJourney, NothingAnsweredIsLostOrDoubledWhenTheGameOrTheServerDiesDuringPurchasesAndMatches)
{
    server.Command("set default Level 12");
    server.Command("set default Coins 20000");
    std::mt19937 random(Soak::Seed());
    std::optional<Player> player(LaunchIntoGarage());
    Purse before = Shown(*player);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(Soak::Seconds(30));
    bool armourOwned = false;
    for (int round = 0; round == 0 || std::chrono::steady_clock::now() < end; ++round) {
        std::vector<const Step*> choices;
        for (const Step& step : Steps())
            if (step.coins >= 0 || !armourOwned)
                choices.push_back(&step);
        const Step& step = *choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
        const auto fault = static_cast<Fault>(std::uniform_int_distribution(0, 3)(random));
        const std::size_t stop = std::uniform_int_distribution<std::size_t>(1, step.commands.size())(random);
        const float extra = std::uniform_real_distribution<float>(0, 0.5f)(random);
        const std::string round_ = fmt::format("round {}: {} interrupted after {} of {} commands by {}", round,
            step.name, stop, step.commands.size(), faultNames[static_cast<int>(fault)]);
        fmt::print("{}\n", round_);
        SCOPED_TRACE(round_);

        std::jthread killer;
        std::atomic<bool> gameKilled = false;
        const int delayMs = std::uniform_int_distribution(0, 1500)(random);
        if (fault == Fault::KillServer) {
            // The session's socket says each time that it finds no server, and nothing else is logged as an error.
            player->AllowErrors({"WS:"});
            killer = std::jthread([this, delayMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                Server().Kill();
            });
        } else if (fault == Fault::KillGameAnyMoment) {
            killer = std::jthread([id = player->Id(), delayMs, &gameKilled] {
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                gameKilled = true;
                ::kill(id, SIGKILL);
            });
        }
        std::size_t completed = 0;
        try {
            for (std::size_t command = 0; command < stop; ++command, ++completed) {
                // A purchase may bring a prize, such as a level of the VIP.
                if (player->Sees("Panel_GetPrize"))
                    player->Do("run 0.5\n click Panel_GetPrize/Collect\n wait hidden Panel_GetPrize");
                player->Do(
                    fmt::format(fmt::runtime(step.commands[command]), fmt::arg("gems", before.gems + step.gems)));
            }
        } catch (const std::exception& failure) {
            if (!gameKilled) {
                const std::string picture = fmt::format("{}gorvash-fault-round-{}.png", testing::TempDir(), round);
                player->Try("shot " + picture);
                FAIL() << failure.what() << "; the screen is in " << picture;
            }
        }
        Purse seen;
        if (fault == Fault::KillGameAnyMoment) {
            killer.join();
            player->Kill();
        } else {
            player->Do(fmt::format("run {}", extra));
            seen = Shown(*player);
        }
        if (fault == Fault::KillServer) {
            // A child process ends with the thread that started it, so the server starts again from here.
            killer.join();
            restarted = std::make_unique<ServerProcess>(folder.Path() + "/server", server.Port());
            restarted->Command("config BattlesToAdvProposalAndroid 0");
        }
        if (fault == Fault::KillGame)
            player->Kill();
        else if (fault != Fault::KillGameAnyMoment)
            player->Quit();

        Player again = Relaunch();
        const Purse after = Shown(again);
        EXPECT_EQ(after, Stored()) << "the game shows " << Describe(after) << ", the server holds "
                                   << Describe(Stored());
        const bool paid = step.paidAfter > 0 && completed >= step.paidAfter;
        // Killed during the command that pays, the game may or may not have paid.
        const bool mayHavePaid = paid || (gameKilled && step.paidAfter > 0 && completed + 1 == step.paidAfter);
        if (step.gems > 0 && mayHavePaid && !paid)
            EXPECT_TRUE(after.gems == before.gems || after.gems == before.gems + step.gems) << after.gems;
        else if (step.gems > 0)
            EXPECT_EQ(after.gems, before.gems + (paid ? step.gems : 0)) << "a paid purchase is granted once";
        else
            EXPECT_EQ(after.gems, before.gems);
        if (step.coins < 0) {
            EXPECT_TRUE(after.coins == before.coins || (mayHavePaid && after.coins < before.coins))
                << Describe(before) << " before, " << Describe(after) << " after";
            armourOwned = after.coins < before.coins;
        } else if (step.coins > 0)
            EXPECT_GE(after.coins, before.coins);
        else
            EXPECT_EQ(after.coins, before.coins);
        if (fault == Fault::KillGame || fault == Fault::Quit)
            EXPECT_EQ(after, seen) << "what the game showed before it ended";
        before = after;
        player.reset();
        player.emplace(std::move(again));
        if (HasFailure())
            break;
    }
}

} // namespace
