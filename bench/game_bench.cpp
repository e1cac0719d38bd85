#include "measures.h"

#include "apps/launcher/game_run.h"
#include "game/character/bots/bot_controller.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "platform/base/settings.h"
#include "platform/input/input_feed.h"
#include "platform/render/drawing.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/gestures.h"
#include "platform/widgets/inspection.h"
#include "server/game_server.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using Figures = std::map<std::string, double>;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// A line of /proc/self/status, in megabytes.
double StatusMegabytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

/// The game as a player starts it: its own data folder with the built-in server, in a window of 1280 x 720 (drawn
/// offscreen by the same software rasteriser), moved by the wall clock and drawn every frame as the game's loop does.
class PlayedGame {
public:
    /// `server` is "HOST:PORT", or empty for the built-in one.
    explicit PlayedGame(const std::string& folder, const std::string& server = "")
        : serverStart(Options(folder, server)),
          window(OpenGameWindow(Options(folder, server), true)),
          run(std::make_unique<GameRun>(Options(folder, server), std::move(serverStart)))
    {
    }

    ~PlayedGame() { InputFeed::ReleaseAll(); }

    /// One frame; answers how long it took, in seconds.
    double Frame(bool draw = true)
    {
        const Clock::time_point start = Clock::now();
        ++frames;
        run->TheWorld().Step(std::chrono::duration<float>(start - std::exchange(last, start)).count());
        Preferences::Flush();
        if (draw) {
            Drawing::DrawFrame();
            window->Present();
        }
        return SecondsSince(start);
    }

    /// The frames drawn so far.
    int Frames() const { return frames; }

    void Wait(std::string_view what, const std::function<bool()>& done, double limit = 60)
    {
        for (const Clock::time_point start = Clock::now(); !done(); Frame())
            if (SecondsSince(start) > limit)
                throw std::runtime_error(fmt::format("waited {} s in vain for {}", limit, what));
    }

    void RunFor(double seconds)
    {
        for (const Clock::time_point start = Clock::now(); SecondsSince(start) < seconds;)
            Frame();
    }

    static bool Sees(std::string_view path)
    {
        const std::vector<Ref<SceneObject>> found = Inspection::FindAll(path);
        return std::ranges::any_of(found, [](const Ref<SceneObject>& object) { return Inspection::IsShown(*object); });
    }

    void WaitForScene(const std::string& name)
    {
        Wait("the scene " + name, [&] { return Scenes::ActiveName() == name && !Scenes::IsLoading(); });
    }

    /// Answers when the press began.
    Clock::time_point Click(std::string_view path)
    {
        Wait(path, [&] { return Sees(path); });
        // Windows slide in: press where the widget has come to rest.
        RunFor(0.5);
        const Clock::time_point pressed = Clock::now();
        Gestures([this] { Frame(); }).Click(Inspection::Find(path));
        return pressed;
    }

    void Tap(KeyCode key)
    {
        InputFeed::Press(key);
        Frame();
        InputFeed::Release(key);
        do
            Frame();
        while (InputFeed::IsBusy());
    }

    /// The garage, once the quests that a new marathon day opens are out of the way.
    void WaitForGarage()
    {
        WaitForScene("GaragePlayer");
        RunFor(1.5);
        if (Sees("Panel_Task"))
            Click("Panel_Task/Back");
        RunFor(0.5);
    }

    /// Clicks a card of the quick-battle menu; answers when the click was made.
    Clock::time_point StartMatch(std::string_view card)
    {
        Click("Play");
        return Click(fmt::format("Panel_Quick_Battle/{}", card));
    }

    /// Waits for the match's interface; an advert proposed before the battle is skipped, as most players do.
    void WaitForBattle()
    {
        Wait("the match's interface", [] { return Sees("Inventory") || Sees("AdvPropositionPanel/Skip"); });
        if (!Sees("Inventory")) {
            Click("AdvPropositionPanel/Skip");
            Wait("the match's interface", [] { return Sees("Inventory"); });
        }
    }

    void LeaveMatch()
    {
        Tap(KeyCode::Escape);
        Click("Panel_Pause/Leave");
        Click("Quit");
        WaitForGarage();
    }

private:
    static LaunchOptions Options(const std::string& folder, const std::string& server)
    {
        return {.dataFolder = folder, .server = server};
    }

    ServerStart serverStart;
    std::unique_ptr<Window> window;
    std::unique_ptr<GameRun> run;
    Clock::time_point last = Clock::now();
    int frames = 0;
};

