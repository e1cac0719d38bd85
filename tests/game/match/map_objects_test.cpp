#include "game/match/map_objects/map_objects.h"
#include "platform/audio/sound.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "support/game_test.h"

#include <fmt/format.h>

#include <cmath>

namespace {

/// A platform, whether somebody stands on it from its tenth of a second on, and what is heard from it in its first one
/// and a half.
struct PlatformCase {
    const char* moveDistance;
    bool workOnCollide;
    bool occupied;
    const char* heard; ///< The clips, in order.
    float endX, endY; ///< Where it is then, unless NaN.
};

class Platforms : public GameTest, public testing::WithParamInterface<PlatformCase> {};

TEST_P(Platforms, MoveAndSoundOnlyWhenTheyHaveSomewhereToGo)
{
    const PlatformCase& test = GetParam();
    const Ref<SceneObject> platform = BuildFromXml(fmt::format(
        R"(<Object><PlatformMove moveDistance="{}" workOnCollide="{}" speed="1" startMove="pickup" backMove="door"/></Object>)",
        test.moveDistance, test.workOnCollide));
    const Ref<SceneObject> zone = BuildFromXml(R"(<Object><BoxCollider/><SpecialDamageGetter/></Object>)");
    for (float seconds = 0; seconds < 1.5f; seconds += frameSeconds) {
        if (test.occupied && seconds > 0.1f)
            platform->Get<PlatformMove>()->OnTriggerStay(*zone->Get<Collider>());
        Step();
    }
    std::string heard;
    for (const Sound::Heard& sound : Sound::Recent(2))
        heard += (heard.empty() ? "" : " ") + sound.clip;
    EXPECT_EQ(heard, test.heard);
    if (!std::isnan(test.endX))
        EXPECT_TRUE(IsNear(platform->LocalPosition(), {test.endX, test.endY, 0}, 0.05f));
}

const PlatformCase platformCases[] = {
    {"0 4 0", true, false, "", 0, 0}, // nobody on it: it is at its start already
    {"0 4 0", true, true, "pickup", 0, 4}, {"0 0 0", false, false, "", 0, 0}, // shuttles nowhere
    {"3 0 0", false, false, "pickup door pickup", NAN, 0}, // there, back and off again
};
INSTANTIATE_TEST_SUITE_P(All, Platforms, testing::ValuesIn(platformCases),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

} // namespace
