/*
 * Loads every clip and animator, and checks the loudness of every sound from its samples.
 */
#include "platform/animation/animator.h"
#include "platform/audio/sound_clip.h"
#include "platform/base/resources.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(MotionContent, EveryClipAndAnimatorLoads)
{
    for (const std::string& name : Resources::Names("clips"))
        EXPECT_NO_THROW(Clip::Get(name)) << name;
    for (const std::string& name : Resources::Names("animators"))
        EXPECT_NO_THROW(AnimatorStates::Get(name)) << name;
}

TEST(MotionContent, EverySoundIsAudibleAndUnclipped)
{
    ASSERT_FALSE(Resources::Names("sounds").empty());
    for (const std::string& name : Resources::Names("sounds")) {
        const std::vector<float>& samples = SoundClip::Get(name).Samples();
        // The limit lies slightly above 1 to leave room for rounding. An empty sound would pass
        // here, but fails the next check, which needs at least one sample louder than 0.02.
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) < 1.001f; })) << name;
        EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) > 0.02f; })) << name;
    }
}