/// Runs `work` in a process of its own, so that every run starts as the game does, and takes the figures it sends.
Figures InChild(const std::function<Figures()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        ShareHeaps();
        std::string out;
        int code = 0;
        try {
            for (const auto& [name, value] : work())
                out += fmt::format("{} {}\n", name, value);
        } catch (const std::exception& fault) {
            out = fmt::format("error {}\n", fault.what());
            code = 1;
        }
        [[maybe_unused]] const ssize_t written = write(pipeEnds[1], out.data(), out.size());
        _exit(code);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        throw std::runtime_error(fmt::format("the game stopped by signal {}", WTERMSIG(status)));

    Figures figures;
    std::istringstream lines(text);
    for (std::string name, rest; lines >> name && std::getline(lines, rest);) {
        if (name == "error")
            throw std::runtime_error(rest);
        figures[name] = std::stod(rest);
    }
    return figures;
}

/// A loopback port that nothing listens on now.
int FreeLoopbackPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    const bool bound = probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0
        && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (probe >= 0)
        close(probe);
    if (!bound)
        throw std::runtime_error("no free loopback port");
    return ntohs(address.sin_port);
}

/// A data folder whose account has finished training and been recovered once, so that a start goes to the garage. The
/// server that prepares it works on the built-in server's files, with the operator's settings that only last a run.
/// The built-in server gets a port of its own: on the usual one a game that someone else plays on this machine would
/// answer with its own accounts.
/// A folder of the benchmark's own, removed when it ends; the children that it forks leave it to the parent.
class OwnFolder {
public:
    OwnFolder() : path((std::filesystem::temp_directory_path() / "gorvash-bench-XXXXXX").string())
    {
        if (!mkdtemp(path.data()))
            throw std::runtime_error("no temporary folder");
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    ~OwnFolder()
    {
        if (getpid() == owner) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }

    std::string path;

private:
    pid_t owner = getpid();
};

const std::string& KnownAccount()
{
    static const OwnFolder own;
    static const std::string folder = [] {
        const std::string& made = own.path;
        InChild([&] {
            GameServer server(made + "/server", "127.0.0.1", 0);
            server.Command("new-accounts known");
            server.Command("set default TrainingState 6");
            // The arena opens at this level.
            server.Command("set default Level 12");
            PlayedGame game(made, fmt::format("127.0.0.1:{}", server.Port()));
            game.Click("Recover");
            game.WaitForGarage();
            return Figures{};
        });
        const std::string own = fmt::format("http://127.0.0.1:{}/", FreeLoopbackPort());
        AppSettings::Set("configServer", own);
        AppSettings::Set("updateServer", own);
        return made;
    }();
    return folder;
}

/// Takes the figures of `work`, played on the known account in a process of its own once per iteration. A run that
/// fails skips the benchmark with its reason, so that the others still run, and answers nothing.
std::optional<Figures> Measure(benchmark::State& state, const std::function<Figures()>& work)
{
    Figures figures;
    for (auto _ : state) {
        try {
            // Prepared here, not in the child, so that every benchmark plays the same account.
            KnownAccount();
            figures = InChild(work);
        } catch (const std::exception& fault) {
            state.SkipWithError(fault.what());
        }
    }
    if (state.error_occurred())
        return std::nullopt;
    return figures;
}

/// Where the start's time goes: the moments at which each step began and ended, each scene came and the first garage
/// frame was drawn, printed at the end with `--trace`.
class StartTrace {
public:
    StartTrace()
        : steps([this](Log::Level, std::string_view line) {
              // The start's controller marks its steps' lines with a colour.
              if (line.starts_with("<color=") && line.ends_with("</color>"))
                  Note(line.substr(line.find('>') + 1, line.size() - line.find('>') - 1 - 8));
          })
    {
        Scenes::OnLoaded().Subscribe(Tracked::Process(), [this](const std::string& scene) { Note("scene " + scene); });
    }

    void SetGame(const PlayedGame& played) { game = &played; }

    /// Not logged: a listener must not log.
    void Note(std::string_view what)
    {
        moments.push_back({SecondsSince(start), game ? game->Frames() : 0, std::string(what)});
    }

    void Print() const
    {
        if (!printTrace)
            return;
        double before = 0;
        for (const Moment& moment : moments) {
            fmt::print("trace {:7.3f} s (+{:6.3f}) frame {:4}  {}\n", moment.seconds, moment.seconds - before,
                moment.frame, moment.what);
            before = moment.seconds;
        }
        std::fflush(stdout);
    }

private:
    struct Moment {
        double seconds;
        int frame;
        std::string what;
    };

