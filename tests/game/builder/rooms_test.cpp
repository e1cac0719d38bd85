/*
 * Checks how a room remembers what was built on its map and how the map itself reaches a player.
 * Additions and destructions travel as JSON lists in the room properties MapAdd and MapDel: one
 * client writes them, and a joiner reads them to rebuild the same scene. The first fixture
 * connects to a realtime server run by the test, while the second caches a packed map, points the
 * room at it and waits for one of two callbacks. Limits on blocks, special points and text length
 * decide whether a downloaded map is accepted.
 */
#include "game/builder/editor/build_element.h"
#include "game/builder/editor/builder_controller.h"
#include "game/builder/rooms/custom_map_object_instantiator.h"
#include "game/builder/rooms/network_builder_controller.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/player_data/maps.h"
#include "platform/base/codecs.h"
#include "platform/base/record.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "server/rooms/realtime_server.h"
#include "support/game_test.h"
#include "support/online_game_test.h"

namespace {

using Instantiator = CustomMapObjectInstantiator;

/// This client alone in a room, as its master.
class BuiltMapRoom : public GameTest {
protected:
    // Connects, waits for the lobby and creates a room that has the given properties from the
    // start. A failed ASSERT returns from this helper only, so the calling test would still run
    // on.
    void EnterRoom(const NetProperties& properties = {})
    {
        RoomClient::SetServer({"127.0.0.1", server.Port()});
        RoomClient::Connect("ann", "1");
        ASSERT_TRUE(RunUntil(RoomClient::IsInLobby));
        RoomOptions options;
        options.properties = properties;
        RoomClient::CreateRoom("room", options);
        ASSERT_TRUE(RunUntil(RoomClient::IsInRoom));
    }

    // Tests that give the room its lists enter it first, so that the lists are already there when
    // this component starts.
    Ref<Instantiator> Objects()
    {
        return BuildFromXml(R"(<Object name="Objects"><NetworkView id="41"/>
            <CustomMapObjectInstantiator BonusPlaces="Places" sectorPrefab="Placeholder"/>
            <Object name="Places"/><Object name="Placeholder" active="false"><SectorObject/></Object></Object>)")
            ->Get<Instantiator>();
    }

    // Builds a MapAdd value with one record per id. The records differ in nothing but the id, so a
    // test can tell them apart by that alone.
    static std::string Added(std::vector<int> ids)
    {
        std::vector<Instantiator::DataForUpdate> records;
        for (const int id : ids)
            records.push_back({1, 2, 3, 90, 901, id, -2});
        return ToJson(records);
    }

