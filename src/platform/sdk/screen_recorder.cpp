/*
 * A request only raises a flag; the next Receive phase takes the flags, start before stop, updates
 * the state and raises the events.
 */
#include "platform/sdk/screen_recorder.h"

#include "platform/sdk/placard.h"

void ScreenRecorder::StartRecording(bool withMicrophone)
{
    microphone = withMicrophone;
    startDue = true;
}

void ScreenRecorder::StopRecording() { stopDue = true; }

void ScreenRecorder::ShowShareDialog()
{
    ++shareDialogs;
    Placard::Show("Sdk/ShareVideo", {}, {});
}

void ScreenRecorder::OnPhase(Phase phase)
{
    if (phase != Phase::Receive)
        return;
    if (std::exchange(startDue, false)) {
        recording = !fails;
        onRecordingStarted.Raise(!fails);
    }
    if (std::exchange(stopDue, false)) {
        // A stop while nothing is recorded is answered with false; a failed stop leaves the
        // recording on.
        const bool stopped = recording && !fails;
        if (stopped)
            recording = false;
        onRecordingStopped.Raise(stopped);
    }
}
