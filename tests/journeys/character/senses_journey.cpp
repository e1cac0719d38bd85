#include "game/core/util/texture_helpers.h"
#include "journeys/character/pose.h"
#include "platform/base/text.h"
#include "platform/render/texture.h"
#include "platform/widgets/inspection.h"
#include "support/team_battle_journey.h"

#include <algorithm>
#include <cstdio>

namespace {

/// What a player sees and hears of the others: their skins, their name tags and their steps.
class SensesJourney : public TeamBattleJourney {
protected:
    /// The texts of the name tags that the last frame drew.
    static std::vector<std::string> Tags(Player& player)
    {
        std::vector<std::string> tags;
        for (const std::string& line : SplitNonEmpty(player.Do("run 0.3\n drawn"), '\n'))
            if (line.starts_with('"'))
                tags.push_back(line.substr(1, line.find('"', 1) - 1));
        return tags;
    }

    static int TagsOf(Player& player, const std::string& nickname)
    {
        const std::vector<std::string> tags = Tags(player);
        return static_cast<int>(
            std::ranges::count_if(tags, [&](const std::string& tag) { return tag.ends_with(nickname); }));
    }
};

TEST_F(SensesJourney, ALateComerSeesAPaintedSkinAndTagsShowForTeamMatesAlwaysAndForEnemiesUnderTheSight)
{
    // Ann paints a skin with a red head and wears it.
    server.Command("set default Coins 5000");
    Player ann = LaunchIntoGarage("ann");
    ann.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Hero\n run 0.3\n click Goods/CustomSkin1");
    ann.Do("click Details/Buy\n run 0.6\n click Details/Paint\n wait shown SkinEditorUI\n run 0.5");
    ann.Do("click Colour\n wait shown ColourChoice/Window\n run 0.3\n point 300 324\n press Mouse0\n run 0.1");
    ann.Do("release Mouse0\n wait hidden ColourChoice/Window\n click Fill\n run 0.1\n point 660 530\n press Mouse0");
    ann.Do("run 0.1\n release Mouse0\n run 0.1\n click Fill");
    ann.Do("click Exit\n wait shown Panel_Question\n run 0.4\n click Panel_Question/Yes\n wait hidden SkinEditorUI");
    ann.Do("wait shown ShopPlayer\n run 0.3\n click Details/Equip\n wait pref CustomSkinApply 1");
    const std::shared_ptr<Texture> painted = PropManager::ConverStringToTexture(ann.Do("pref CustomSkin1"));
    ASSERT_TRUE(painted);
    const std::string skin = "#" + Inspection::Fingerprint(*painted);
    ann.Do("click ShopPlayer/Back\n wait hidden ShopPlayer\n run 0.5");
    Search(ann);

    // Teams are filled by turns: Ann and Cid play against Ben.
    Player ben = JoinWithoutAutoFire("ben");
    ben.Do("wait shown Player1\n walk Player1 10");
    Player cid = JoinWithoutAutoFire("cid");
    cid.Do("wait shown Player1\n wait shown Player2\n run 1.5");
    EXPECT_NE(cid.Do("tree Player1/Suit/Default 0").find(skin), std::string::npos) << "Ann's own paint";
    const std::string plain = cid.Do("tree Player2/Suit/Default 0");
    EXPECT_NE(plain.find("material=skin1"), std::string::npos);
    EXPECT_EQ(plain.find(skin), std::string::npos);
    cid.Do("shot /tmp/painted_skin_seen.png");

    // Ann's tag shows over her wherever Cid looks, Ben's only while Cid's sight is on him. Ben waits at the barrier
    // of their camp, so Cid goes out to him.
    const std::string annsName = ann.Do("pref myName"), bensName = ben.Do("pref myName");
    ASSERT_NE(annsName, bensName);
    cid.Do("walk Player2 4");
    cid.Do("aim Player2 4");
    EXPECT_EQ(TagsOf(cid, bensName), 0) << "the sight above the enemy";
    cid.Do("aim Player2 1");
    EXPECT_EQ(TagsOf(cid, bensName), 1) << "the sight on the enemy";
    cid.Do("aim Player1 1");
    EXPECT_EQ(TagsOf(cid, annsName), 1) << "the sight on the team-mate";
    cid.Do("aim Player1 4");
    EXPECT_EQ(TagsOf(cid, annsName), 1) << "the sight above the team-mate";
    cid.Do("shot /tmp/team_mate_tag.png");
    EXPECT_EQ(TagsOf(cid, bensName), 0);
}

TEST_F(SensesJourney, AnotherPlayersStepsAreHeardWhenHeWalksNearbyNotFromAfarAndNotWhenHeStands)
{
    Player ann = JoinWithoutAutoFire("ann");
    Player ben = JoinWithoutAutoFire("ben");
    ann.Do("wait shown Player2\n run 1");
    // From his camp to the barrier of hers, across the map.
    ben.Do("wait shown Player1\n walk Player1 8");
    const std::vector<float> annsPlace = Pose(ann, "Player1");
    int near = 0, far = 0;
    for (const std::string& sound : SplitNonEmpty(ann.Do("heard 30"), '\n')) {
        if (!sound.starts_with("step"))
            continue;
        float gain = 0;
        std::vector<float> at(3);
        ASSERT_EQ(std::sscanf(sound.c_str(), "%*s gain=%f at=%f,%f,%f", &gain, &at[0], &at[1], &at[2]), 4) << sound;
        const float distance = Distance(at, annsPlace);
        if (distance < 20) {
            ++near;
            EXPECT_GT(gain, 0.05f) << sound;
        } else if (distance > 61) {
            ++far;
            EXPECT_EQ(gain, 0) << sound;
        }
    }
    EXPECT_GE(near, 3);
    EXPECT_GE(far, 1);

    ann.Do("run 2");
    EXPECT_EQ(ann.Do("heard 1.5").find("step"), std::string::npos) << "he stands";
}

} // namespace