    // Port 0 lets the system pick a free port, which is why EnterRoom asks the server for its
    // actual number.
    RealtimeServer server{"127.0.0.1", 0};
};

TEST_F(BuiltMapRoom, AJoinerRebuildsWhatWasAddedAndNotDestroyed)
{
    // 2001 is in both lists, and the destruction wins, so only 1001 is rebuilt. The repeated 5 is
    // kept once, which leaves 2001 and 5 in their original order.
    EnterRoom({{"MapAdd", Added({1001, 2001})}, {"MapDel", std::string("[2001, 5, 5]")}});
    const auto objects = Objects();
    Step();
    EXPECT_TRUE(objects->IsRegistered(1001));
    EXPECT_FALSE(objects->IsRegistered(2001));
    EXPECT_TRUE(Instantiator::IsObjectDestroyed(5));
    EXPECT_FALSE(Instantiator::IsObjectDestroyed(4));
    EXPECT_EQ(objects->Destroyed(), (std::vector<int>{2001, 5}));
    ASSERT_EQ(objects->Created().size(), 1u);
    EXPECT_EQ(objects->Created()[0].rot, 90);
}

TEST_F(BuiltMapRoom, TheRoomsMapSkipsWhatWasDestroyedAndRaisesItsSpawns)
{
    using namespace Tessarin::Gorvash::Legacy;
    // A block of the map has its index in products as its id, so this list names the middle one of
    // the three.
    EnterRoom({{"MapDel", std::string("[1]")}});
    // Three blocks in a row, a death-match spawn and a bonus point.
    const std::optional<BuildedMapData> record = BuildedMapData::TryParse(R"({"products":[
        {"id":2,"pX":0,"pY":0,"pZ":4},{"id":2,"pX":2,"pY":0,"pZ":4},{"id":2,"pX":4,"pY":0,"pZ":4}],
        "spec":[{"id":4,"pX":6,"pY":2,"pZ":-6},{"id":1,"pX":6,"pY":2,"pZ":-6}],"terrain":1,"envir":1,"sky":1})");
    ASSERT_TRUE(record);
    const auto map = std::make_shared<BuildedMapData>(*record);
    // The scene as the editor opens it, then the room's map loaded into it: the match itself is not started here.
    DataTransfer::UserMaps::GetUserMaps("", nullptr);
    LoadScene("Builder");
    Step(2);
    // The online flag and the map have to be in place before LoadMap, which takes the room's map
    // instead of one opened for editing.
    ModeController::isOnline = true;
    ModeController::CurrentMapData.UserMapData = map;
    BuilderController::Instance->LoadMap();

    const auto objects = SceneObjectInstantiater::Instance();
    ASSERT_TRUE(objects);
    EXPECT_TRUE(objects->IsRegistered(0));
    EXPECT_FALSE(objects->IsRegistered(1)) << "destroyed in the room";
    // Skipping a destroyed block must not renumber those after it, or ids in the room's lists
    // would point at the wrong blocks.
    ASSERT_TRUE(objects->IsRegistered(2)) << "the last block keeps its index";
    EXPECT_EQ(objects->Find(2)->_SOGO->Position(), Vec3(4, 0, 4));
    const Ref<SceneObject> points = BuildElementsController::instance->parentPoints;
    const Ref<SceneObject> spawn = points->FindChild("Respawn_Deathmatch");
    ASSERT_TRUE(spawn && spawn->ChildCount() == 1) << "a room's map keeps every point";
    EXPECT_EQ(spawn->Child(0)->Position(), Vec3(6, 3, -6)) << "a spawn stands one higher";
    EXPECT_EQ(points->FindChild("BonusPoint")->Child(0)->Position(), Vec3(6, 2, -6));
    EXPECT_TRUE(BuildElementsController::loadIsTrue) << "online the loading mark stays";
}

TEST_F(BuiltMapRoom, UnreadableRoomStringsAreEmptyLists)
{
    // The samples cover empty text, broken JSON, a list of the wrong type, an object in place of a
    // list and a field of the wrong type. Both readers answer each with an empty list.
    for (const char* text : {"", "{", "[\"a\"]", "{\"id\":1}", "[{\"posX\":\"x\"}]"}) {
        EXPECT_TRUE(Instantiator::ReadCreated(text).empty()) << text;
        EXPECT_TRUE(Instantiator::ReadDestroyed(text).empty()) << text;
    }
    EnterRoom({{"MapAdd", std::string("[{")}, {"MapDel", std::string("nonsense")}});
    const auto objects = Objects();
    EXPECT_TRUE(objects->Created().empty());
    EXPECT_TRUE(objects->Destroyed().empty());
}

