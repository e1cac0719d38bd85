#pragma once

#include "platform/scene/event.h"
#include "platform/scene/world.h"

/// Stands in for a phone's screen recorder. It keeps the recorder's states and sends its notifications in a later
/// frame, as a real one does, but records nothing; its share dialog is a placard that says so.
class ScreenRecorder final : public System {
public:
    static ScreenRecorder& Instance() { return World::Use<ScreenRecorder>(); }

    bool IsAvailable() const { return available; }
    bool IsRecording() const { return recording; }
    /// Answered by `onRecordingStarted`.
    void StartRecording(bool withMicrophone);
    /// Answered by `onRecordingStopped`.
    void StopRecording();
    /// For the last recording.
    void ShowShareDialog();

    void OnPhase(Phase phase) override;

    /// Whether it worked.
    Event<bool> onRecordingStarted, onRecordingStopped;

    bool available = true; ///< For tests.
    bool fails = false; ///< For tests: every request is answered with a failure.
    bool microphone = false;
    int shareDialogs = 0; ///< How often the share dialog opened.

private:
    bool recording = false, startDue = false, stopDue = false;
};