    const Clock::time_point start = Clock::now();
    const PlayedGame* game = nullptr;
    std::vector<Moment> moments;
    Log::Listener steps;
};

void StartToGarage(benchmark::State& state)
{
    const std::optional<Figures> figures = Measure(state, [] {
        const Clock::time_point start = Clock::now();
        StartTrace trace;
        PlayedGame game(KnownAccount());
        trace.SetGame(game);
        trace.Note("window and game made");
        game.WaitForScene("GaragePlayer");
        trace.Note("garage ready");
        game.Frame();
        const double seconds = SecondsSince(start);
        trace.Note("first garage frame drawn");
        trace.Print();
        return Figures{{"seconds", seconds}};
    });
    if (figures)
        state.counters["s"] = figures->at("seconds");
}

int BotCount() { return static_cast<int>(SceneObject::FindComponents<BotController>().size()); }

/// In the arena, once its waves have brought ten bots, moves and fires among them at one quality for `seconds`,
/// drawing every frame; then the same without drawing.
Figures PlayTheArena(int quality, double seconds)
{
    PlayedGame game(KnownAccount());
    game.WaitForGarage();
    Preferences::SetInt("EffectsQuality", quality);
    QualityEffectsController::LoadLevel();
    const Clock::time_point clicked = game.StartMatch("Arena");
    game.WaitForBattle();
    game.Frame();
    Figures figures{{"load", SecondsSince(clicked)}};
    game.Wait("ten bots", [] { return BotCount() >= 10; });

    std::vector<double> frames;
    const auto play = [&](bool draw) {
        frames.clear();
        InputFeed::Press(KeyCode::W);
        InputFeed::Press(KeyCode::Mouse0);
        for (const Clock::time_point start = Clock::now(); SecondsSince(start) < seconds;) {
            // Sweep the view to and fro, so that the whole arena and its bots pass before the eye, and hop now and
            // then.
            const double phase = SecondsSince(start);
            InputFeed::MoveMouseBy({static_cast<float>(std::sin(phase * 0.8) * 9), 0});
            if (static_cast<int>(phase) % 4 == 3)
                InputFeed::Press(KeyCode::Space);
            else
                InputFeed::Release(KeyCode::Space);
            frames.push_back(game.Frame(draw));
        }
        InputFeed::ReleaseAll();
    };
    figures["bots"] = BotCount();
    play(true);
    figures["bots_after"] = BotCount();
    double total = 0;
    for (const double frame : frames)
        total += frame;
    figures["fps"] = static_cast<double>(frames.size()) / total;
    figures["worst"] = Percentile(frames, 0.999) / Percentile(frames, 0.5);
    figures["quality"] = static_cast<double>(QualityEffectsController::currentQualityLevel);
    figures["peak"] = StatusMegabytes("VmHWM:");
    play(false);
    figures["logic"] = Percentile(frames, 0.5) * 1000;
    return figures;
}

void Arena(benchmark::State& state, int quality)
{
    const std::optional<Figures> measured = Measure(state, [&] { return PlayTheArena(quality, 15); });
    if (!measured)
        return;
    const Figures& figures = *measured;
    if (figures.at("quality") != quality) {
        state.SkipWithError(fmt::format("the game lowered its quality to {} by itself", figures.at("quality")).c_str());
        return;
    }
    fmt::print(stderr, "({} bots at the start, {} at the end)\n", figures.at("bots"), figures.at("bots_after"));
    state.counters["fps"] = figures.at("fps");
    if (quality != 1)
        return;
    // The medium run also gives the figures that do not depend on the quality.
    state.counters["battle.worst_frame_ratio"] = figures.at("worst");
    state.counters["battle.logic_ms"] = figures.at("logic");
    state.counters["load.battle_s"] = figures.at("load");
    state.counters["memory.peak_mb"] = figures.at("peak");
}

/// Thirty matches in the arena, one after the other. The arena draws one of the bot maps for each match. With `--trace`
/// it prints the curve: after each match, the map it was played on, resident memory, and what the allocator has handed
/// out and holds free, in megabytes.
void MatchesInARow(benchmark::State& state)
{
    const std::optional<Figures> figures = Measure(state, [] {
        PlayedGame game(KnownAccount());
        game.WaitForGarage();
        Figures memory;
        for (int match = 1; match <= 30; ++match) {
            game.StartMatch("Arena");
            game.WaitForBattle();
            const std::string map = Scenes::ActiveName();
            game.RunFor(4);
            game.LeaveMatch();
            game.RunFor(1);
            const double resident = StatusMegabytes("VmRSS:");
            memory[fmt::format("after{}", match)] = resident;
            if (printTrace) {
                const struct mallinfo2 heap = mallinfo2();
                const auto megabytes = [](std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
                fmt::print(
                    "trace match {:2} {:10} resident {:6.1f} MB, handed out {:6.1f} MB, free in the heaps {:5.1f} MB\n",
                    match, map, resident, megabytes(heap.uordblks + heap.hblkhd), megabytes(heap.fordblks));
                std::fflush(stdout);
            }
        }
        return memory;
    });
    if (!figures)
        return;
    state.counters["percent"] = (figures->at("after12") / figures->at("after2") - 1) * 100;
    state.counters["memory.growth_after12_percent"] = (figures->at("after30") / figures->at("after12") - 1) * 100;
}

BENCHMARK(StartToGarage)->Name("start.garage_s")->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(Arena, medium, 1)->Name("battle.fps_medium")->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(Arena, highest, 3)->Name("battle.fps_highest")->Iterations(1)->UseRealTime();
BENCHMARK(MatchesInARow)->Name("memory.growth_percent")->Iterations(1)->UseRealTime();

} // namespace