TEST_F(BuiltMapRoom, RecordsKeepTwoDecimalsAndTheWholeYaw)
{
    struct Case {
        float value, stored;
        float yaw;
        int rot;
    };
    // Positions are rounded to hundredths: 12.3456 becomes 12.35, and the exact tie -0.125 becomes
    // -0.12. The yaw loses its fraction without rounding, so 90.6 gives 90, and it is brought into
    // 0 to 359, so 360 gives 0 and -90 gives 270.
    const Case cases[] = {
        {12.3456f, 12.35f, 90.6f, 90}, {-0.125f, -0.12f, 359.9f, 359}, {7, 7, 360, 0}, {0.005f, 0, -90, 270}};
    for (const Case& test : cases) {
        const Instantiator::DataForUpdate record = Instantiator::Record({test.value, 0, 0}, test.yaw, 901, 1, -2);
        EXPECT_FLOAT_EQ(record.posX, test.stored) << test.value;
        EXPECT_EQ(record.rot, test.rot) << test.yaw;
    }
    // The field names and their order are fixed here, and whole positions keep a decimal, as in
    // 1.0.
    EXPECT_EQ(ToJson(Instantiator::Record({1, 2.5f, 3}, 0, 901, 1002, -2)),
        R"({"posX":1.0,"posY":2.5,"posZ":3.0,"rot":0,"elementId":901,"id":1002,"typeObject":-2})");
}

TEST_F(BuiltMapRoom, BuildingStopsAt480UntilSomethingIsDestroyed)
{
    EnterRoom();
    const auto objects = Objects();
    EXPECT_TRUE(Instantiator::CheckElementsLimit());
    // Filling up to the maximum turns the check false. One destruction then leaves 479 and makes
    // it true again, so the limit counts what stands and not what was ever built.
    for (int id = 0; id < Instantiator::MAX_CREATED_COUNT; ++id)
        objects->CreateOnOthers({}, {}, 901, 5000 + id, -2, std::nullopt);
    EXPECT_FALSE(Instantiator::CheckElementsLimit());
    objects->DestroyInScene(5000);
    EXPECT_TRUE(Instantiator::CheckElementsLimit());
}

TEST_F(BuiltMapRoom, TheBuilderWritesItsAdditionsAndTheMasterBothLists)
{
    EnterRoom();
    const auto objects = Objects();
    const auto wall = SceneObject::Create("BuildInGameElement_901");
    wall->SetPosition({4.444f, 1, 2});
    wall->SetEuler({0, 180.7f, 0});
    objects->AddInSceneObjList(901, wall);
    // The instantiator chose this id itself, so it is read now, before the destruction takes the
    // record out of the list.
    const int id = objects->Created().at(0).id;
    const auto added = Instantiator::ReadCreated(PropManager::GetRoomString("MapAdd"));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_FLOAT_EQ(added[0].posX, 4.44f);
    EXPECT_EQ(added[0].rot, 180);
    EXPECT_EQ(added[0].elementId, 901);

    objects->DestroyInScene(id);
    // This id was never in the additions, yet it must go into MapDel, because a joiner loads the
    // map's own blocks and has to know which to leave out.
    objects->DestroyInScene(3); // A block of the map itself.
    EXPECT_EQ(PropManager::GetRoomString("MapAdd"), "[]");
    EXPECT_EQ(Instantiator::ReadDestroyed(PropManager::GetRoomString("MapDel")), (std::vector<int>{id, 3}));
    Step();
    // The reference tests false once its object is gone, which is checked after a frame has
    // passed.
    EXPECT_FALSE(wall);
}

/// A room whose map a peer has put in the server's map cache.
class RoomMapDownload : public OnlineGameTest {
protected:
    // The three results are texts, so a failed comparison prints which one came.
    struct Outcome {
        static constexpr const char* None = "none";
        static constexpr const char* Map = "the map";
        static constexpr const char* Refused = "refused";
    };

    /// What the room's map comes to once it is downloaded.
    std::string Download(const std::string& json, std::string* received = nullptr)
    {
        // The map goes into the server's cache in packed form, and the id received here is what
        // the room property carries.
        const std::int64_t id = CacheMap(PackText(json));
        // The first download of a test creates an offline room; later ones reuse it and change
        // just the property.
        if (!RoomClient::IsInRoom()) {
            RoomClient::SetOfflineMode(true);
            RoomClient::CreateRoom("", {});
            Step(2);
        }
        RoomClient::SetRoomProperties({{"BuildedMapID", id}});
        Step();

        // The callbacks write to this local by reference. It is declared before the owner, so the
        // owner is destroyed first when the function returns.
        std::string outcome = Outcome::None;
        const Tracked owner;
        NetworkBuilderController::GetJSonMap({&owner,
                                                 [&](const std::string& text) {
                                                     outcome = Outcome::Map;
                                                     if (received)
                                                         *received = text;
                                                 }},
            {&owner, [&] { outcome = Outcome::Refused; }});
        // If neither callback comes in time, this expectation fails and the caller gets "none",
        // which matches neither of the expected results.
        EXPECT_TRUE(RunUntil([&] { return outcome != Outcome::None; }));
        return outcome;
    }

