/*
 * Defines driver commands that wait for, print and change the state of the running scene. Each
 * command is a namespace-level constant with a usage line, a help text and a lambda that takes its
 * words from `Arguments` in order. One recursive collector serves both tree commands, so that
 * `tree` can print its lines and `wait tree` can search them first. In the last group `load` and
 * `spawn` let the driver take a step afterwards; `send`, `place`, `activate` and `setting` do not.
 */
#include "apps/drive/driver.h"
#include "platform/base/settings.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/inspection.h"

#include <algorithm>

namespace {

/// The lines that `tree` prints for the object and what lies under it, `depthLeft` levels down.
void TreeLines(const SceneObject& object, int indent, int depthLeft, std::vector<std::string>& lines)
{
    // Two spaces for each level, so a grandchild of the top object starts after four. The mark
    // asks `IsActiveSelf`, not the `IsActive` by which `find` and `poses` choose.
    std::string line = std::string(indent * 2, ' ') + object.Name() + (object.IsActiveSelf() ? "" : " (inactive)");
    for (const Ref<Component>& component : object.GetAll<Component>())
        line += fmt::format(" <{}{}>", component->TypeName(), component->Enabled() ? "" : " off");
    lines.push_back(line + " " + Inspection::Details(object));
    // An inactive object gets its own line but is not opened, except at indent 0: whoever names an
    // inactive object still sees what lies under it. A depth of 0 prints the object alone.
    if (depthLeft > 0 && (object.IsActiveSelf() || indent == 0))
        for (const Ref<SceneObject>& child : object.Children())
            TreeLines(*child, indent + 1, depthLeft - 1, lines);
}

void PrintTree(Driver& driver, const SceneObject& object, int indent, int depthLeft)
{
    std::vector<std::string> lines;
    TreeLines(object, indent, depthLeft, lines);
    for (const std::string& line : lines)
        driver.Print(line);
}

/// Position in the world, then Euler angles in degrees.
std::string PoseOf(const SceneObject& object)
{
    const Vec3 at = object.Position(), angles = object.Euler();
    return fmt::format("{:.3f} {:.3f} {:.3f} {:.1f} {:.1f} {:.1f}", at.x, at.y, at.z, angles.x, angles.y, angles.z);
}

const Command help("help", "lists the commands", [](Driver& driver, Arguments&) {
    // Constants in different source files are initialized in no fixed order between the files, so
    // sorting by usage is what keeps the list the same from build to build.
    std::vector<const Command*> commands = Command::All();
    std::ranges::sort(commands, {}, &Command::usage);
    // A usage longer than 34 characters is not cut; it only pushes its help text to the right.
    for (const Command* command : commands)
        driver.Print(fmt::format("{:34} {}", command->usage, command->help));
});

const Command quit("quit", "closes the game as the window's close button does",
    [](Driver&, Arguments&) { World::Current().RequestQuit(); });

const Command run("run SECONDS", "lets time pass",
    [](Driver& driver, Arguments& arguments) { driver.RunFor(arguments.Next<float>()); });

// The limit is kept in the driver, so it holds for the commands that follow and not just for the
// next one.
const Command limit("limit SECONDS", "sets the time limit of waits; 60 at first",
    [](Driver& driver, Arguments& arguments) { driver.timeLimit = arguments.Next<float>(); });

const Command waitScene(
    "wait scene NAME", "until that scene is the active one", [](Driver& driver, Arguments& arguments) {
        // Taken once, before the wait: the condition may run many times, and each `Word()` in it
        // would take a further word.
        const std::string name = arguments.Word();
        driver.WaitUntil("the scene " + name, [&] { return Scenes::ActiveName() == name; });
    });

const Command waitLog("wait log TEXT", "until a log line after the last one waited for holds the text; prints it",
    [](Driver& driver, Arguments& arguments) {
        const std::string text = arguments.Rest();
        std::optional<std::string> line;
        // The condition keeps the line that ended the wait, because it has then been taken: asking
        // `TakeLogLine` once more would look for a later one.
        driver.WaitUntil("a log line with " + text, [&] { return (line = driver.TakeLogLine(text)).has_value(); });
        driver.Print(*line);
    });

const Command waitPref(
    "wait pref KEY VALUE", "until the preference has that value", [](Driver& driver, Arguments& arguments) {
        const std::string key = arguments.Word(), value = arguments.Rest();
        // A preference that does not exist compares unequal to any text, so the wait goes on,
        // where `pref` would throw. The comparison is of text: 1 does not satisfy a wait for 1.0.
        driver.WaitUntil(key + " to be " + value, [&] { return Preferences::AsText(key) == value; });
    });

// What a body or a gun shows may last only a few frames, fewer than a journey could sample one by one.
const Command waitTree("wait tree PATH DEPTH TEXT",
    "until what `tree PATH DEPTH` prints holds the text, such as an animation's state; prints it then",
    [](Driver& driver, Arguments& arguments) {
        const std::string path = arguments.Word();
        const int depth = RoundToInt(arguments.Next<float>());
        const std::string text = arguments.Rest();
        std::vector<std::string> lines;
        driver.WaitUntil(path + " to show " + text, [&] {
            // Each try starts afresh. Lines kept from an earlier try could match although the
            // object no longer shows the text.
            lines.clear();
            // Only the first match is looked at. While there is none the lines stay empty and the
            // wait goes on, so the object may appear later.
            if (const std::vector<Ref<SceneObject>> found = Inspection::FindAll(path); !found.empty())
                TreeLines(*found.front(), 0, depth, lines);
            // The text must lie within a single line of the tree, in the same case.
            return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(text) != line.npos; });
        });
        // These are the lines that the condition collected last. Collecting them again could miss
        // a state that has already passed.
        for (const std::string& line : lines)
            driver.Print(line);
    });

