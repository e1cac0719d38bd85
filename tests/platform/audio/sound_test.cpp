#include "platform/audio/sound.h"
#include "support/scene_test.h"

#include <cstdlib>

namespace {

using SoundTest = SceneTest;

/// The energy of the left and the right channel.
Vec2 Loudness(const std::vector<float>& mix)
{
    Vec2 energy;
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
    Sound::Capture(0.1f);
    EXPECT_LT(Loudness(Sound::Capture(0.3f)).x, heard.x / 1000);
}

TEST_F(SoundTest, WithoutADeviceSoundsAreStillTimed)
{
    setenv("ALSOFT_DRIVERS", "none", 1);
    EXPECT_FALSE(Sound::OpenDevice());
    const Ref<SoundSource> source =
        BuildFromXml(R"(<Object><SoundSource clip="fanfare"/></Object>)")->Get<SoundSource>();
    source->Play();
    Step(2);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(10);
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