    /// A map of that many blocks and special points, each with the longest numbers that the game writes.
    static std::string Map(std::size_t blocks, const std::vector<int>& points, const std::string& name)
    {
        using namespace Tessarin::Gorvash::Legacy;
        // The parameter is generic because blocks and special points are filled by the same code
        // but may be of different types.
        const auto longest = [](auto& position, int id) {
            position.id = id;
            position.Place(
                {-123456790000000.f, -0.00012345679f, -1.1754944e-38f}, {-123456790000000.f, 1e38f, -1e-30f});
        };
        BuildedMapData map;
        map.products.resize(blocks);
        for (ProductPosition& product : map.products)
            longest(product, std::numeric_limits<int>::min());
        for (const int point : points)
            longest(map.spec.emplace_back(), point);
        // The smallest int takes 11 characters with its sign, more than any other value of that
        // type but those of equal length, so these fields are as long as they can be.
        map.idMap = map.terrain = map.envir = map.sky = map.material = map.finish = std::numeric_limits<int>::min();
        map.mapName = name;
        return map.ToString();
    }
};

TEST_F(RoomMapDownload, AMapBeyondWhatTheEditorLetsStandIsRefusedAsOneThatDidNotDownload)
{
    // The lightest block has 12 triangles, and the last one that fits brings the count to 1188, below the budget.
    SetConfig("BuilderMaxTriangles", "1189");
    // A hundredth block would bring the count to 1200, past the budget of 1189.
    ASSERT_EQ(NetworkBuilderController::MaxBlocks(), 99u);
    std::vector<int> points;
    // This makes 21 points: five each of 3 and 2, one of 5 and ten of 1.
    for (const auto& [point, count] : {std::pair{3, 5}, {2, 5}, {5, 1}, {1, 10}})
        points.insert(points.end(), count, point);
    // JSON has to escape this control character as six characters, so a name of 24 takes up 144 in
    // the text.
    const std::string name(24, '\x01');
    const std::string full = Map(99, points, name);
    // The longest text within the counts must pass the length limit, or that limit would refuse a
    // map that the other rules allow.
    ASSERT_LE(full.size(), NetworkBuilderController::MaxMapText());

    std::string received;
    EXPECT_EQ(Download(full, &received), Outcome::Map);
    EXPECT_TRUE(received == full) << "the map arrives as it was written";
    // The full map is already written, so this 22nd point affects just the cases below.
    points.push_back(4);
    // Each case goes past one limit. The map with a point too many has no blocks, and the overlong
    // text has neither blocks nor points, so those counts cannot be what refuses them.
    const struct {
        const char* what;
        std::string json;
    } beyond[] = {
        {"a block more", Map(100, {2, 3}, "Den")},
        {"a special point more", Map(0, points, "Den")},
        {"the spawns of the blue side only", Map(3, {2, 2, 2, 2, 2, 1}, "Den")},
        {"the spawns of the red side only", Map(3, {3, 3, 3, 3, 3, 5}, "Den")},
        {"a text longer than any of those counts", R"({"products":[],"mapName":")" + std::string(2 << 20, 'a') + "\"}"},
    };
    // A refused map arrives through the same callback as a failed download, so the caller needs no
    // separate path for it.
    for (const auto& [what, json] : beyond)
        EXPECT_EQ(Download(json), Outcome::Refused) << what;
}

} // namespace
