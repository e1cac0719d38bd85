#pragma once

#include "support/claimed_port.h"
#include "support/server_process.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>

/// One running gorvash-drive. When it ends, an error in its log that was not taken with "errors" fails the test.
class Player {
public:
    /// Its log goes to the file `log`.
    Player(std::vector<std::string> arguments, const std::string& log);
    Player(Player&&) = default;
    ~Player();

    /// Runs commands, one a line, and gives their output. Throws at the first that fails.
    std::string Do(const std::string& commands);
    /// Whether the command succeeded.
    bool Try(const std::string& command);
    bool Sees(const std::string& path) { return Do("shown " + path) == "true"; }
    int Pref(const std::string& key) { return std::stoi(Do("pref " + key)); }

    /// Errors that hold one of these parts are logged by this game on purpose: when it ends they pass, and any other
    /// error still fails the test.
    void AllowErrors(const std::vector<std::string>& parts);
    /// The errors logged since the last asking, one a line, that no `AllowErrors` part covers.
    std::string UnexpectedErrors();

    /// Closes the game as a player would, and checks its log and exit code.
    void Quit();
    /// Ends it without warning.
    void Kill();
    /// Stops the program where it stands, as a hung device does, or lets it go on.
    void Freeze(bool frozen);
    /// Its process id, for what must signal it from another thread.
    int Id() const;

private:
    /// The line that ended the answer.
    std::string Ask(const std::string& command, std::string& output);

    std::unique_ptr<ChildProcess> process;
    std::vector<std::string> allowedErrors;
};

/// A place of the game by name, and the commands that take a player there from the garage.
struct Way {
    const char* name;
    const char* there;
};

/// A server of its own, on a port of its own that it can be restarted on, for players who act through input only.
class Journey : public testing::Test {
protected:
    /// No advert is proposed before a battle, unless the journey configures "BattlesToAdvProposal".
    Journey() { server.Command("config BattlesToAdvProposalAndroid 0"); }
    /// A failed journey ends with the last lines of each game's log. The logs stay in files until then, so that what
    /// failed is read first, and is not lost in the middle of four games' output.
    ~Journey() override;

    /// Starts the game in English, unless the options name a language. The same profile is the same device; another is
    /// another account.
    Player Launch(const std::string& profile = "ann", std::vector<std::string> options = {});
    /// Starts the game on a new device whose account has finished the training, and waits for the garage. Prepare the
    /// account beforehand with the server's "set default FIELD VALUE".
    Player LaunchIntoGarage(const std::string& profile = "ann", std::vector<std::string> options = {});
    /// Starts gorvash-drive with these arguments alone; `name` names its log.
    Player LaunchWithArguments(std::vector<std::string> arguments, const std::string& name);
    /// What a reinstall does to a device.
    void DeletePreferences(const std::string& profile = "ann");
    /// Reinstalls, starts again, recovers the account and waits for the garage.
    Player RecoverAfterReinstall(const std::string& profile = "ann");

    /// Starts the game again on a device that has played, and waits for the garage, past the prizes and the quests
    /// that a new day brings.
    Player Relaunch(const std::string& profile = "ann");

    /// Takes the offer to recover the account, and waits for the garage.
    static void Recover(Player& player);

    /// Every bot of the arena and of the bot matches hits with this power; 0 makes them harmless.
    void SetBotPower(float power);
    /// The maps other than Fort offer only the capture point, so that every team battle is on Fort.
    void KeepTeamBattlesOnFort();
    /// Plays the account of `profile` once, then stores these daily quests in place of those it drew.
    void GiveDailies(const std::string& profile, const std::vector<std::string>& quests);
    /// A daily quest for `GiveDailies`. A quest of a kind with rules of its own names the kind and adds its members,
    /// escaped as the record holds them: "WinInMode" and R"(\"desiredMode\":4)".
    static std::string DailyQuest(int id, int type, const std::string& title, int done, int needed,
        const std::string& kind = "", const std::string& own = "");
    /// Switches off auto-fire and auto-aim in the garage's settings, so that every shot is the player's own.
    static void SwitchOffAimingAids(Player& player);

    TemporaryFolder folder;
    ServerProcess server{folder.Path() + "/server", ClaimPort()};

private:
    std::vector<std::string> logs;
};
