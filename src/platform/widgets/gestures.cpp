/*
 * Plays the mouse by feeding moves, buttons and wheel turns to `InputFeed`, and runs frames in
 * between so that the interface can react to one before the next comes. A click is a drag that
 * goes nowhere.
 */
#include "platform/widgets/gestures.h"

#include "platform/input/input_feed.h"
#include "platform/widgets/inspection.h"
#include "platform/widgets/widget.h"

namespace {

constexpr int dragFrames = 4, glideFrames = 45;

} // namespace

// Runs at least one frame, even when the feed is not busy.
void Gestures::Settle() const
{
    do
        step();
    while (InputFeed::IsBusy());
}

void Gestures::Click(Ref<SceneObject> object) const { Drag(Inspection::PressPoint(object), {}); }

void Gestures::Drag(Vec2 from, Vec2 by) const
{
    if (Cursor::IsLocked())
        throw std::runtime_error("the cursor is locked");
    InputFeed::MoveMouseTo(from);
    Settle();
    InputFeed::Press(KeyCode::Mouse0);
    Settle();
    // A drag by 100 pixels passes 25, 50, 75 and 100. Without a distance the loop is skipped,
    // leaving press and release on one spot.
    for (int frame = 1; by != Vec2() && frame <= dragFrames; ++frame) {
        InputFeed::MoveMouseTo(from + by * frame / dragFrames);
        Settle();
    }
    InputFeed::Release(KeyCode::Mouse0);
    Settle();
}

void Gestures::Scroll(Ref<SceneObject> object, float notches) const
{
    // Any row of a list will do, so the middle need not be free.
    const Ref<WidgetRect> rect = object->Get<WidgetRect>();
    InputFeed::MoveMouseTo(rect && object->IsActive() ? rect->ScreenRect().Center() : Inspection::PressPoint(object));
    InputFeed::TurnWheel(notches);
    // A fixed number of frames, since a gliding list does not keep the feed busy.
    for (int frame = 0; frame < glideFrames; ++frame)
        step();
}
