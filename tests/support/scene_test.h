#pragma once

#include "platform/scene/component.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

/// Announces that the running test logs errors that contain `part`. It fails if none does, and on any other error.
void ExpectError(std::string_view part);

/// Makes every test watch the log for errors. Called once, by main.
void WatchLogInTests();

/// For `EXPECT_TRUE(IsNear(a, b))`.
testing::AssertionResult IsNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f);

/// A world with the platform's components, whose time is stepped by hand at 60 frames a second.
class SceneTest : public testing::Test {
protected:
    static constexpr float frameSeconds = 1 / 60.f;

    SceneTest();

    void Step(int frames = 1);
    void RunFor(float seconds);
    /// Steps until the condition holds; false if it does not within that much simulated time. While a request is in
    /// flight time stands still, and in a room it follows the wall clock.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 30);

    World world;
};
