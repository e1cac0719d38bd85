/*
 * Starts the game as a child process in conditions it must refuse, and checks its one line of
 * complaint and its exit code: 2 for a wrong option or setting, 1 when there is no OpenGL.
 */
#include "support/journey.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using ProgramJourney = Journey;

/// The program's output, which must be one line, and its exit code.
std::pair<std::string, int> Complaint(std::vector<std::string> arguments)
{
    ChildProcess game("gorvash", std::move(arguments), ChildProcess::Errors::Read);
    // With no output at all the line stays empty, so the callers' matchers fail instead of this
    // read.
    const std::string line = game.ReadLine().value_or("");
    EXPECT_FALSE(game.ReadLine());
    return {line, game.Wait()};
}

TEST_F(ProgramJourney, AWrongOptionOrSettingGetsOneLineAndCode2)
{
    const std::vector<std::string> mistakes[] = {{"--colour"}, {"--set", "colour=red"}, {"--language", "Cat"},
        {"--platform", "toaster"}, {"--profile", "../other"}};
    for (const auto& arguments : mistakes)
        EXPECT_THAT(Complaint(arguments), testing::Pair(testing::StartsWith("gorvash: "), 2)) << arguments[0];
}

TEST_F(ProgramJourney, WithoutOpenGLItSaysSoAndFails)
{
    // Set before the game starts, since a child takes its environment at launch; SDL's dummy
    // driver opens no real display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_THAT(Complaint({"--data", folder.Path()}), testing::Pair(testing::HasSubstr("OpenGL ES 3"), 1));
}

} // namespace
