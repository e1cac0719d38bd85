/*
 * Plays the real game program through a text channel: a `Player` writes commands to a child
 * process and reads lines until "ok" or an error, and a `Journey` starts such players against one
 * server and data folder. Each launch writes its errors to a log of its own, whose end is printed
 * if the test fails. A player's process pointer is null once the game has quit, been killed or
 * died, and its destructor then has nothing left to do.
 */
#include "support/journey.h"

#include "platform/base/parse_value.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <utility>

Player::Player(std::vector<std::string> arguments, const std::string& log)
    : process(std::make_unique<ChildProcess>("gorvash-drive", std::move(arguments), ChildProcess::Errors::ToFile, log))
{
}

// A destructor must not throw, so a fault while quitting becomes a test failure instead.
Player::~Player()
{
    try {
        if (process)
            Quit();
    } catch (const std::exception& fault) {
        ADD_FAILURE() << fault.what();
    }
}

std::string Player::Ask(const std::string& command, std::string& output)
{
    // Far above the default of `ReadLine`, since one command may play through a long stretch of
    // the game.
    constexpr int wallSeconds = 600;
    process->WriteLine(command);
    while (const std::optional<std::string> line = process->ReadLine(wallSeconds)) {
        // These lines end the answer and are not part of the output. An output line that reads
        // just "ok" would be taken for the end.
        if (*line == "ok" || line->starts_with("error: "))
            return *line;
        output += (output.empty() ? "" : "\n") + *line;
    }
    // The pointer is emptied first, so that the destructor does not try to quit a game that is
    // gone.
    const int exitCode = std::exchange(process, nullptr)->Wait();
    throw std::runtime_error("the game ended with code " + std::to_string(exitCode) + " during \"" + command + '"');
}

// Runs the commands one by one, skips empty lines and joins all their output. The first error
// throws with the command's text, and those after it are not sent.
std::string Player::Do(const std::string& commands)
{
    std::string output;
    for (std::string_view command : ParseList(commands, '\n'))
        if (const std::string end = command.empty() ? "ok" : Ask(std::string(command), output); end != "ok")
            throw std::runtime_error('"' + std::string(command) + "\": " + end);
    return output;
}

bool Player::Try(const std::string& command)
{
    std::string output;
    // Only an error answer gives false. A game that ends or stays silent too long still throws.
    return Ask(command, output) == "ok";
}

void Player::AllowErrors(const std::vector<std::string>& parts)
{
    allowedErrors.insert(allowedErrors.end(), parts.begin(), parts.end());
}

std::string Player::UnexpectedErrors()
{
    const std::string errors = Do("errors");
    std::string unexpected;
    // A line is passed over when it contains any of the allowed parts, so a short part can hide
    // more than was meant.
    for (std::string_view line : ParseList(errors, '\n'))
        if (!line.empty() && std::ranges::none_of(allowedErrors, [&](const std::string& part) {
                return line.find(part) != std::string_view::npos;
            }))
            unexpected.append(unexpected.empty() ? "" : "\n").append(line);
    return unexpected;
}

void Player::Quit()
{
    // Asked while the game still runs, as it cannot answer after "quit". The check does not stop
    // the method, so the game is ended properly even when it fails.
    EXPECT_EQ(UnexpectedErrors(), "");
    Do("quit");
    EXPECT_EQ(std::exchange(process, nullptr)->Wait(), 0);
}

// The process object's destructor does the killing. No errors are looked at, and the player can
// take no more commands.
void Player::Kill() { process.reset(); }

void Player::Freeze(bool frozen) { process->Freeze(frozen); }

int Player::Id() const { return process->Id(); }

Player Journey::Launch(const std::string& profile, std::vector<std::string> options)
{
    // Each device draws its own numbers, but the same ones in every run.
    options.insert(options.begin(), {"--seed", std::to_string(std::hash<std::string>{}(profile) % 1000)});
    // English is only the default: a test that names a language keeps its own.
    if (std::ranges::find(options, "--language") == options.end())
        options.insert(options.begin(), {"--language", "English"});
    // Each insertion goes to the front, so the options that the test gave stay last.
    options.insert(options.begin(), {"--data", folder.Path(), "--profile", profile, "--server", server.Address()});
    return LaunchWithArguments(std::move(options), profile);
}

Player Journey::LaunchWithArguments(std::vector<std::string> arguments, const std::string& name)
{
    // The number counts launches, so two starts of profile "a" write "1-a.log" and "2-a.log" and
    // neither log mixes with the other.
    logs.push_back(fmt::format("{}/{}-{}.log", folder.Path(), logs.size() + 1, name));
    return Player(std::move(arguments), logs.back());
}

