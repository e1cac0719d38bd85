#include "apps/drive/driver.h"
#include "platform/input/input_feed.h"
#include "platform/render/camera.h"

namespace {

/// Turns the main camera with mouse motion, learning the game's sensitivity from what each motion does.
class Steering {
public:
    explicit Steering(Driver& driver) : driver(driver) {}

    /// Takes one frame. Answers how many degrees were still to go before it.
    float TurnTowards(Vec3 point, bool levelOnly)
    {
        const Vec2 before = Heading(Eye().Forward());
        Vec2 wanted = Heading(point - Eye().Position());
        wanted.y = levelOnly ? 0 : Clamp(wanted.y, -75, 75);
        const Vec2 error{DeltaAngle(before.x, wanted.x), wanted.y - before.y};
        const Vec2 motion = ClampLength(error, 20) / degreesPerPixel;
        InputFeed::MoveMouseBy(motion);
        driver.Step();

        const Vec2 after = Heading(Eye().Forward());
        const float turned = Length(Vec2{DeltaAngle(before.x, after.x), after.y - before.y});
        if (turned > 0.5f && Length(motion) > 1)
            degreesPerPixel = Clamp(Lerp(degreesPerPixel, turned / Length(motion), 0.7f), 0.01f, 5);
        return Length(error);
    }

    static SceneObject& Eye() { return Camera::Main()->Object(); }

private:
    /// Yaw to the right and pitch upwards.
    static Vec2 Heading(Vec3 direction)
    {
        return {Degrees(std::atan2(direction.x, direction.z)),
            Degrees(std::atan2(direction.y, std::hypot(direction.x, direction.z)))};
    }

    Driver& driver;
    float degreesPerPixel = 0.5f;
};

/// Holds a key for as long as it lives.
struct HeldKey {
    explicit HeldKey(KeyCode key) : key(key) { InputFeed::Press(key); }
    ~HeldKey() { InputFeed::Release(key); }
    KeyCode key;
};

void CheckTime(const Driver& driver, double start, std::string_view what)
{
    const Vec3 at = Steering::Eye().Position();
    if (Time::Real() - start > driver.timeLimit)
        throw std::runtime_error(
            fmt::format("could not {}; the eye is at {:.1f} {:.1f} {:.1f}", what, at.x, at.y, at.z));
}

/// Ends early when the target goes or the view is taken away, as when it was picked up or began a cut-scene.
void Walk(Driver& driver, Ref<SceneObject> target, float within)
{
    const double start = Time::Real();
    const auto arrived = [&] {
        return !target || !target->IsActive()
            || Length(ProjectOnPlane(target->Position() - Steering::Eye().Position(), Axis::up)) <= within;
    };
    Steering steering(driver);
    while (!arrived() && steering.TurnTowards(target->Position(), true) > 5)
        CheckTime(driver, start, "turn that way");
    for (const HeldKey forward(KeyCode::W); !arrived(); CheckTime(driver, start, "walk there"))
        steering.TurnTowards(target->Position(), true);
}

const Command walk(
    "walk PATH [WITHIN]", "walks straight to an object with the mouse and W", [](Driver& driver, Arguments& arguments) {
        const Ref<SceneObject> target = Driver::Find(arguments.Word());
        Walk(driver, target, arguments.Number(0.7f));
        driver.Settle();
    });

const Command aim(
    "aim PATH [ABOVE]", "turns the view to an object, or that far above it", [](Driver& driver, Arguments& arguments) {
        const Ref<SceneObject> target = Driver::Find(arguments.Word());
        const Vec3 above = Axis::up * arguments.Number(0);
        const double start = Time::Real();
        for (Steering steering(driver); target && steering.TurnTowards(target->Position() + above, false) > 1;)
            CheckTime(driver, start, "aim there");
    });

const Command press(
    "press KEY", "holds a key or button down: W, Space, Alpha1, Mouse0...", [](Driver& driver, Arguments& arguments) {
        InputFeed::Press(arguments.Next<KeyCode>());
        driver.Settle();
    });

const Command release("release KEY", "lets it go", [](Driver& driver, Arguments& arguments) {
    InputFeed::Release(arguments.Next<KeyCode>());
    driver.Settle();
});

const Command tap("tap KEY [SECONDS]", "presses, waits and releases", [](Driver& driver, Arguments& arguments) {
    {
        const HeldKey held(arguments.Next<KeyCode>());
        driver.RunFor(arguments.Number(0.05f));
    }
    driver.Settle();
});

const Command type("type TEXT", "types text", [](Driver& driver, Arguments& arguments) {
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

const Command focus("focus true|false", "gives or takes the window's focus", [](Driver& driver, Arguments& arguments) {
    const bool focused = arguments.Next<bool>();
    if (!focused)
        InputFeed::ReleaseAll();
    World::Current().SetFocused(focused);
    driver.Settle();
});

const Command cursor("cursor", "prints locked or free",
    [](Driver& driver, Arguments&) { driver.Print(Cursor::IsLocked() ? "locked" : "free"); });

} // namespace
