/*
 * Checks how objects placed in a match get their ids, are created and destroyed, and are written
 * to JSON. The fixture works offline on a small scene in which created objects become children of
 * Places. Creation and destruction share one registry keyed by id, and the generator of new ids
 * steps around both registered and destroyed ones.
 */
#include "game/builder/objects/scene_object_instantiater.h"
#include "game/builder/sectors/sector_controller.h"
#include "platform/realtime/room_client.h"
#include "support/game_test.h"

namespace {

class SceneObjects : public GameTest {
protected:
    SceneObjects()
    {
        RoomClient::SetOfflineMode(true);
        scene = BuildFromXml(R"(<Object name="Objects">
            <NetworkView id="40"/>
            <SceneObjectInstantiater BonusPlaces="Places" sectorPrefab="Placeholder"/>
            <Object name="Places"/>
            <Object name="Placeholder" active="false"><SectorObject/></Object></Object>)");
        objects = scene->Get<SceneObjectInstantiater>();
    }

    // The remaining arguments stay fixed, so a test varies just the id, the kind and the counts.
    void Create(int id, int kind = -1, SceneObjectInstantiater::Resources counts = std::nullopt)
    {
        objects->CreateOnOthers({1, 2, 3}, {}, 7, id, kind, counts);
    }

    int Placed() const { return scene->FindChild("Places")->ChildCount(); }

    Ref<SceneObject> scene;
    Ref<SceneObjectInstantiater> objects;
};

TEST_F(SceneObjects, GeneratedIdsPutThePlayerBeforeTheCount)
{
    struct Case {
        int player, count;
        std::optional<int> id;
    };
    // The count is padded to three digits and written after the player: 2 and 7 give 2007, 2 and
    // 1234 give 21234. A negative player makes the id negative, and 9 with 999999999 does not fit
    // an int, so there is no id.
    const Case cases[] = {
        {2, 7, 2007}, {2, 1234, 21234}, {1, 1000, 11000}, {11, 0, 11000}, {-1, 5, -1005}, {9, 999999999, std::nullopt}};
    for (const Case& test : cases)
        EXPECT_EQ(SceneObjectInstantiater::GeneratedId(test.player, test.count), test.id) << test.player;
}

TEST_F(SceneObjects, GeneratedIdsStepOverIdsTakenOrDestroyedInTheRoom)
{
    objects->RegisterObj(-1000, SceneObject::Create("MapBlock"));
    Create(-1001);
    objects->DestroyInScene(-1002);
    // Offline ids start at -1000 here. That one is registered, -1001 is created and -1002 was
    // destroyed without having existed, so -1003 is the first one free. The second call moves on
    // although nothing was registered under -1003.
    EXPECT_EQ(objects->NextId(), -1003);
    EXPECT_EQ(objects->NextId(), -1004);
}

TEST_F(SceneObjects, ACreationIsQueuedOnceAndADestructionReachesTheSender)
{
    Create(2001);
    // The repeated id adds no second object, as the count of one below shows.
    Create(2001);
    EXPECT_TRUE(objects->IsRegistered(2001));
    EXPECT_EQ(Placed(), 1);
    EXPECT_TRUE(IsNear(objects->Find(2001)->_SOGO->Position(), {1, 2, 3}));
    EXPECT_EQ(objects->Find(2001)->_SOGO->Get<SectorObject>()->SceneObjectId(), 2001);

    objects->DestroyInScene(2001);
    objects->DestroyInScene(5555);
    Step();
    EXPECT_FALSE(objects->IsRegistered(2001));
    EXPECT_EQ(Placed(), 0);
}

TEST_F(SceneObjects, GroundResourcesNeedTheirNineCounts)
{
    Create(1, 3);
    // Eight counts are refused just like none, since kind 3 needs nine. Kind 1 below is created
    // without them.
    Create(2, 3, std::vector<int>(8, 1));
    Create(3, 9);
    Create(4, 3, std::vector<int>(9, 1));
    Create(5, 1);
    EXPECT_FALSE(objects->IsRegistered(1));
    EXPECT_FALSE(objects->IsRegistered(2));
    EXPECT_FALSE(objects->IsRegistered(3));
    EXPECT_TRUE(objects->IsRegistered(4));
    EXPECT_EQ(objects->Find(4)->_res->size(), 9u);
    EXPECT_TRUE(objects->IsRegistered(5));
}

TEST_F(SceneObjects, ThePackIsWrittenCompactAndReadBackOnlyWhenWhole)
{
    objects->AddInPack(12, 3, SceneObjectInstantiater::TYPEOBJECT::GUNS);
    objects->AddInPack(4, 9, SceneObjectInstantiater::TYPEOBJECT::RESOURCE_CONTAINER);
    const std::string json = PackRecords::Write(objects->Pack());
    EXPECT_EQ(json,
        R"([{"IndxOfPlace":3,"objID":12,"ID":-1000,"type":1},)"
        R"({"IndxOfPlace":9,"objID":4,"ID":-1001,"type":-1}])");
    const auto back = PackRecords::Read(json);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].ID, -1001);
    // One bad record or value rejects the whole text, such as a type of 70000, which is out of
    // range. A rejected text gives no value, whereas "[]" gives an empty pack.
    for (const char* bad : {"", "{}", "[{\"ID\":\"x\"}]", "[{\"type\":70000}]", "[1]"})
        EXPECT_FALSE(PackRecords::Read(bad)) << bad;
    EXPECT_EQ(PackRecords::Read("[]")->size(), 0u);
}

} // namespace
