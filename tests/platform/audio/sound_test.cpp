/*
 * Checks sound by what would be heard and by how long it lasts, partly on captured samples and
 * partly without a device. Sources are built from XML or sounds are played directly, frames are
 * stepped, and then the mix, the list of recent sounds or a source's own samples are examined. One
 * test defines a recipe whose pitch can be counted, and the last feeds in broken recipes and
 * expects the error to name the place.
 */
#include "platform/audio/sound.h"
#include "platform/base/resources.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using SoundTest = SceneTest;

/// The energy of the left and the right channel.
Vec2 Loudness(const std::vector<float>& mix)
{
    Vec2 energy;
    // Samples alternate between left and right, so even indexes add to x and odd ones to y. The
    // result is a sum and not an average, so compare only captures of equal length.
    for (std::size_t i = 0; i < mix.size(); ++i)
        energy[i % 2] += mix[i] * mix[i];
    return energy;
}

TEST_F(SoundTest, ASoundOnTheLeftIsLouderOnTheLeftAndTheMasterVolumeSilencesIt)
{
    ASSERT_TRUE(Sound::OpenCapture());
    BuildFromXml(
        R"(<Object><Camera/><Object position="-4 0 0"><SoundSource clip="engine" loop="true" playOnEnable="true" spatial="true"/></Object></Object>)");
    Step(2);
    const Vec2 heard = Loudness(Sound::Capture(0.3f));
    EXPECT_GT(heard.x, heard.y * 2);

    Sound::SetVolume(0);
    Step(2);
    // This first stretch is thrown away, so that sound from around the change of volume does not
    // count in the measurement after it.
    Sound::Capture(0.1f);
    EXPECT_LT(Loudness(Sound::Capture(0.3f)).x, heard.x / 1000);
}

TEST_F(SoundTest, WithoutADeviceSoundsAreStillTimed)
{
    // OpenAL Soft reads this variable to choose its backends, so it has to be set before the
    // device is opened.
    setenv("ALSOFT_DRIVERS", "none", 1);
    EXPECT_FALSE(Sound::OpenDevice());
    const Ref<SoundSource> source =
        BuildFromXml(R"(<Object><SoundSource clip="fanfare"/></Object>)")->Get<SoundSource>();
    source->Play();
    Step(2);
    EXPECT_TRUE(source->IsPlaying());
    // Ten seconds outlast the clip, so the source must have stopped by its own clock, with no
    // device to report the end.
    RunFor(10);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundTest, RecentSoundsAreListedWithHowLoudTheListenerHeardThemUntilTheyAreForgotten)
{
    BuildFromXml(R"(<Object><Camera/></Object>)");
    // If 3 units are a twentieth of the range, the range is 60, which puts the second sound at 70
    // out of hearing. It is still listed, with gain 0.
    Sound::PlayAt(SoundClip::Get("fanfare"), {3, 0, 0});
    Sound::PlayAt(SoundClip::Get("fanfare"), {70, 0, 0});
    Sound::Play(SoundClip::Get("fanfare"), 0.5f);
    const std::vector<Sound::Heard> heard = Sound::Recent(1);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].clip, "fanfare");
    EXPECT_NEAR(heard[0].gain, 0.9f, 0.01f) << "near, with a twentieth of its range gone";
    EXPECT_EQ(heard[1].gain, 0) << "beyond its range";
    EXPECT_EQ(heard[1].point.x, 70);
    EXPECT_NEAR(heard[2].gain, 0.5f, 0.01f) << "from no direction";
    // The same three sounds are now 2 seconds old, so they fall outside a window of 1 second and
    // inside one of 5.
    RunFor(2);
    EXPECT_TRUE(Sound::Recent(1).empty());
    EXPECT_EQ(Sound::Recent(5).size(), 3u);
    // A window of 60 seconds would cover all four sounds, so a count of 1 shows that old entries
    // are dropped and not merely filtered out.
    RunFor(30);
    Sound::Play(SoundClip::Get("fanfare"));
    EXPECT_EQ(Sound::Recent(60).size(), 1u) << "the older ones are forgotten";
}

TEST_F(SoundTest, NotesHaveTheirPitchAndASourceGivesTheSamplesAtItsPosition)
{
    // Three steps of half a second make the 1.5 seconds checked below. The first is silent and the
    // second sounds A4, 440 cycles a second.
    Resources::Define("sounds", "tune", R"(<Sound step="0.5"><Notes notes=". A4 -" decay="0"/></Sound>)");
    const Ref<SoundSource> source =
        BuildFromXml(R"(<Object><SoundSource clip="tune" playOnEnable="true"/></Object>)")->Get<SoundSource>();
    EXPECT_FLOAT_EQ(source->clip.Length(), 1.5f);
    // Each cycle crosses from negative to non-negative once, so counting those crossings counts
    // cycles.
    const auto cyclesInAQuarterSecond = [&] {
        const std::vector<float> samples = source->SamplesAhead(SoundClip::sampleRate / 4);
        int cycles = 0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            cycles += samples[i - 1] < 0 && samples[i] >= 0;
        return cycles;
    };
    EXPECT_EQ(cyclesInAQuarterSecond(), 0);
    // From 0.7 the quarter second read ends at 0.95, still inside the second step. It holds 440 /
    // 4 = 110 cycles, give or take one cut off at an edge.
    RunFor(0.7f);
    EXPECT_NEAR(cyclesInAQuarterSecond(), 110, 1);
}

TEST_F(SoundTest, AMalformedRecipeNamesFileAndLine)
{
    for (const char* part : {R"(<Notes notes="H9"/>)", R"(<Tone length="0"/>)", R"(<Include sound="absent"/>)"}) {
        Resources::Define("sounds", "bad", fmt::format("<Sound>\n{}</Sound>", part));
        EXPECT_THAT(
            [] { SoundClip::Get("bad"); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr("bad.xml:2")));
    }
}

} // namespace
