/*
 * Adds the commands that play through simulated input: walking, aiming, keys, mouse, touch and
 * focus. They post to the input feed and then let the driver run frames, so the game meets the
 * input as it would a player's. Walking and aiming are closed loops: each frame compares the
 * camera's heading with the wanted one, moves the mouse and measures what came of it. Walking also
 * plans a path through the scenery once at its start and holds W while the view is roughly on
 * course.
 */
#include "apps/drive/driver.h"
#include "game/core/global_variables.h"
#include "platform/input/input_feed.h"
#include "platform/navigation/navigation_mesh.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/widgets/inspection.h"

#include <functional>
#include <optional>

namespace {

/// Turns the main camera with mouse motion, learning the game's sensitivity from what each motion does.
class Steering {
public:
    explicit Steering(Driver& driver) : driver(driver) {}

    /// Takes one frame. Answers how many degrees were still to go before it.
    float TurnTowards(Vec3 point, bool levelOnly)
    {
        // Works on headings in degrees: the difference between the present and the wanted one
        // becomes mouse motion, one frame passes, and the heading is read again to see how far the
        // view really turned.
        const Vec2 before = Heading(Eye().Forward());
        Vec2 wanted = Heading(point - Eye().Position());
        // A level turn aims at pitch 0, so the view also straightens while walking. Otherwise the
        // pitch stays within 75 degrees of level.
        wanted.y = levelOnly ? 0 : Clamp(wanted.y, -75, 75);
        const Vec2 error{DeltaAngle(before.x, wanted.x), wanted.y - before.y};
        // At most 20 degrees are asked for in a frame. With 90 to go and 0.16 degrees per pixel,
        // that is a motion of 20 / 0.16 = 125 pixels.
        const Vec2 motion = ClampLength(error, 20) / degreesPerPixel;
        InputFeed::MoveMouseBy(motion);
        driver.Step();

        const Vec2 after = Heading(Eye().Forward());
        const float turned = Length(Vec2{DeltaAngle(before.x, after.x), after.y - before.y});
        // Small turns and motions are skipped, since their ratio would be mostly noise. If 125
        // pixels turned the view by 10 degrees, the measured ratio is 0.08, and the estimate goes
        // seven tenths of the way from 0.16 to it, to 0.104. The clamp keeps the division above
        // from blowing up.
        if (turned > 0.5f && Length(motion) > 1)
            degreesPerPixel = Clamp(Lerp(degreesPerPixel, turned / Length(motion), 0.7f), 0.01f, 5);
        return Length(error);
    }

    static SceneObject& Eye() { return Camera::Main()->Object(); }

private:
    /// Yaw to the right and pitch upwards.
    static Vec2 Heading(Vec3 direction)
    {
        // Yaw is 0 along +z and 90 along +x. Pitch is measured against the level length, so it
        // stays between -90 and 90.
        return {Degrees(std::atan2(direction.x, direction.z)),
            Degrees(std::atan2(direction.y, std::hypot(direction.x, direction.z)))};
    }

