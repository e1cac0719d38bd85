/*
 * Turns a command line into `LaunchOptions` and settings, calls the program's `run` with them, and
 * turns what is thrown into one line and an exit code. `Declare` binds the fields of `CommandLine`
 * to the parser, the parse fills them in, and `Apply` then carries them over to the options and
 * `AppSettings`.
 */
#include "apps/launcher/launch_options.h"

#include "apps/launcher/game_run.h"
#include "platform/base/random.h"
#include "platform/base/settings.h"
#include "platform/sdk/device.h"
#include "platform/storage/profile_files.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

namespace {

struct CommandLine {
    LaunchOptions options{.dataFolder = ProfileFiles::DefaultDataFolder()};
    std::string language, platform;
    std::vector<std::string> settings;
    // Starts from the defaults in `options`, which must therefore stay declared above it: members
    // are initialized in the order of their declaration.
    std::array<int, 2> size{options.width, options.height};
    bool debug = false;

    void Declare(CLI::App& app, Program program)
    {
        // An empty result means that the name is accepted. The profile becomes a folder under the
        // data folder, so "guest2" passes while "../x" is refused, since it would lead out of
        // there.
        const auto plainName = [](const std::string& name) {
            return name.empty() || name[0] == '.' || name.find('/') != name.npos ? "must be a plain name" : "";
        };
        app.add_option("--data", options.dataFolder, "Where profiles and the local server keep their data")
            ->capture_default_str();
        app.add_option("--profile", options.profile, "One device with one account")
            ->check(plainName)
            ->capture_default_str();
        app.add_option("--server", options.server, "Play on this server instead of the local one")
            ->type_name("HOST:PORT");
        app.add_option("--language", language, "English or Chinese");
        app.add_option("--platform", platform, "Behave as desktop, android, ios or web");
        // "1920x1080" is split at the x, and the range is checked for each of the two numbers.
        app.add_option("--size", size, "The window's size")
            ->delimiter('x')
            ->check(CLI::Range(240, 8192))
            ->type_name("WxH");
        app.add_flag("--full-screen", options.fullScreen, "Start in full screen; F11 switches");
        app.add_flag("--debug", debug, "Make the developer console reachable");
        // One value for each `--set`. Otherwise the list would also swallow the words after it;
        // several settings take several `--set`.
        app.add_option("--set", settings, "Override a setting")->type_name("KEY=VALUE")->allow_extra_args(false);
        // The game does not know these options: giving it one is a parse error, and its first
        // scene stays "Boot".
        if (program == Program::Driver) {
            app.add_flag("--window", options.window, "Show a window, and take its events too");
            app.add_option("--scene", options.scene, "The first scene, or \"none\"")->capture_default_str();
            app.add_option_function<std::uint64_t>("--seed", Random::Seed, "Draw the same random numbers in every run");
        }
    }

    void Apply()
    {
        // `std::tie` can be assigned from a tuple but not from an array, so `std::tuple_cat` makes
        // one of it.
        std::tie(options.width, options.height) = std::tuple_cat(size);
        for (const std::string& setting : settings)
            AppSettings::Override(setting);
        // Empty means that the option was not given, and the setting keeps its value.
        if (!language.empty())
            AppSettings::Set("language", language);
        if (!platform.empty())
            AppSettings::Set("platform", platform);
        if (debug)
            AppSettings::Set("debug", "true");

        // Wrong values are reported now, rather than from the middle of a frame.
        Device::CurrentPlatform();
        // Reads the setting back instead of looking at `language`, so a value that came through
        // `--set` is checked too.
        if (const std::string chosen = AppSettings::Get("language"); chosen != "English" && chosen != "Chinese")
            throw SettingError("the language must be English or Chinese, not \"" + chosen + '"');
    }
};

int Report(std::string_view name, const std::exception& fault, int exitCode)
{
    std::cerr << name << ": " << fault.what() << '\n';
    return exitCode;
}

} // namespace

int Launch(Program program, int argc, char** argv, const std::function<void(const LaunchOptions&)>& run)
{
    const bool isGame = program == Program::Game;
    const std::string name = isGame ? "gorvash" : "gorvash-drive";
    CLI::App app(
        isGame ? "Gorvash, a block-world shooter." : "The game, played by commands on standard input; try \"help\".",
        name);
    // The parser keeps references to these fields, so the object has to stay where it is until the
    // parse is over.
    CommandLine line;
    line.Declare(app, program);
    try {
        app.parse(argc, argv);
        line.Apply();
        // Writing to a connection that the other side has closed then fails with an error instead
        // of ending the process.
        std::signal(SIGPIPE, SIG_IGN);
        ShareHeaps();
        run(line.options);
        return 0;
    } catch (const CLI::Success& help) {
        // CLI11 reports a request for help as an exception derived from `ParseError`, so this
        // handler must stand before the next one.
        return app.exit(help);
    } catch (const CLI::ParseError& fault) {
        return Report(name, fault, 2);
    } catch (const SettingError& fault) {
        // The game's `--server` address is parsed only within `run`, on another thread; its
        // SettingError arrives through the future and ends here as well.
        return Report(name, fault, 2);
    } catch (const std::exception& fault) {
        return Report(name, fault, 1);
    }
}