const Command scene(
    "scene", "prints the active scene", [](Driver& driver, Arguments&) { driver.Print(Scenes::ActiveName()); });

const Command clock("clock", "prints game time and real time since the world began, in seconds",
    [](Driver& driver, Arguments&) { driver.Print(fmt::format("{:.4f} {:.4f}", Time::Now(), Time::Real())); });

const Command pref("pref KEY", "prints a preference", [](Driver& driver, Arguments& arguments) {
    const std::optional<std::string> value = Preferences::AsText(arguments.Word());
    if (!value)
        throw std::invalid_argument("there is no such preference");
    driver.Print(*value);
});

const Command errors("errors", "prints the errors logged since the last asking", [](Driver& driver, Arguments&) {
    for (const std::string& error : driver.TakeErrors())
        driver.Print("- " + error);
});

const Command tree(
    "tree [PATH [DEPTH]]", "prints the roots, or what is under one object", [](Driver& driver, Arguments& arguments) {
        if (arguments.Empty()) {
            // Without a path, depth 1 gives each root and its direct children.
            for (const Ref<SceneObject>& root : SceneObject::Roots())
                PrintTree(driver, *root, 0, 1);
            return;
        }
        const Ref<SceneObject> top = Inspection::Find(arguments.Word());
        // Without DEPTH the tree goes down 100 levels. A fraction is rounded, as in `wait tree`.
        PrintTree(driver, *top, 0, RoundToInt(arguments.Number(100)));
    });

const Command find("find PATH", "prints the whole path of each active match", [](Driver& driver, Arguments& arguments) {
    for (const Ref<SceneObject>& object : Inspection::FindAll(arguments.Word()))
        if (object->IsActive())
            driver.Print(object->Path());
});

const Command pose("pose PATH", "prints position and Euler angles in the world",
    [](Driver& driver, Arguments& arguments) { driver.Print(PoseOf(*Inspection::Find(arguments.Word()))); });

const Command poses("poses PATH", "prints the whole path of each active match, then its position and Euler angles",
    [](Driver& driver, Arguments& arguments) {
        for (const Ref<SceneObject>& object : Inspection::FindAll(arguments.Word()))
            if (object->IsActive())
                driver.Print(object->Path() + " " + PoseOf(*object));
    });

// No player can do what follows: it is for looking at content, not for journeys.

const Command load("load SCENE", "loads a scene", [](Driver& driver, Arguments& arguments) {
    Scenes::Load(arguments.Word());
    // Lets a frame pass before the next command. A journey that needs the scene to be the active
    // one can follow with `wait scene`.
    driver.Step();
});

const Command spawn("spawn TEMPLATE [PARENT]", "instantiates a template", [](Driver& driver, Arguments& arguments) {
    const Ref<SceneObject> original = LoadTemplate(arguments.Word());
    if (!original)
        throw std::invalid_argument("there is no such template");
    // The parent is looked up before the call is made, so if that lookup throws, no instance has
    // been created.
    Instantiate(original, arguments.Empty() ? nullptr : Inspection::Find(arguments.Word()));
    driver.Step();
});

const Command send(
    "send PATH ACTION [ARGUMENT]", "calls an action of the object's components", [](Driver&, Arguments& arguments) {
        const Ref<SceneObject> object = Inspection::Find(arguments.Word());
        // Read in a statement of its own: C++ does not fix the order in which the arguments of one
        // call are evaluated, so inside `Send` the rest could be taken before the action.
        const std::string action = arguments.Word();
        if (!object->Send(action, arguments.Rest()))
            throw std::invalid_argument("no active component there has that action");
    });

const Command place("place PATH X Y Z", "moves an object", [](Driver&, Arguments& arguments) {
    const Ref<SceneObject> object = Inspection::Find(arguments.Word());
    // The braces matter: elements of a braced list are evaluated from left to right, so the three
    // calls read X, Y and Z in that order.
    object->SetPosition({arguments.Next<float>(), arguments.Next<float>(), arguments.Next<float>()});
});

const Command activate("activate PATH true|false", "switches an object", [](Driver&, Arguments& arguments) {
    const Ref<SceneObject> object = Inspection::Find(arguments.Word());
    object->SetActive(arguments.Next<bool>());
});

// Takes the same KEY=VALUE form, and the same road, as the option `--set`.
const Command setting("setting KEY=VALUE", "changes a setting for whatever reads it from then on",
    [](Driver&, Arguments& arguments) { AppSettings::Override(arguments.Word()); });

} // namespace
