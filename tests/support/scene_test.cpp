/*
 * Steps a test's world by frames, and fails a test whose logged errors differ from those it
 * announced. ErrorWatch gathers errors as they are logged and compares them with the expected
 * parts when the test ends. WatchLogInTests must come before any ExpectError, which goes through
 * the pointer it sets.
 */
#include "support/scene_test.h"

#include "platform/host/simulated_time.h"
#include "platform/register.h"
#include "platform/web/web_pace.h"

#include <algorithm>
#include <mutex>

namespace {

class ErrorWatch : public testing::EmptyTestEventListener {
public:
    void Expect(std::string_view part)
    {
        const std::lock_guard lock(mutex);
        expected.emplace_back(part);
    }

private:
    void OnTestEnd(const testing::TestInfo&) override
    {
        const std::lock_guard lock(mutex);
        const auto matches = [](const std::string& error, const std::string& part) {
            return error.find(part) != error.npos;
        };
        // One part covers any number of errors that contain it, but each part needs at least one:
        // "timeout" accepts two timeouts and fails on none.
        for (const std::string& error : errors)
            if (std::ranges::none_of(expected, [&](const std::string& part) { return matches(error, part); }))
                ADD_FAILURE() << "Unexpected error in the log: " << error;
        for (const std::string& part : expected)
            if (std::ranges::none_of(errors, [&](const std::string& error) { return matches(error, part); }))
                ADD_FAILURE() << "No error in the log contains: " << part;
        errors.clear();
        expected.clear();
    }

    std::mutex mutex;
    std::vector<std::string> errors, expected;
    // Declared last, so that the mutex and the lists exist before the first line can arrive and
    // outlive the listener.
    Log::Listener listener{[this](Log::Level level, std::string_view line) {
        const std::lock_guard lock(mutex);
        if (level == Log::Level::Error)
            errors.emplace_back(line);
    }};
};

ErrorWatch* watch = nullptr;

} // namespace

void ExpectError(std::string_view part) { watch->Expect(part); }
// GoogleTest takes ownership of an appended listener and deletes it.
void WatchLogInTests() { testing::UnitTest::GetInstance()->listeners().Append(watch = new ErrorWatch); }

testing::AssertionResult IsNear(Vec3 actual, Vec3 expected, float tolerance)
{
    return testing::AssertionResult(Distance(actual, expected) <= tolerance) << fmt::format(
               "({}, {}, {}) against ({}, {}, {})", actual.x, actual.y, actual.z, expected.x, expected.y, expected.z);
}

SceneTest::SceneTest() { RegisterPlatformComponents(); }

void SceneTest::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        world.Step(frameSeconds);
}

// Rounds to whole frames, so less than half a frame runs none.
void SceneTest::RunFor(float seconds) { Step(RoundToInt(seconds / frameSeconds)); }

bool SceneTest::RunUntil(const std::function<bool()>& condition, float maxSeconds)
{
    World::Use<WebPace>();
    SimulatedTime time;
    // The condition is asked before the limit, so one that already holds takes no step, and one
    // met by the last step still counts.
    for (const double limit = Time::Real() + maxSeconds; !condition(); time.Step(world))
        if (Time::Real() >= limit)
            return false;
    return true;
}