    Driver& driver;
    // Only a first guess, corrected by the turns that follow; each new Steering starts from it
    // again.
    float degreesPerPixel = 0.16f;
};

/// Holds a key for as long as it lives.
struct HeldKey {
    // The destructor releases the key on every way out of the scope, also when a walk throws, so a
    // failed command leaves no key down.
    explicit HeldKey(KeyCode key) : key(key) { InputFeed::Press(key); }
    ~HeldKey() { InputFeed::Release(key); }
    KeyCode key;
};

// Throws once the driver's time limit has passed since `start`, and tells where the eye got stuck.
void CheckTime(const Driver& driver, double start, std::string_view what)
{
    const Vec3 at = Steering::Eye().Position();
    if (Time::Real() - start > driver.timeLimit)
        throw std::runtime_error(
            fmt::format("could not {}; the eye is at {:.1f} {:.1f} {:.1f}", what, at.x, at.y, at.z));
}

/// The character's feet, or the eye when there is no character.
Vec3 Walker() { return GlobalVariables::myPlayer ? GlobalVariables::myPlayer->Position() : Steering::Eye().Position(); }
// Leaves out the height, so a target above or below the walker's feet can still be reached.
float LevelDistance(Vec3 a, Vec3 b) { return Length(ProjectOnPlane(a - b, Axis::up)); }

/// The corners to go round on the way, nearest first; none when the scenery knows no way there.
std::vector<Vec3> Corners(Vec3 from, Vec3 to)
{
    constexpr Vec3 reach{1.5f, 2.5f, 1.5f};
    // Only the ground round the way: a whole island is more than one mesh holds.
    constexpr Vec3 margin{24, 8, 24};
    // The box spans both ends and grows by the margin on each side: from 0 0 0 to 10 0 0 it
    // reaches from -24 to 34 in x, -8 to 8 in y and -24 to 24 in z. A detour that leaves it is not
    // found.
    Bounds region{from, from};
    region.Include(to);
    const NavigationMesh ground(Physics::SceneryTriangles({region.min - margin, region.max + margin}));
    const auto start = ground.Locate(from, reach), end = ground.Locate(to, reach);
    std::vector<Vec3> corners = start && end ? ground.FindPath(*start, *end) : std::vector<Vec3>();
    // A path that stops more than 1 unit short of the end counts as none. `end` is read only when
    // there are corners, which means that it was located.
    if (corners.empty() || Distance(corners.back(), end->point) > 1)
        return {};
    // The last corner is the end itself. The walk heads for the goal's own position there, which
    // may have moved since.
    corners.pop_back();
    return corners;
}

/// Walks until `arrived`, heading for `goal` for as long as it answers a place; ends early once it answers none, as
/// when the target was picked up.
void Walk(Driver& driver, const std::function<std::optional<Vec3>()>& goal, const std::function<bool(Vec3)>& arrived)
{
    const double start = Time::Real();
    std::optional<Vec3> to = goal();
    // The corners are planned once, for where the goal is now. Later changes of the goal steer
    // only the stretch after the last corner.
    std::vector<Vec3> corners = to ? Corners(Walker(), *to) : std::vector<Vec3>();
    Steering steering(driver);
    std::optional<HeldKey> forward;
    // Death ends the walk only for a character that was alive at the start, so a walk begun
    // without one, or after death, is not stopped by it.
    const bool alive = GlobalVariables::myPlayer && !GlobalVariables::isDead;
    while (to && !arrived(*to)) {
        // A character that has been put away, as for a cut-scene, walks no further.
        if (GlobalVariables::myPlayer && !GlobalVariables::myPlayer->IsActive())
            throw std::runtime_error("the character has been put away");
        // Nor one that died on the way: what a player sees then is no longer walking.
        if (alive && GlobalVariables::isDead)
            throw std::runtime_error("the character died on the way");
        // Corners within half a unit count as passed. The loop drops several at once when they lie
        // close together.
        while (!corners.empty() && LevelDistance(Walker(), corners.front()) < 0.5f)
            corners.erase(corners.begin());
        // The direction is taken from the feet but applied at the eye. If the camera stands away
        // from the character, aiming at the corner itself would lead the walk off to one side.
        const Vec3 ahead = (corners.empty() ? *to : corners.front()) - Walker();
        // More than 25 degrees off course, W is let go and the view turns without walking on,
        // which avoids wide arcs into walls. The key is pressed again only if it is not held
        // already.
        if (steering.TurnTowards(Steering::Eye().Position() + ahead, true) > 25)
            forward.reset();
        else if (!forward)
            forward.emplace(KeyCode::W);
        CheckTime(driver, start, fmt::format("walk to {:.1f} {:.1f} {:.1f}", to->x, to->y, to->z));
        // A goal that answers nothing ends the walk without an error. W is released as `forward`
        // goes out of scope, before the command settles.
        if (const std::optional<Vec3> now = goal())
            to = now;
        else
            break;
    }
}

/// The active object of the path nearest to the player, or the first of them when none is active.
Ref<SceneObject> Nearest(std::string_view path)
{
    Ref<SceneObject> target = Inspection::Find(path);
    for (const Ref<SceneObject>& other : Inspection::FindAll(path))
        if (other->IsActive() && Distance(other->Position(), Walker()) < Distance(target->Position(), Walker()))
            target = other;
    return target;
}

const Command walk("walk PATH [WITHIN]", "walks to the nearest of the objects, round walls, with the mouse and W",
    [](Driver& driver, Arguments& arguments) {
        const Ref<SceneObject> target = Nearest(arguments.Word());
        const float within = arguments.Number(0.7f);
        Walk(
            driver,
            [&]() -> std::optional<Vec3> {
                // Asked anew each frame, so a moving target is followed and one that is no longer
                // active ends the walk.
                if (target && target->IsActive())
                    return target->Position();
                return std::nullopt;
            },
            [&](Vec3 to) { return LevelDistance(Walker(), to) <= within; });
        driver.Settle();
    });

const Command go("go X Y Z [WITHIN]",
    "walks to a place, round walls, with the mouse and W, and arrives only on its storey",
    [](Driver& driver, Arguments& arguments) {
        // Braces evaluate from left to right, so the numbers are read as X, Y, Z.
        const Vec3 place{arguments.Next<float>(), arguments.Next<float>(), arguments.Next<float>()};
        const float within = arguments.Number(0.7f);
        Walk(
            driver, [&] { return std::optional<Vec3>(place); },
            [&](Vec3 to) { return LevelDistance(Walker(), to) <= within && std::abs(Walker().y - to.y) < 1.5f; });
        driver.Settle();
    });

const Command aim("aim PATH [ABOVE]", "turns the view to the nearest of the objects, or that far above it",
    [](Driver& driver, Arguments& arguments) {
        const Ref<SceneObject> target = Nearest(arguments.Word());
        const Vec3 above = Axis::up * arguments.Number(0);
        const double start = Time::Real();
        // The answer is the error before the frame's turn, so the loop ends after a frame that
        // began within 1 degree. Without a target no frame is run.
        for (Steering steering(driver); target && steering.TurnTowards(target->Position() + above, false) > 1;)
            CheckTime(driver, start, "aim there");
    });

const Command press(
    "press KEY", "holds a key or button down: W, Space, Alpha1, Mouse0...", [](Driver& driver, Arguments& arguments) {
        // The key stays down after the command, through later ones, until something releases it.
        InputFeed::Press(arguments.Next<KeyCode>());
        driver.Settle();
    });

const Command release("release KEY", "lets it go", [](Driver& driver, Arguments& arguments) {
    InputFeed::Release(arguments.Next<KeyCode>());
    driver.Settle();
});

const Command tap("tap KEY [SECONDS]", "presses, waits and releases", [](Driver& driver, Arguments& arguments) {
    {
        // The inner block releases the key before Settle, so that the release gets its frames too.
        const HeldKey held(arguments.Next<KeyCode>());
        driver.RunFor(arguments.Number(0.05f));
    }
    driver.Settle();
});

const Command type("type TEXT", "types text", [](Driver& driver, Arguments& arguments) {
    // Takes the rest of the line as it stands, with quotes and inner blanks.
    InputFeed::Type(arguments.Rest());
    driver.Settle();
});

const Command look("look DX DY", "moves the mouse by pixels, y up", [](Driver& driver, Arguments& arguments) {
    InputFeed::MoveMouseBy(arguments.Point());
    driver.Settle();
});

const Command point(
    "point X Y", "moves the free cursor to a pixel, from the bottom left", [](Driver& driver, Arguments& arguments) {
        InputFeed::MoveMouseTo(arguments.Point());
        driver.Settle();
    });

const Command touchDown(
    "touch down FINGER X Y", "puts a finger on the screen", [](Driver& driver, Arguments& arguments) {
        // Read in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed, and the finger must be taken before the point.
        const int finger = arguments.Next<int>();
        InputFeed::TouchDown(finger, arguments.Point());
        driver.Settle();
    });

const Command touchMove("touch move FINGER X Y", "moves it", [](Driver& driver, Arguments& arguments) {
    const int finger = arguments.Next<int>();
    InputFeed::TouchMove(finger, arguments.Point());
    driver.Settle();
});

const Command touchUp("touch up FINGER", "lifts it", [](Driver& driver, Arguments& arguments) {
    InputFeed::TouchUp(arguments.Next<int>());
    driver.Settle();
});

const Command focus("focus BOOL",
    "sends the game to the background, as a hidden window or a phone's home key does, or back",
    [](Driver& driver, Arguments& arguments) {
        const bool focused = arguments.Next<bool>();
        // Held keys are let go before the focus is lost, so none stays down while the game is in
        // the background.
        if (!focused)
            InputFeed::ReleaseAll();
        World::Current().SetFocused(focused);
        driver.Settle();
    });

const Command cursor("cursor", "prints locked or free",
    [](Driver& driver, Arguments&) { driver.Print(Cursor::IsLocked() ? "locked" : "free"); });

} // namespace
