/*
 * Moves a play position forward by the seconds given to `Advance`, which poses the rig with the
 * clip, then sends the clip's events and runs the cues that fall within the step. `Play` only
 * rewinds and sets the flag; nothing moves before the next `Advance`. The step that passes the end
 * also stops playing and runs `onFinished`.
 */
#include "platform/animation/timeline.h"

#include "platform/animation/rig.h"

#include <algorithm>

void Timeline::Cue::Describe(Fields& fields)
{
    fields.Add("at", at);
    fields.Add("do", actions);
}

void Timeline::Describe(Fields& fields)
{
    fields.Add("clip", clip);
    fields.Add("cue", cues);
    fields.Add("playOnEnable", playOnEnable);
    fields.Add("realTime", realTime);
    fields.Add("onFinished", onFinished);
    fields.Action("Play", &Timeline::Play);
    fields.Action("Stop", &Timeline::Stop);
}

void Timeline::Play()
{
    time = 0;
    playing = true;
}

float Timeline::Length() const
{
    float length = clip.Length();
    for (const Cue& cue : cues)
        length = std::max(length, cue.at);
    return length;
}

void Timeline::Advance(float seconds)
{
    if (!playing)
        return;
    const float from = time, to = time + seconds;
    // Strictly past the end: a step runs the cues from `from` up to but not including `to`, so one
    // at exactly `Length()` still gets its turn.
    const bool finished = to > Length();
    time = to;
    playing = !finished;

    const Ref<SceneObject> receiver = &Object();
    Bones().Add(clip, to, 1);
    Bones().EndLayer();
    Bones().Apply();
    SendClipEvents(clip, from, to, false, receiver);
    for (Cue& cue : cues) {
        if (from <= cue.at && cue.at < to)
            cue.actions.Invoke();
    }
    if (finished)
        onFinished.Invoke();
}

void Timeline::OnEnable()
{
    Animated::OnEnable();
    if (playOnEnable) {
        Play();
        // Poses the first frame at once. The step is empty, so a cue at 0 waits for the next one.
        Advance(0);
    }
}