Journey::~Journey()
{
    if (!HasFailure())
        return;
    // Only the last lines are kept while reading, so a long log costs little memory and does not
    // flood the output.
    constexpr std::size_t shown = 80;
    for (const std::string& log : logs) {
        std::ifstream file(log);
        std::deque<std::string> last;
        for (std::string line; std::getline(file, line);) {
            last.push_back(std::move(line));
            if (last.size() > shown)
                last.pop_front();
        }
        fmt::print("--- the end of {}\n", std::filesystem::path(log).filename().string());
        for (const std::string& line : last)
            fmt::print("{}\n", line);
    }
    std::fflush(stdout);
}

Player Journey::LaunchIntoGarage(const std::string& profile, std::vector<std::string> options)
{
    // Both commands come before the launch, so the server has them in place when the game first
    // speaks to it.
    server.Command("new-accounts known");
    server.Command("set default TrainingState 6");
    Player player = Launch(profile, std::move(options));
    Recover(player);
    return player;
}

namespace {

/// A new marathon day opens the quests by itself.
void CloseTheDaysQuests(Player& player)
{
    // The panel comes up only on some launches, so it is looked for rather than waited for, which
    // would fail on the others.
    if (player.Sees("Panel_Task"))
        player.Do("run 0.5\n click Panel_Task/Back\n run 0.5");
}

} // namespace

void Journey::Recover(Player& player)
{
    player.Do("wait shown Recover\n click Recover\n wait scene GaragePlayer\n run 2");
    CloseTheDaysQuests(player);
}

Player Journey::Relaunch(const std::string& profile)
{
    Player player = Launch(profile);
    player.Do("wait scene GaragePlayer\n run 1");
    // Prizes may follow one another, so it collects until the panel no longer shows. The quests
    // are closed after that.
    while (player.Sees("Panel_GetPrize"))
        player.Do("click Panel_GetPrize/Collect\n run 1");
    CloseTheDaysQuests(player);
    return player;
}

void Journey::SetBotPower(float power)
{
    for (const char* bot : {"Rookie", "Cadet", "Plinker", "Scout", "Brawler"})
        server.Command(fmt::format("data Bot_{} Power {}", bot, power));
}

void Journey::KeepTeamBattlesOnFort()
{
    for (const char* map : {"DerarEvezo", "Laboratory"})
        server.Command(fmt::format("data {} Modes 5", map));
}

void Journey::GiveDailies(const std::string& profile, const std::vector<std::string>& quests)
{
    // This visit makes the server store a record for the account. The game has quit before the
    // record is changed, so it cannot write its own version over it.
    LaunchIntoGarage(profile).Quit();
    std::string record = server.Command("get-record last SoftTask");
    const std::string start = R"(\"dailyTasks\":[)", end = R"(],\"dailyBlockTasks\")";
    // Points just behind the opening bracket, and the replacement stops before the closing one, so
    // only the list between them changes: [A] with quests B and C becomes [B,C]. Both markers must
    // be in the record.
    const size_t from = record.find(start) + start.size();
    std::string list;
    for (const std::string& quest : quests)
        list += (list.empty() ? "" : ",") + quest;
    record.replace(from, record.find(end) - from, list);
    server.Command("set-record last SoftTask " + record);
}

std::string Journey::DailyQuest(
    int id, int type, const std::string& title, int done, int needed, const std::string& kind, const std::string& own)
{
    // The stored record is itself a text inside JSON, so its quotes are escaped.
    const std::string typeName = kind.empty() ? "" : fmt::format(R"(\"$type\":\"SoftTasks.{}, Gorvash\",)", kind);
    // Doubled braces stand for single ones, and the values follow the text's order, not the
    // parameters': with `done` 1 and `needed` 5 it holds progressCurrent 1 and progressWin 5.
    // Fields in `own` are added at the end after a comma and must come with their quotes escaped
    // in the same way.
    return fmt::format(R"({{{}\"id\":{},\"level\":5,\"progressCurrent\":{},\"progressWin\":{},\"rewardCount\":10,)"
                       R"(\"prizeType\":4,\"localization\":\"{}\",\"activated\":true,\"replaced\":false,)"
                       R"(\"compareResult\":false,\"type\":{},\"prizeId\":\"\"{}}})",
        typeName, id, done, needed, title, type, own.empty() ? "" : "," + own);
}

void Journey::SwitchOffAimingAids(Player& player)
{
    // The clicks do not look at the present state, so this counts on both aids being on.
    player.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
}

Player Journey::RecoverAfterReinstall(const std::string& profile)
{
    // Must come before the launch, while no game has the profile's database open. The server's
    // data stays, so the account can be recovered.
    DeletePreferences(profile);
    Player player = Launch(profile);
    Recover(player);
    return player;
}

void Journey::DeletePreferences(const std::string& profile)
{
    // SQLite keeps unfinished work in these companion files, and one left behind could be applied
    // to the next database of that name. Removing a file that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(folder.Path() + "/profiles/" + profile + "/preferences.db" + suffix);
}
