#pragma once

#include "platform/scene/component.h"

class Label;

/// Counts a match down on the screen, and ends it.
class BaseTimer : public Component {
public:
    static constexpr int RED_WARNING_SECONDS = 20;
    static constexpr Color warningColor = Color::Hex(0xFF4838);
    static constexpr int TUTORIAL_MATCH_DURATION = 120;

    void Init(Ref<Label> outputLabel) { _outputLabel = outputLabel; }
    void UpdateOutput(std::int64_t timeLeft);

    // Seconds.
    virtual std::int64_t GetTimeLeft() const = 0;
    virtual std::int64_t GetTimePassed() const = 0;
    virtual void OffTime();
    virtual void StartNewMatch();
    virtual void StartTimer() { IsActive = true; }
    virtual void StopTimer();

    bool IsActive = false;
    int MatchDuration = 0; ///< Seconds; 0 before the match starts.

private:
    Routine Pulse();

    Ref<Label> _outputLabel;
    int _minutes = 0, _seconds = 0;
    bool _written = false; ///< Until the first write the label keeps its own text, such as the warm-up's "--:--".
    RoutineHandle _scaling;
};

/// Keeps the time in the room's properties, so that all clients count to the same end. Any of them may start it.
class PhotonTimer final : public BaseTimer {
public:
    /// The network clock, rounded up.
    static std::int64_t GetServerTime();

    /// This client came in the first half of the match.
    bool IsMostOfTimeInMatch() const { return _secondsLeft > MatchDuration / 2; }
    /// The room's time has run out, even if this client has not finished yet.
    bool IsTimeUp() const;

    std::int64_t GetTimeLeft() const override;
    std::int64_t GetTimePassed() const override;
    void OffTime() override;
    void StartNewMatch() override;
    void StartTimer() override;

private:
    Routine Tick();
    void LockRoom();
    void ResetTimer();

    std::int64_t _secondsLeft = 0; ///< At this client's first tick.
    bool tickStarted = false;
};

class OfflineTimer final : public BaseTimer {
public:
    std::int64_t GetTimeLeft() const override { return _timeLeft; }
    std::int64_t GetTimePassed() const override { return MatchDuration - _timeLeft; }
    void StartNewMatch() override;

private:
    Routine CountDown();

    std::int64_t _timeLeft = 0;
};
