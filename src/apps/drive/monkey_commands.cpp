/*
 * Adds a command that plays at random for a given time. Until the time is up or the game quits,
 * each turn rolls a seeded die and presses a shown button, holds a key, moves the mouse, types or
 * just waits. Every branch except typing runs frames through the driver, which is what moves the
 * clock on. Buttons and mouse presses spare the objects under the avoided paths.
 */
#include "apps/drive/driver.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "platform/widgets/button.h"
#include "platform/widgets/gestures.h"
#include "platform/widgets/inspection.h"
#include "platform/widgets/pointer.h"

#include <array>

namespace {

/// What a player's hands can reach, less F11, which only changes the window.
constexpr std::array keys{KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Space, KeyCode::R, KeyCode::G,
    KeyCode::B, KeyCode::C, KeyCode::E, KeyCode::I, KeyCode::O, KeyCode::U, KeyCode::M, KeyCode::J, KeyCode::T,
    KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Escape,
    KeyCode::Return, KeyCode::Tab, KeyCode::Backspace, KeyCode::LeftShift, KeyCode::Mouse0, KeyCode::Mouse0,
    KeyCode::Mouse0, KeyCode::Mouse1};

/// Seeded input with no aim: it presses what is shown and holds keys, the way a child or a cat plays, to find what
/// crashes, logs an error or traps the player.
class Monkey {
public:
    // The seed fixes the rolls, but what they lead to also depends on what the game shows at that
    // moment.
    Monkey(Driver& driver, std::uint64_t seed, std::vector<std::string> avoided)
        : driver(driver), dice(seed), avoided(std::move(avoided))
    {
    }

    void Play(float seconds)
    {
        for (const double end = Time::Real() + seconds; Time::Real() < end && !World::Current().QuitRequested();) {
            // One roll picks the action: below 0.35 a button, up to 0.65 a key, up to 0.85 the
            // mouse, up to 0.9 typing, and the rest a wait of 0.1 to 1 second. A roll of 0.7, for
            // instance, moves the mouse.
            const float roll = dice.Value();
            if (roll < 0.35f)
                PressAButton();
            else if (roll < 0.65f)
                HoldAKey();
            else if (roll < 0.85f)
                MoveTheMouse();
            else if (roll < 0.9f)
                InputFeed::Type(dice.Value() < 0.5f ? "monkey" : "猴子 42");
            else
                driver.RunFor(dice.Range(0.1f, 1.f));
            // Counts turns, including those that found nothing to press.
            ++actions;
        }
        // Leaves nothing held for the commands that come after.
        InputFeed::ReleaseAll();
        driver.Settle();
    }

    int actions = 0;

private:
    void PressAButton()
    {
        // Gathered anew for each press, since the one before may have opened or closed a page.
        std::vector<Ref<SceneObject>> shown;
        for (const Ref<Button>& button : SceneObject::FindComponents<Button>())
            if (button->IsInteractable() && Inspection::IsShown(button->Object()) && !IsAvoided(button->Object()))
                shown.emplace_back(&button->Object());
        // A frame must still pass, or a screen without buttons would use up turns without moving
        // the clock.
        if (shown.empty())
            return driver.Step();
        try {
            // The click runs its frames through the function given here, so the game goes on
            // during the gesture. The index relies on Range leaving out its integer upper bound.
            Gestures([this] { driver.Step(); }).Click(shown[static_cast<std::size_t>(dice.Range(0, ssize(shown)))]);
        } catch (const std::runtime_error&) {
            // Covered or off the screen: a real press would have missed it too.
            driver.Step();
        }
    }

    bool IsAvoided(const SceneObject& object) const
    {
        // Goes from the object up through its parents and compares each with what the paths match,
        // so avoiding a panel spares everything inside it. The paths are looked up on each call,
        // which also covers objects made since the start.
        for (const std::string& path : avoided)
            for (const Ref<SceneObject>& found : Inspection::FindAll(path))
                for (Ref<SceneObject> at(const_cast<SceneObject*>(&object)); at; at = at->Parent())
                    if (at == found)
                        return true;
        return false;
    }

    void HoldAKey()
    {
        // A key listed more than once comes up more often: Mouse0 fills 3 of the 30 places.
        const KeyCode key = keys[static_cast<std::size_t>(dice.Range(0, static_cast<int>(keys.size())))];
        // A mouse button is a press where the pointer rests, which must spare what is avoided as a click does.
        if (key == KeyCode::Mouse0 || key == KeyCode::Mouse1) {
            const Ref<SceneObject> under = Pointers::HitTest(Input::MousePosition());
            if (under && IsAvoided(*under))
                return driver.Step();
        }
        InputFeed::Press(key);
        // The hold lasts from a short tap to one and a half seconds, so both presses and long
        // holds occur.
        driver.RunFor(dice.Range(0.05f, 1.5f));
        InputFeed::Release(key);
        driver.Settle();
    }

    void MoveTheMouse()
    {
        // Jumps to any place on the screen first, then drifts by small steps with a frame after
        // each, so the game sees both the free cursor and relative motion.
        InputFeed::MoveMouseTo({dice.Range(0.f, static_cast<float>(Screen::Width())),
            dice.Range(0.f, static_cast<float>(Screen::Height()))});
        for (int frames = dice.Range(3, 30); frames > 0; --frames) {
            InputFeed::MoveMouseBy({dice.Range(-25.f, 25.f), dice.Range(-12.f, 12.f)});
            driver.Step();
        }
    }

    Driver& driver;
    RandomGenerator dice;
    std::vector<std::string> avoided;
};

const Command monkey("monkey SECONDS [SEED [AVOID...]]",
    "plays at random for a while: presses shown buttons, but none under an AVOID path, holds keys, moves the mouse "
    "and types",
    [](Driver& driver, Arguments& arguments) {
        const float seconds = arguments.Next<float>();
        // Without a seed it is 1, so plain runs repeat the same rolls. The second word is read as
        // the seed whenever there is one, so AVOID paths need a seed before them: "monkey 30 7
        // Shop" plays for 30 seconds with seed 7 and spares Shop.
        const auto seed = static_cast<std::uint64_t>(arguments.Empty() ? 1 : arguments.Next<std::int64_t>());
        std::vector<std::string> avoided;
        while (!arguments.Empty())
            avoided.push_back(arguments.Word());
        Monkey player(driver, seed, std::move(avoided));
        player.Play(seconds);
        driver.Print(fmt::format("{} actions", player.actions));
    });

} // namespace
