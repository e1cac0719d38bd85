#pragma once

#include "platform/scene/component.h"

class Label;

// Figures for a developer to put on the screen.

/// Health, armour and the last lines of a log of its own.
class InfoHP final : public Component {
public:
    static inline Ref<InfoHP> Instance;
    static inline float hp = 0, hpMax = 0, ap = 0, apMax = 0;

    /// Does nothing without an instance.
    static void AddLog(std::string log);

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<Label> label, labelLogger;
};

/// Fills a rectangle of the screen in red.
class AimFrame final : public Component {
public:
    static void DrawScreenRect(const Rect& area, Color color);

    void Describe(Fields& fields) override { fields.Add("rect", rect); }
    void OnLateUpdate() override { DrawScreenRect(rect, Colors::red); }

private:
    Rect rect; ///< Pixels from the top left.
};

/// Writes the mean frame rate on its object's label.
class FpsDisplay final : public Component {
public:
    void Describe(Fields& fields) override { fields.Add("updateInterval", updateInterval); }
    void OnStart() override;
    void OnUpdate() override;

private:
    float updateInterval = 0.5f;
    float elapsed = 0, rateSum = 0;
    int frames = 0;
};

/// Writes the frame rate on its object's label in every scene, and averages it between the keys 1 and 2.
class TestFPS final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override { Object().KeepAcrossScenes(); }
    void OnUpdate() override;

    void startbutton();
    void stopbutton();

    float AllFps = 0; ///< The sum of one reading a second.
    float SredFPS = 0; ///< The mean of the last run.

private:
    float updateInterval = 0.5f;
    float elapsed = 0, fps = 0;
    int frames = 0;
    RoutineHandle sampling;
    double runStart = 0;
};

/// The room's warm-up, team sizes and visibility.
class Test final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    Ref<Label> warmUp, team1, team2, locked;
};
