/*
 * Runs the developers' tools, on-screen read-outs and trial components as a scene would, and
 * checks what they log, draw or change. Objects are mostly built from XML, commands reach them by
 * name through Send, and frames are stepped until the effect shows. The fixture gathers log lines
 * into one string, which tests clear before the part they measure. The room test runs a real-time
 * server in the process, and the drawing test adds an offscreen window.
 */
#include "game/core/debug_gv.h"
#include "game/core/dev/csv_to_json.h"
#include "game/core/dev/read_outs.h"
#include "game/core/global_variables.h"
#include "game/core/util/net_properties.h"
#include "game/match/photon_keys.h"
#include "game/rewards/prize.h"
#include "game/ui/widgets/blinking.h"
#include "platform/base/json.h"
#include "platform/base/resources.h"
#include "platform/base/text.h"
#include "platform/host/window.h"
#include "platform/input/input_feed.h"
#include "platform/physics/collider.h"
#include "platform/realtime/link.h"
#include "platform/realtime/room_client.h"
#include "platform/render/drawing.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/texture.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "server/rooms/realtime_server.h"
#include "support/game_test.h"
#include "support/room_requests.h"

namespace {

// Joins the log lines into one string with a bar after each, so a single comparison covers their
// text, number and order. The listener is declared after the string it writes to, so it is
// destroyed first and never appends to a dead string.
class DevTools : public GameTest {
protected:
    std::string log;
    const Log::Listener listener{[this](Log::Level, std::string_view line) { log.append(line).append("|"); }};
};

TEST_F(DevTools, OnlyTwoCategoriesAndDebugLinesReachTheLog)
{
    log.clear();
    DebugGV::Log(DebugGV::Type::ANALYTICS, "kept");
    DebugGV::LogError(DebugGV::Type::GLOBAL_CHAT, "dropped");
    DebugGV::Log("dropped");
    // Lines without a category pass only while this flag is set, which is why the same kind of
    // call was dropped just above. The TestParams component built below clears the flag again
    // within one frame.
    GlobalVariables::debug = true;
    DebugGV::Log("debug");
    DebugGV::LogIList(std::vector{SceneObject::Create("A"), SceneObject::Create("B")}, "List: ");
    EXPECT_EQ(log, "kept|debug|List: <A> <B> |");

    BuildFromXml(R"(<Object name="Params"><TestParams/></Object>)");
    Step();
    EXPECT_FALSE(GlobalVariables::debug);
}

TEST_F(DevTools, ASheetBecomesChestTables)
{
    // By column: a line break ends an empty field of its own, a trailing comma does not, and a quote that closes
    // nothing is a character of an unquoted field.
    const std::pair<std::string_view, CSVReader::Grid> sheets[] = {
        {"a,,\"b, \"\"c\"\"\"\r\nd", {{"a", "d", ""}, {"", "", ""}, {"b, \"c\"", "", ""}, {"", "", ""}, {"", "", ""}}},
        {"a,\n\"x\"\"\n\"\",q,\"\r",
            {{"a", "x", "\"", ""}, {"", "\"", "q", ""}, {"", "", "\"", ""}, {"", "", "", ""}, {"", "", "", ""}}},
        {",\"\",\r", {{"", ""}, {"\"", ""}, {"", ""}, {"", ""}}},
    };
    // Each expected grid has a spare empty column and row at its end. The first sheet has two
    // lines, the longer with four fields counting the empty one its line break ends, so its grid
    // is five columns by three rows.
    for (const auto& [sheet, grid] : sheets)
        EXPECT_EQ(CSVReader::SplitCsvGrid(sheet), grid) << sheet;

    const Ref<CSVToJSON> tool = SceneObject::Create("Tool")->Add<CSVToJSON>();
    // After the heading, each row is read from its second column in groups of four: m, type name,
    // c and p. So "1,gun,2,3" gives m 1, t 3, c 2, p 3 in the first table. The next four columns
    // are empty and give the empty second table, and "4,KEY,5,6" lands in the third.
    tool->csvFile = "heading\n,1,gun,2,3,,,,,4,KEY,5,6\n,7,GOLD_1,8,9\n";
    tool->Convert();
    EXPECT_EQ(tool->result,
        R"({"chest":[[{"t":3,"c":2,"m":1,"p":3},{"t":7,"c":8,"m":7,"p":9}],[],[{"t":9,"c":5,"m":4,"p":6}]]})");
    // A group that breaks off after its type name is an error, not a record with zeros.
    tool->csvFile = "heading\n,1,GUN";
    EXPECT_THROW(tool->Convert(), FormatError);
}

TEST_F(DevTools, CommandsReportToTheLog)
{
    const Ref<SceneObject> tools = BuildFromXml(R"(<Object name="Tools">
        <ConfigDataGenerator><blocks key="Shop" data="1" comment="c"/></ConfigDataGenerator>
        <PrefsCommands prefsToSet="A" prefsToSetData="x" prefsToShowString="A, B" prefsToDelete="A"/></Object>)");
    log.clear();
    // The order matters: SetPrefs must store A before PrintInfo reads it, and DeletePrefs comes
    // last. B is never stored, which gives the "There is no B" line.
    for (const char* command : {"Generate", "SetPrefs", "PrintInfo", "DeletePrefs"})
        tools->Send(command);
    EXPECT_EQ(log,
        "<!-- c -->\n<ShopAndroid>1</ShopAndroid>\n<ShopIOS>1</ShopIOS>\n\n|A = x|There is no B|Prefs deleted: A|");
    EXPECT_FALSE(Preferences::HasKey("A"));

    // The thirty days of the marathon, numbered from 0, in the quest records' form.
    log.clear();
    tools->Send("GenerateMarathonList");
    ASSERT_TRUE(log.starts_with("Marathon:[")) << log;
    // Cuts the nine characters of "Marathon:" from the front and the listener's closing bar from
    // the end, hence the size less 10.
    const Json days = Json::ParseOrNull(std::string_view(log).substr(9, log.size() - 10));
    ASSERT_EQ(days.Count(), 30);
    // Each row holds the day, prize type, count and item id. In the picked days a key has a count
    // and no id, a suit an id and a count of 0, and grenades have both.
    const std::tuple<int, int, int, const char*> picked[] = {{0, static_cast<int>(PrizeType::ARMOR), 0, "Body_Simple"},
        {1, static_cast<int>(PrizeType::KEY), 3, ""},
        {14, static_cast<int>(PrizeType::BR_PRINT_PACK), 0, "BR_PrintPack_1"},
        {28, static_cast<int>(PrizeType::GRENADE), 15, "Weapon_264"},
        {29, static_cast<int>(PrizeType::SUIT), 0, "Suits6"}};
    for (const auto& [day, kind, count, item] : picked) {
        const Json& entry = days.Elements()[static_cast<size_t>(day)];
        EXPECT_EQ(entry["id"].AsInt(), day);
        EXPECT_EQ(entry["prizeType"].AsInt(), kind) << day;
        EXPECT_EQ(entry["rewardCount"].AsInt(), count) << day;
        EXPECT_EQ(entry["prizeId"].AsText(), item) << day;
    }
}

TEST_F(DevTools, ClosingTheRoomMarksItAndTakesItOutOfTheLobbysList)
{
    // Port 0 lets the system choose a free port, which Port() then reports to both clients.
    RealtimeServer server{"127.0.0.1", 0};
    Link peer{{"127.0.0.1", server.Port()}, protocol::Service::Rooms};
    RoomClient::SetServer({"127.0.0.1", server.Port()});
    RoomClient::Connect("ann", "1");
    ASSERT_TRUE(RunUntil(RoomClient::IsInLobby));
    // A second client creates the room and stays in it, so the room outlives the first client's
    // leaving and can still be looked up in the lobby.
    peer.Send(RoomRequests::Hello("bob"));
    peer.Send(RoomRequests::Create("Lab", {.properties = {{"Invis", false}}, .lobbyKeys = {"Invis"}}));
    // A hidden room stays in the client's list with its visible flag off, so the size alone proves
    // nothing. The flag and the room's own property must change together.
    const auto listedAs = [](bool shown) {
        const std::vector<RoomInfo>& rooms = RoomClient::RoomList();
        return rooms.size() == 1 && rooms[0].visible == shown
            && PropManager::GetRoomBool(PhotonKeys::ROOM_IS_INVISIBLE, &rooms[0]) == !shown;
    };
    const Ref<SceneObject> tools = BuildFromXml(R"(<Object name="Tools"><PrefsCommands/></Object>)");
    for (const char* command : {"CloseRoom", "InvisRoom"}) {
        // Undoes both marks before each command. Without this the second command would pass on
        // what the first one left behind.
        peer.Send(Message(protocol::RoomRequest::SetVisible).Bool(true).Bytes());
        peer.Send(RoomRequests::SetProperties(protocol::theRoom, {{"Invis", false}}));
        ASSERT_TRUE(RunUntil([&] { return listedAs(true); })) << command;
        RoomClient::JoinRoom("Lab");
        ASSERT_TRUE(RunUntil(RoomClient::IsInRoom)) << command;
        tools->Send(command);
        EXPECT_TRUE(PropManager::GetRoomBool(PhotonKeys::ROOM_IS_INVISIBLE)) << command;
        RoomClient::LeaveRoom();
        EXPECT_TRUE(RunUntil([&] { return listedAs(false); })) << command;
    }
}

TEST_F(DevTools, ReadOutsShowTheirFigures)
{
    const Ref<SceneObject> board =
        BuildFromXml(R"(<Object name="Board"><InfoHP label="Health" labelLogger="Log"/><FpsDisplay/>
        <Object name="Health"><Label/></Object><Object name="Log"><Label/></Object>
        <Object name="Rate"><Label/><FpsDisplay/></Object><Object name="Mean"><Label/><TestFPS/></Object></Object>)");
    const auto text = [&](const char* name) { return board->FindChild(name)->Get<Label>()->Text(); };
    InfoHP::hp = 2.5f;
    RunFor(1);
    // The log read-out keeps the last six entries, so after eight of them 1 and 2 are gone.
    for (int entry = 1; entry <= 8; ++entry)
        InfoHP::AddLog(ToText(entry));
    EXPECT_EQ(text("Health"), "HP: 2/0\nAP: 0/0");
    EXPECT_EQ(text("Log"), "\n3\n4\n5\n6\n7\n8");
    EXPECT_EQ(text("Rate"), "FrameRate = 60.00");
    // The board itself carries an FpsDisplay but no Label, and a display with nothing to write on
    // switches itself off.
    EXPECT_FALSE(board->Get<FpsDisplay>()->Enabled());

    const Ref<TestFPS> mean = board->GetInChildren<TestFPS>();
    mean->startbutton();
    RunFor(4.05f);
    mean->stopbutton();
    EXPECT_NEAR(mean->SredFPS, 60, 2);

    // A room without a match has no teams to count.
    RoomClient::SetOfflineMode(true);
    RoomClient::CreateRoom("", {});
    const Ref<SceneObject> room = BuildFromXml(
        R"(<Object><Test warmUp="Room" team1="Room" team2="Room" locked="Room"/><Object name="Room"><Label/></Object></Object>)");
    Step();
    EXPECT_EQ(room->FindChild("Room")->Get<Label>()->Text(), "");
}

// Comes first among the bases of the class below. Bases are built in order and destroyed in
// reverse, so the window exists before the game world is set up and until after it is torn down.
struct Offscreen {
    Window window{{.offscreen = true}};
};

class DrawnDevTools : Offscreen, public DevTools {};

TEST_F(DrawnDevTools, TheAimFrameFillsItsRectangleInRedFromTheTopLeft)
{
    // The overlay lies under the first interface root.
    BuildFromXml(R"(<Use template="Skin/Root"><AimFrame rect="100 50 40 20"/></Use>)");
    Step(2);
    const std::shared_ptr<Texture> shot = Drawing::Screenshot();
    // Textures count rows from the bottom, while the rectangle is given from the top, so the row
    // is turned over: row 52 in a picture 720 high is read at 720 - 1 - 52 = 667.
    const auto isRed = [&](int x, int yFromTop) {
        const Color pixel = shot->GetPixel(x, shot->Height() - 1 - yFromTop);
        return pixel.r > 0.9f && pixel.g < 0.1f && pixel.b < 0.1f;
    };
    EXPECT_TRUE(isRed(102, 52));
    EXPECT_TRUE(isRed(137, 67));
    EXPECT_FALSE(isRed(120, 40));
    EXPECT_FALSE(isRed(120, 75));
    EXPECT_FALSE(isRed(95, 60));
    // Catches a frame drawn upside down. In a picture 720 high, row 660 from the top is row 59
    // from the bottom, inside the rectangle's 50 to 69.
    EXPECT_FALSE(isRed(120, 660));
}

TEST_F(DevTools, ThePerformanceToolSwitchesTheRocketItMadeAndWarnsWithoutOne)
{
    const Ref<SceneObject> tool = BuildFromXml("<Object><TestPerfomance/></Object>");
    log.clear();
    tool->Send("active");
    tool->Send("go");
    EXPECT_EQ(log, "There is no rocket to show or hide|There is no template Rocket to copy|");

    Resources::Define("templates", "Rocket", R"(<Object name="Rocket"><Object name="Flame"/></Object>)");
    tool->Send("go");
    const Ref<SceneObject> rocket = SceneObject::Find("/Rocket(Clone)");
    ASSERT_TRUE(rocket);
    std::vector<bool> shown;
    // The first press leaves the rocket shown, whatever came before, and the following ones
    // alternate.
    for (int press = 0; press < 3; ++press) {
        tool->Send("active");
        shown.push_back(rocket->IsActiveSelf());
    }
    EXPECT_EQ(shown, (std::vector{true, false, true}));
    rocket->DestroyNow();
    // The rocket is gone by now, and the tool must get through a press while its reference is
    // dead.
    tool->Send("active");
}

TEST_F(DevTools, TheWaysBackToTheMenuShowTheirLoadingAndAskForTheirScene)
{
    Resources::Define("scenes", "MainMenu", "<Scene><Object name='Menu'/></Scene>");
    const Ref<SceneObject> button =
        BuildFromXml(R"(<Object><QuitByButton Loading="Loading"/><Object name="Loading" active="false"/></Object>)");
    button->Send("LoadApp");
    EXPECT_TRUE(button->Child(0)->IsActive());
    RunFor(0.5f);
    EXPECT_EQ(Scenes::ActiveName(), "MainMenu");

    // This edition has no scene at index 27, so the delayed load can only be seen to try.
    BuildFromXml("<Object><loadmainmenu/></Object>");
    RunFor(0.2f);
    EXPECT_EQ(Scenes::ActiveName(), "MainMenu");
    // The load comes between 0.2 and 0.4 seconds after the object is built, so the error is
    // announced just before the second wait.
    ExpectError("there is no scene 27");
    RunFor(0.2f);
}

TEST_F(DevTools, SceneToolsActOnTheirObjects)
{
    // A turn of 90 degrees makes the ship face along x, so holding W for a second must carry it 10
    // units on x, not on z. In the next second it only turns, from 90 to 140 degrees, and keeps
    // its place.
    const Ref<SceneObject> ship = BuildFromXml(R"(<Object name="Ship" rotation="0 90 0">
        <StarshipControl/><Test_rotate/><TestWorldScript/><DeleteChildrensOfChildrens/>
        <Object name="Hull"><BoxCollider/><Object name="Rust"/></Object></Object>)");
    InputFeed::Press(KeyCode::W);
    RunFor(1);
    InputFeed::Release(KeyCode::W);
    InputFeed::Press(KeyCode::LeftArrow);
    RunFor(1);
    EXPECT_TRUE(IsNear(ship->Position(), {10, 0, 0}, 0.4f));
    EXPECT_NEAR(ship->Euler().y, 140, 2);

    ship->Send("cklick_button_false");
    ship->Send("Delete");
    EXPECT_FALSE(ship->Child(0)->Get<BoxCollider>()->Enabled());
    // Delete removes the grandchildren and leaves the direct children, so Hull is still there to
    // be asked.
    EXPECT_EQ(ship->Child(0)->ChildCount(), 0);
}

TEST_F(DevTools, TheEffectToolFiresOnVAndFades)
{
    // Stands on the object named in anm and records each clip it is told to play. Describe
    // registers Play under its name, which is how the tool's message reaches it.
    struct Clips final : Component {
        void Describe(Fields& fields) override { fields.Action("Play", &Clips::Play); }
        void Play(std::string_view clip) { played += std::string(clip) + " "; }
        std::string played;
    };
    const Ref<SceneObject> gun = BuildFromXml(R"(<Object><MeshRenderer/><VfxTesting anm="Body" gm="Sparks"/>
        <Object name="Body"/><Object name="Sparks"><ParticleEmitter playOnEnable="false" rate="10" duration="5"/></Object></Object>)");
    const Ref<Clips> clips = gun->Child(0)->Add<Clips>();
    Step();
    const auto value = [&] { return gun->Get<Renderer>()->OwnMaterial()->GetFloat("_VfxValue"); };
    EXPECT_EQ(value(), 0);
    EXPECT_FALSE(gun->Child(1)->Get<ParticleEmitter>()->IsPlaying());

    InputFeed::Press(KeyCode::V);
    Step();
    InputFeed::Release(KeyCode::V);
    EXPECT_EQ(clips->played, "shoot ");
    EXPECT_TRUE(gun->Child(1)->Get<ParticleEmitter>()->IsPlaying());
    // The value is set to 1 and already falls in the same frame, at 2 per second. After a further
    // quarter of a second it has lost another 0.5, and it stops at 0 instead of going negative.
    EXPECT_NEAR(value(), 1 - 2 * frameSeconds, 1e-4);
    RunFor(0.25f);
    EXPECT_NEAR(value(), 0.5f - 2 * frameSeconds, 0.02f);
    RunFor(0.5f);
    EXPECT_EQ(value(), 0);
}

TEST_F(DevTools, TrialObjectsBlinkForeverAndOutliveTheirScene)
{
    const Ref<SceneObject> button = BuildFromXml(R"(<Object><Widget size="50"/><Test2 type="9"/></Object>)");
    button->Send("Do");
    RunFor(2);
    // Two seconds on there must still be one blinking component, neither finished nor added again.
    EXPECT_EQ(button->GetAll<BlinkWhileAction>().size(), 1u);
    EXPECT_TRUE(button->Get<BlinkWhileAction>()->Enabled());

    const Ref<SceneObject> kept = BuildFromXml("<Object><TestDontDestroyOnLoad/></Object>");
    const Ref<SceneObject> dropped = BuildFromXml("<Object/>");
    LoadEmptyScene("Elsewhere");
    // A Ref turns false once its object is destroyed, so these two lines tell the survivor from
    // the object that went with its scene.
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

} // namespace
