/*
 * Defines driver commands that use the screen as a player would and report what it shows, draws
 * and sounds like. Commands that need a place to press go through `Pressable`, which steps the
 * driver until a match holds still. Those that only ask whether something is visible use
 * `FirstShown`, which takes no step and can therefore serve as a wait condition. Points have y
 * going up; `pixel` alone turns it over.
 */
#include "apps/drive/driver.h"
#include "platform/audio/sound.h"
#include "platform/base/text.h"
#include "platform/render/content/contact_sheet.h"
#include "platform/render/content/picture.h"
#include "platform/render/drawing.h"
#include "platform/render/screen.h"
#include "platform/widgets/gestures.h"
#include "platform/widgets/inspection.h"
#include "platform/widgets/label.h"
#include "platform/widgets/overlay.h"
#include "platform/widgets/root.h"

#include <algorithm>

namespace {

// The callback lets a gesture pass frames through the driver. It holds the driver by reference, so
// the result must not outlive it; the commands here use it as a temporary.
Gestures Mouse(Driver& driver)
{
    return Gestures([&driver] { driver.Step(); });
}

// Null when nothing matches and also when no match is shown; callers cannot tell the two apart.
Ref<SceneObject> FirstShown(std::string_view path)
{
    for (const Ref<SceneObject>& object : Inspection::FindAll(path))
        if (Inspection::IsShown(*object))
            return object;
    return nullptr;
}

/// The first match that a press would reach. Windows slide and pop in, so a player's moment of patience is allowed.
Ref<SceneObject> Pressable(Driver& driver, const std::string& path)
{
    // Seconds of real time, so the wait ends even if game time stands still.
    constexpr float patience = 2;
    // The limit is fixed once, at the start: begun at 10.0, the search gives up at 12.0. The loop
    // has no condition of its own and ends by returning or throwing.
    for (const double limit = Time::Real() + patience;; driver.Step()) {
        std::string why;
        // Searched anew in each round, so a widget that is created during the wait is found.
        for (const Ref<SceneObject>& object : Inspection::FindAll(path)) {
            try {
                const Vec2 before = Inspection::PressPoint(object);
                driver.Step();
                // Two press points, one step apart, tell whether the widget has come to rest.
                // Moving from x 400 to 412 it is passed over; from 640 to 640.3 it is returned.
                // Once the time is up a moving one is accepted too. The second call can also
                // throw, when something has covered the widget during the step.
                if (Distance(before, Inspection::PressPoint(object)) < 1 || Time::Real() >= limit)
                    return object;
            } catch (const std::runtime_error& fault) {
                // Keeps the reason of the round's first match that cannot be pressed. The text
                // starts empty in each round, so the final error tells of the latest state and not
                // of one long past.
                why = why.empty() ? fault.what() : why;
            }
        }
        if (Time::Real() >= limit)
            throw std::runtime_error(why.empty() ? "there is no " + path : why);
    }
}

// Does not wait, unlike `Pressable`: what is not shown at this moment is an error.
Ref<SceneObject> FirstShownOrFail(const std::string& path)
{
    if (const Ref<SceneObject> object = FirstShown(path))
        return object;
    throw std::runtime_error(path + " is not shown");
}

const Command click("click PATH", "presses a widget with the pointer; an error if it is hidden or covered",
    [](Driver& driver, Arguments& arguments) { Mouse(driver).Click(Pressable(driver, arguments.Word())); });

const Command drag(
    "drag PATH DX DY", "drags from a widget, in pixels with y up", [](Driver& driver, Arguments& arguments) {
        // The path is read and the widget settled in a statement of its own. Within the call to
        // `Drag` the order of the arguments is open, and DX DY could be taken for the path.
        const Vec2 from = Inspection::PressPoint(Pressable(driver, arguments.Word()));
        Mouse(driver).Drag(from, arguments.Point());
    });

const Command scroll("scroll PATH NOTCHES", "turns the wheel over a widget; negative goes down",
    [](Driver& driver, Arguments& arguments) {
        const Ref<SceneObject> object = Pressable(driver, arguments.Word());
        Mouse(driver).Scroll(object, arguments.Next<float>());
    });

const Command text("text PATH", "prints a label or an input field", [](Driver& driver, Arguments& arguments) {
    // Nothing here asks whether the object is shown, as `wait text` does.
    driver.Print(Inspection::TextOf(*Inspection::Find(arguments.Word())));
});

const Command pixel("pixel PATH", "prints where to press a widget, from the window's top left",
    [](Driver& driver, Arguments& arguments) {
        // Though it only prints, this waits and steps as a click does, and throws for a widget
        // that cannot be pressed.
        const Vec2 point = Inspection::PressPoint(Pressable(driver, arguments.Word()));
        // With a screen 720 high, a point at y 700 is printed as 20.
        driver.Print(fmt::format("{:.0f} {:.0f}", point.x, Screen::Height() - point.y));
    });

const Command shown("shown PATH", "prints true or false",
    [](Driver& driver, Arguments& arguments) { driver.Print(FirstShown(arguments.Word()) ? "true" : "false"); });

const Command waitShown("wait shown PATH", "until such an object is shown", [](Driver& driver, Arguments& arguments) {
    const std::string path = arguments.Word();
    driver.WaitUntil(path + " to be shown", [&] { return bool(FirstShown(path)); });
});

const Command waitHidden("wait hidden PATH", "until no such object is shown", [](Driver& driver, Arguments& arguments) {
    const std::string path = arguments.Word();
    // No match at all counts as hidden, so a mistyped path ends this wait at once.
    driver.WaitUntil(path + " to be hidden", [&] { return !FirstShown(path); });
});

const Command waitText(
    "wait text PATH TEXT", "until such a label is shown and holds the text", [](Driver& driver, Arguments& arguments) {
        const std::string path = arguments.Word(), part = arguments.Rest();
        driver.WaitUntil(path + " to say " + part, [&] {
            // One fitting match is enough, and it need not be the first, so the path may name a
            // whole list of labels.
            return std::ranges::any_of(Inspection::FindAll(path), [&](const Ref<SceneObject>& object) {
                return Inspection::IsShown(*object) && Inspection::TextOf(*object).find(part) != std::string::npos;
            });
        });
    });

const Command layout(
    "layout", "prints the labels that are cut, tiny or off the screen", [](Driver& driver, Arguments&) {
        for (const std::string& problem : Inspection::LayoutProblems())
            driver.Print(problem);
    });

const Command fonts("fonts PATH",
    "prints each shown label in and below a widget with the height of its letters, in pixels",
    [](Driver& driver, Arguments& arguments) {
        for (const Ref<Label>& label : FirstShownOrFail(arguments.Word())->GetAllInChildren<Label>()) {
            const Ref<InterfaceRoot> root = label->Object().GetInParents<InterfaceRoot>();
            // The test for the root comes first because the measuring below goes through it.
            if (!root || label->Text().empty() || !Inspection::IsShown(label->Object()))
                continue;
            // Through every scale between the label and the screen.
            const float pixels = Distance(root->WorldToScreen(label->Object().ToWorld({0, 0, 0})),
                root->WorldToScreen(label->Object().ToWorld({0, label->PrintedFontSize(), 0})));
            // The height is a distance between two points on the screen: size 20 under a total
            // scale of 1.5 gives px=30.0. Texts are cut at 40 to keep to one short line.
            driver.Print(
                fmt::format("{} \"{}\" px={:.1f}", label->Object().Path(), Substring(label->Text(), 0, 40), pixels));
        }
    });

const Command drawn("drawn", "prints the texts and pictures that the last frame drew over the world, as name tags",
    [](Driver& driver, Arguments&) {
        for (const Overlay::Drawn& item : Overlay::LastFrame()) {
            // The text wins over the sprite's name, and an item with neither is just called a
            // picture. A text "Hello" could print as "Hello" at=100,200 size=80x16.
            const std::string what = !item.text.empty() ? "\"" + item.text + "\""
                : !item.sprite.empty()                  ? "sprite=" + item.sprite
                                                        : std::string("picture");
            driver.Print(fmt::format("{} at={:.0f},{:.0f} size={:.0f}x{:.0f}", what, item.area.x, item.area.y,
                item.area.width, item.area.height));
        }
    });

const Command heard("heard [SECONDS]",
    "prints the sounds that began in the last seconds (5 unless given), oldest first",
    [](Driver& driver, Arguments& arguments) {
        for (const Sound::Heard& sound : Sound::Recent(arguments.Number(5)))
            driver.Print(fmt::format("{} gain={:.3f} at={:.1f},{:.1f},{:.1f}", sound.clip, sound.gain, sound.point.x,
                sound.point.y, sound.point.z));
    });

const Command size("size WIDTH HEIGHT", "resizes the screen", [](Driver& driver, Arguments& arguments) {
    // The width gets its own statement so that it is surely read before the height; `size 800 600`
    // could otherwise come out as 600 by 800.
    const int width = arguments.Next<int>();
    driver.TheWindow().Resize(width, arguments.Next<int>());
    // Lets a frame pass at the new size before the next command looks at the screen.
    driver.Step();
});

const Command shot("shot FILE", "saves the screen as a PNG picture", [](Driver& driver, Arguments& arguments) {
    driver.TheWindow();
    // Comes before the screenshot, so that pictures still being prepared are finished when it is
    // taken.
    FinishPictures();
    Drawing::Screenshot()->SavePng(arguments.Word());
    const FrameStats cost = Drawing::LastFrame();
    driver.Print(fmt::format("{} draw calls, {} triangles", cost.drawCalls, cost.triangles));
});

const Command view(
    "view FILE WHAT...", "saves a contact sheet of content (docs/art.md)", [](Driver& driver, Arguments& arguments) {
        const std::string file = arguments.Word();
        std::vector<std::string> words;
        // FILE has been taken already; all remaining words describe the content.
        while (!arguments.Empty())
            words.push_back(arguments.Word());
        const ContactSheet sheet(words);
        sheet.picture->SavePng(file);
        // The captions follow in the sheet's order: 4 columns with "oak" and "stone" print "4 in a
        // row: oak stone".
        std::string captions = fmt::format("{} in a row:", sheet.columns);
        for (const std::string& caption : sheet.captions)
            captions += " " + caption;
        driver.Print(captions);
    });

} // namespace
