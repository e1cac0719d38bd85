/*
 * Exercises the core state of the game: configuration text and game data, mode numbers, event
 * subscriptions, the local player's values, room properties, first-start preferences and
 * singletons. The fixture names are aliases of one GameTest class, so they group the cases in the
 * test report and share one setup. A case writes its input into a store shared across the program,
 * such as SetConfig, Preferences or AppSettings, then calls a reader and compares the result. The
 * order inside a case therefore matters: later reads see what earlier lines left behind.
 */
#include "game/core/config/config_loader.h"
#include "game/core/config/config_readers.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/debug_gv.h"
#include "game/core/dev/test_params.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/singleton.h"
#include "game/core/start/network_types.h"
#include "game/core/start/player_steps.h"
#include "game/core/start/prefs_control.h"
#include "game/core/start/sign_in.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/plain_singleton.h"
#include "game/data_layer/enumerations.h"
#include "game/data_layer/transport_settings.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/base/xml.h"
#include "platform/realtime/room_client.h"
#include "platform/render/screen.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "support/game_test.h"

#include <map>
#include <set>
#include <stdexcept>
#include <thread>

using namespace PropManager;

namespace {

using Configuration = GameTest;
using Modes = GameTest;
using LocalPlayerState = GameTest;
using NetworkProperties = GameTest;
using FirstPreferences = GameTest;
using Singletons = GameTest;
using EventHub = GameTest;

TEST_F(Configuration, LeavesBecomeKeysAndRepeatsAreNumbered)
{
    ConfigLoader::Table table;
    // The text directly inside g is dropped because g has child elements, while the leaf within it
    // still counts. The prefix of n:Bar is cut off, and an empty leaf is kept with an empty value.
    ConfigLoader::CreateTable(
        R"(<r xmlns:n="x"><Foo_0>z</Foo_0><Foo>a</Foo><g>text<Foo>b &amp; c</Foo></g><n:Bar/></r>)", table);
    // The first Foo keeps its bare name and the second becomes Foo_1, counting across nesting
    // levels. An element literally named Foo_0 does not disturb that count.
    EXPECT_EQ(table, (ConfigLoader::Table{{"Foo_0", "z"}, {"Foo", "a"}, {"Foo_1", "b & c"}, {"Bar", ""}}));
    EXPECT_THROW(ConfigLoader::CreateTable("<r><a>", table), ContentError);
}

TEST_F(Configuration, TheEditionHidesThePlatformEvenWhenEmpty)
{
    int missed = 0;
    // Without any matching key the result is empty and the callback reports the miss, which takes
    // missed to 1.
    EXPECT_EQ(GetConfigurationStringByPlatform("Key_", [&] { ++missed; }), "");
    SetExactConfig("Key_Android", "7");
    EXPECT_EQ(GetConfigInt("Key_"), 7);
    // From here the value set for Key_ wins over the one stored under Key_Android, although both
    // exist.
    SetConfig("Key_", "1.5");
    EXPECT_EQ(GetConfigFloat("Key_"), 1.5f);
    // The same text that reads as 1.5 for a float is not cut down to 1 for an integer; it gives 0.
    EXPECT_EQ(GetConfigInt("Key_"), 0);
    // An empty value counts as found: neither the 7 under Key_Android nor the callback is used, so
    // missed stays at 1.
    SetConfig("Key_", "");
    EXPECT_EQ(GetConfigurationStringByPlatform("Key_", [&] { ++missed; }), "");
    EXPECT_EQ(missed, 1);

    // True is the exact text 1. Both "true" and "01" read as false.
    for (const std::string flag : {"1", "true", "01"}) {
        SetConfig("Key_", flag);
        EXPECT_EQ(GetConfigBool("Key_"), flag == "1");
    }
}

TEST_F(Configuration, TiersFollowTheirBounds)
{
    // The stored level matters for the case with level -1, which takes it instead: 7 lies between
    // 5 and 10, so the tier is 2.
    Preferences::SetInt("Level", 7);
    // A level equal to a bound already belongs to the higher tier, as 5 does in 0,5,10. Level 0
    // lies below the first bound of 1,5,10 and gets tier 3, not 1. Bounds that are empty or hold a
    // non-number give tier 1, even for level 12.
    const std::tuple<const char*, int, int> cases[] = {{"0,5,10", 3, 1}, {"0,5,10", 5, 2}, {"0,5,10", 12, 3},
        {"1,5,10", 0, 3}, {"1,5,10", -1, 2}, {"", 9, 1}, {"1,five,10", 12, 1}};
    for (const auto& [bounds, level, tier] : cases) {
        SetConfig("TierList", bounds);
        EXPECT_EQ(GetTier(level), tier) << bounds << " at level " << level;
    }
}

TEST_F(Configuration, GameDataReadsFallBack)
{
    GameData::Define(R"(<GameData><Probes>
        <Probe Damage="10|12|15" Rapid="2|fast" Name="" Level="3" UpgradeLevels="0|0|0"/>
    </Probes></GameData>)");
    // The third argument is a zero-based index into the values split at the bar. Index 7 is past
    // the three entries and gives the last one, 15, whereas an entry that is no number, such as
    // "fast", gives 0.
    EXPECT_EQ(GDEGetProperty("Probe", "Damage", 1), 12);
    EXPECT_EQ(GDEGetProperty("Probe", "Damage", 7), 15);
    EXPECT_EQ(GDEGetProperty("Probe", "Rapid", 1), 0);
    EXPECT_EQ(GDEGetProperty("Probe", "Absent", 0), 0);
    // Text has "none" as its fallback, for an attribute that is present but empty as well as for
    // an absent item, where the array holds that single word.
    EXPECT_EQ(GDEGetString("Probe", "Name"), "none");
    EXPECT_EQ(GDEGetStringArray("Absent", "Name"), std::vector<std::string>{"none"});
    // Text before the underscore that is no number counts as no modification.
    Preferences::SetString("ProbeUp", "many_1");
    EXPECT_EQ(GetBlockModification("Probe"), 0);
    Preferences::SetString("ProbeUp", "4_9");
    // The result is 2, the last index of the three UpgradeLevels entries, and not one of the
    // larger numbers in "4_9".
    EXPECT_EQ(GetBlockModification("Probe"), 2);

    std::string log;
    // The bar marks the end of each line, so the comparison below also checks how many lines were
    // written and in which order.
    const Log::Listener listener{[&](Log::Level, std::string_view line) { log.append(line).append("|"); }};
    GDEGetInt("Probe", "Level");
    // Reads are silent until their log type is switched on, so the first line expected below comes
    // from the second read of Level.
    EXPECT_EQ(log, "");
    TestParams::LogTypes = {DebugGV::Type::GAME_DATA};
    EXPECT_EQ(GDEGetInt("Probe", "Level"), 3);
    EXPECT_EQ(GDEGetFloat("Absent", "Level"), 0);
    EXPECT_EQ(GDEGetString("Probe", "Name"), "none");
    // The flag tells whether the key was found, not whether its value was usable: the empty Name
    // is logged as True although the caller receives "none".
    EXPECT_EQ(log,
        "!!! Get Property -int- for item: <Probe>, key: <Level>|"
        "Get Property -int- for item success and TryGetInt  isGettingSuccess:True|"
        "!!! Get Property -float- for item: <Absent>, key: <Level>|"
        "Get Property -float- for item success and TryGetFloat  isGettingSuccess:False|"
        "!!! Get Property -string- for item: <Probe>, key: <Name>|"
        "Get Property -string- for item success and TryGetString  isGettingSuccess:True|");
}

// Joins the names of the set flags in a fixed order, so one string comparison also catches a flag
// that should be off. The last entry is inverted: "quiet" appears when the minimap point is not
// shown.
std::string ModeFlags()
{
    using namespace ModeController;
    // The flags are copied into the pairs on each call, so the text describes the mode set last.
    const std::pair<bool, const char*> flags[] = {{isOnline, "online "}, {isTeamMode, "teams "},
        {isTeamBattle, "battle "}, {isDeathMode, "all "}, {isDeathMatch, "deathmatch "}, {isArena, "arena "},
        {isTraining, "training "}, {isBuilderMode, "builder "}, {isCapturePoint, "capture "},
        {isBattleRoyale, "royale "}, {!showMinimapPointAfterFire, "quiet "}};
    std::string text;
    for (const auto& [set, name] : flags)
        text += set ? name : "";
    return text;
}

TEST_F(Modes, TheNumberDecidesEveryFlag)
{
    // The cases run one after another without a reset, so each change must also clear what the
    // previous mode set: -6 turns builder on, and -5 directly after it expects nothing. The number
    // -3 maps to mode 5 but without the online flag. Unknown numbers become -10, and 65540, which
    // is 65536 + 4, shows that the number is not narrowed to 16 bits and taken for 4.
    const std::tuple<int, int, const char*> cases[] = {{4, 4, "online teams battle "}, {5, 5, "online all deathmatch "},
        {6, 6, "online teams capture "}, {7, 7, "online all royale quiet "}, {50, 50, "all training "},
        {-6, -6, "all deathmatch builder "}, {-5, -5, ""}, {-3, 5, "all deathmatch "}, {-2, -2, "arena "}, {9, -10, ""},
        {65540, -10, ""}};
    for (const auto& [requested, mode, flags] : cases) {
        ModeController::SetModeGame(requested);
        // The requested number is kept as given, even where the mode derived from it differs, as
        // with 9 and -10.
        EXPECT_EQ(ModeController::ModeGame(), requested);
        EXPECT_EQ(static_cast<int>(ModeController::Mode()), mode) << requested;
        EXPECT_EQ(ModeFlags(), flags) << requested;
    }
}

TEST_F(Modes, TheLevelLimitsTheRandomChoice)
{
    using namespace ModeRestrictController;
    SetConfig("MinimumLevel4", "10");
    SetConfig("MinimumLevel6", "15");
    // This minimum is not a number, and the mode then counts as available at any level tried here.
    SetConfig("MinimumLevel-3", "soon");
    SetConfig("MinimumLevel7", "30");
    const auto draws = [](int level) {
        // The level stays in the preferences after the call, so the availability checks further
        // down run at level 3.
        Preferences::SetInt("Level", level);
        std::set<int> drawn;
        // With two equally likely modes, 60 draws would miss one of them about once in 2^59 runs,
        // so the test is stable despite the randomness.
        for (int i = 0; i < 60; ++i)
            drawn.insert(GetRandomBasicOnlineMode());
        return drawn;
    };
    EXPECT_EQ(draws(12), std::set{4});
    // Level 3 reaches neither minimum, 10 or 15. The choice then falls back on both modes instead
    // of having nothing to draw from.
    EXPECT_EQ(draws(3), (std::set{4, 6}));
    EXPECT_TRUE(IsModeAvailable(-3));
    EXPECT_FALSE(IsModeAvailable(7));
    // The lowest minimum among the given modes counts. The result never exceeds 20 here: mode 7
    // alone gives 20 despite its configured 30, and so does an empty list. Mode -5 has no minimum
    // set and brings the result down to 0.
    EXPECT_EQ(GetMinimumLevelForMode(std::vector{6, 4}), 10);
    EXPECT_EQ(GetMinimumLevelForMode(std::vector{7}), 20);
    EXPECT_EQ(GetMinimumLevelForMode(std::vector{7, -5}), 0);
    EXPECT_EQ(GetMinimumLevelForMode(std::vector<int>{}), 20);
}

TEST_F(EventHub, EachSubscriptionRunsOnceAndAFailureEndsTheRaise)
{
    const Tracked listener;
    std::string seen;
    const Subscription first = Events::broadcastString.Subscribe(&listener, [&](const std::string& c) { seen += c; });
    // Subscribing the same listener again adds a second handler, so "a" arrives twice. The
    // returned Subscription removes just its own handler, which is why "b" arrives once.
    Events::broadcastString.Subscribe(&listener, [&](const std::string& c) { seen += c; });
    Events::BroadcastString("a");
    Events::broadcastString.Unsubscribe(first);
    Events::BroadcastString("b");
    EXPECT_EQ(seen, "aab");

    Events::broadcastString.Subscribe(&listener, [](const std::string& c) {
        if (c == "Finish")
            throw std::runtime_error("failed");
    });
    Events::broadcastString.Subscribe(&listener, [&](const std::string& c) { seen += "+" + c; });
    // Handlers run in the order of subscription. The one before the throwing handler has already
    // appended its text, the one after it is not reached, and the exception passes on to the
    // raiser.
    EXPECT_THROW(Events::BroadcastString("Finish"), std::runtime_error);
    EXPECT_EQ(seen, "aabFinish");
    // A failed raise leaves the subscriptions in place, so the handler skipped before runs now.
    Events::BroadcastString("NoSuchCommand");
    EXPECT_EQ(seen, "aabFinishNoSuchCommand+NoSuchCommand");
    // Passing the listener instead of a Subscription removes all its handlers at once. They
    // capture locals of this test and must not outlive it.
    Events::broadcastString.Unsubscribe(&listener);

    // Nobody raises from another thread, but anybody may subscribe from one.
    int calls = 0;
    const auto subscribeMany = [&] {
        for (int i = 0; i < 200; ++i)
            Events::onNameChanged.Subscribe(&listener, [&] { ++calls; });
    };
    // Both threads subscribe at the same time, and a lost entry would show as fewer than 400
    // calls. The counter can be a plain int because the handlers run in the raise, after the join.
    std::thread other(subscribeMany);
    subscribeMany();
    other.join();
    Events::OnNameChanged("Ann");
    EXPECT_EQ(calls, 400);
    Events::onNameChanged.Unsubscribe(&listener);
    Events::OnNameChanged("Ann");
    EXPECT_EQ(calls, 400);
}

TEST_F(LocalPlayerState, OnlyANewHealthIsAnnounced)
{
    const Tracked listener;
    std::vector<float> seen;
    // The handler takes no value and reads the health back, which also proves that the new health
    // is stored before the event is raised.
    Events::onHealthChanged.Subscribe(&listener, [&] { seen.push_back(GlobalVariables::playerHealth()); });
    // The second 40 changes nothing and raises nothing, so three writes give two events.
    for (const float health : {40.f, 40.f, 25.f})
        GlobalVariables::SetPlayerHealth(health);
    EXPECT_EQ(seen, (std::vector{40.f, 25.f}));
}

TEST_F(LocalPlayerState, TheLevelIsThePreferenceUnlessThatIsZero)
{
    Preferences::DeleteKey("Level");
    // SetLevel writes the preference and also remembers the number itself, which the next check
    // depends on.
    GlobalVariables::SetLevel(7);
    EXPECT_EQ(Preferences::GetInt("Level"), 7);
    // A stored 0 counts as unset, and the remembered 7 is returned. The later 12 wins over the 7
    // although SetLevel was not called with it.
    Preferences::SetInt("Level", 0);
    EXPECT_EQ(GlobalVariables::Level(), 7);
    Preferences::SetInt("Level", 12);
    EXPECT_EQ(GlobalVariables::Level(), 12);

    GlobalVariables::myPlayer = {};
    EXPECT_FALSE(GlobalVariables::myPlayerManager());
    EXPECT_EQ(static_cast<int>(GlobalVariables::GAME), 2);
}

TEST_F(NetworkProperties, WhatIsMissingOrOfAnotherKindReadsAsTheDefault)
{
    // Reading before a room exists is allowed and gives the default.
    EXPECT_EQ(GetRoomInt("Mode"), 0);
    RoomClient::SetOfflineMode(true);
    RoomClient::CreateRoom("", {});
    Step(2);

    SetRoomInt("FinishTime", 12);
    // Names and values are paired by position. Mode is stored as text here, so the integer read
    // gives 0 instead of failing.
    SetRoomStrings({"Map", "Mode"}, {"Builder", "four"});
    // A number stored as int can be read as a long, but it is not turned into a bool: 12 reads as
    // false.
    EXPECT_EQ(GetRoomLong("FinishTime"), 12);
    EXPECT_FALSE(GetRoomBool("FinishTime"));
    EXPECT_EQ(GetRoomInt("Mode"), 0);
    const RoomInfo listed{.properties = {{"Mode", 6}}};
    // When a listed room is passed, its own properties are read, not those of the joined room,
    // where Mode is still text.
    EXPECT_EQ(GetRoomInt("Mode", &listed), 6);

    ModeController::SetModeGame(GameMode::BuilderMode);
    EXPECT_FALSE(ModeController::IsCustomCraftedMapMode());
    EXPECT_TRUE(GetRoomBool("IsCustomMap"));

    const RoomPlayerPtr me = RoomClient::LocalPlayer();
    SetPlayerInt(me, "Team", 1);
    EXPECT_TRUE(IsPlayerInMyTeam(me));
    // A value of another kind gives no string at all, while a null player gives an empty one.
    // Callers can tell the two apart.
    EXPECT_EQ(GetPlayerString(me, "Team"), std::nullopt);
    EXPECT_EQ(GetPlayerString(nullptr, "Skin"), "");
}

TEST_F(NetworkProperties, CustomTypesHaveFixedBytesAndRefuseOtherLengths)
{
    using Data = NetCodec::CustomType<NetworkTypes::DataForRPC>;
    using Vector = NetCodec::CustomType<NetworkTypes::VectorData>;
    // Numbers are written with the high byte first. The first array is 10 bytes, with ID as the
    // four bytes 0, 0, 0, 3 between two-byte fields. The second is three four-byte floats: 3F 80
    // 00 00 is 1 and C0 00 00 00 is -2.
    const NetBytes data{0, 1, 0, 2, 0, 0, 0, 3, 0, 4}, vector{0x3F, 0x80, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0};
    EXPECT_EQ(Data::serialize({1, 2, 3, 4}), data);
    EXPECT_EQ(Data::deserialize(data).ID, 3);
    EXPECT_EQ(Vector::serialize({1, 0, -2}), vector);
    EXPECT_EQ(Vector::deserialize(vector).z, -2);
    // The lengths 10 and 12 differ, so feeding each type the bytes of the other is enough to reach
    // the length check.
    EXPECT_THROW(Data::deserialize(vector), WireError);
    EXPECT_THROW(Vector::deserialize(data), WireError);
}

TEST_F(NetworkProperties, TheStartStepRegistersBothCustomTypesAndEitherWayOfEndingItSucceeds)
{
    using Data = NetCodec::CustomType<NetworkTypes::DataForRPC>;
    using Vector = NetCodec::CustomType<NetworkTypes::VectorData>;
    // The codes are shared by the whole program and may already be set, so they are cleared to
    // prove that this step assigns them.
    Data::code = Vector::code = 0;
    GameStartStep::SyncBattleRoyaleStep step;
    step.ProcessStep();
    EXPECT_EQ(step.State, GameStartStep::GameStep::SUCCESS);
    EXPECT_EQ(Data::code, 'n');
    EXPECT_EQ(Vector::code, 'b');

    GameStartStep::SyncBattleRoyaleStep written;
    // The step can also be ended from outside, without ProcessStep having run.
    written.WriteSuccess();
    EXPECT_EQ(written.State, GameStartStep::GameStep::SUCCESS);
}

TEST_F(FirstPreferences, TheForcedLanguageIsStoredAndReportedByItsExactName)
{
    using Tessarin::Common::Language;
    namespace Languages = DataTransfer::LanguageInitializer;
    const std::string shipped = AppSettings::Get("language");
    AppSettings::Set("language", "Chinese");
    // A different stored language shows that the one in the application settings takes precedence
    // and overwrites the preference.
    Preferences::SetString("Language", "English");
    Languages::Initialize();
    EXPECT_EQ(Preferences::GetString("Language"), "Chinese");
    // Russian is accepted under its native and its English name.
    const std::pair<const char*, Language> known[] = {{"Chinese", Language::Chinese}, {"English", Language::English},
        {"Русский", Language::Russian}, {"Russian", Language::Russian}, {"Arabic", Language::Arabic}};
    for (const auto& [name, language] : known) {
        Languages::SetLanguageForce(name);
        EXPECT_EQ(Languages::GetMyLanguage(), language) << name;
    }
    EXPECT_EQ(static_cast<int>(Language::Chinese), 10);
    // Names are compared with case, and an unknown or empty one throws instead of falling back on
    // a default language.
    for (const char* name : {"chinese", "Klingon", ""}) {
        Texts::SetLanguage(name);
        EXPECT_THROW(Languages::GetMyLanguage(), std::invalid_argument) << name;
    }
    AppSettings::Set("language", shipped);
    // Initializing again after restoring the setting replaces the invalid language name the loop
    // left in the texts.
    Languages::Initialize();
}

TEST_F(FirstPreferences, QualityFollowsTheMemoryOnlyOnce)
{
    // The step from 1 to 2 lies exactly at 3000, which already belongs to the higher quality. More
    // memory does not raise it further.
    EXPECT_EQ(PrefsControl::QualityForMemory(2999, false), 1);
    EXPECT_EQ(PrefsControl::QualityForMemory(3000, false), 2);
    EXPECT_EQ(PrefsControl::QualityForMemory(64000, false), 2);
    EXPECT_EQ(PrefsControl::QualityForMemory(970, true), 1);
    // The stored 3 is none of the qualities computed above, so finding it unchanged proves that an
    // existing choice is kept.
    Preferences::SetInt("EffectsQuality", 3);
    Preferences::DeleteKey("MaxResolution");
    PrefsControl::SetupBasePrefs();
    EXPECT_EQ(Preferences::GetInt("EffectsQuality"), 3);
    // The default of -1, -1 cannot be a screen size, so a key that was not written would fail
    // here.
    EXPECT_EQ(Preferences::GetVec2("MaxResolution", {-1, -1}), Screen::Size());
}

TEST_F(FirstPreferences, AFirstStartWritesItsSettingsAndSkinAndGivesNoMoney)
{
    Transport::Settings::Go::SetMyUserId(1);
    Preferences::DeleteAll();
    PrefsControl::SetStartPlayerPrefs();
    const std::string skin = Preferences::GetString("Skin");
    // The skin is drawn at random and becomes part of the expected keys below, so the test stops
    // here if it is neither of the two.
    ASSERT_TRUE(skin == "skin1" || skin == "skin3") << skin;
    const std::map<std::string, std::string> written{{"BRTrainingCraft", "0"}, {"BRTrainingBuild", "0"},
        {"BattleRoyale", ""}, {"BattleRoyaleChance", "1"}, {"BattleRoyaleEquip", ""}, {"BattleRoyaleGunSets", ""},
        {"AudioChat", "1"}, {"AutoFire", "1"}, {"AutoAim", "1"}, {"SettingsMusic", "1"}, {"GlobalChat", "1"},
        {"Sensitivity", "0.5"}, {"SoundsF", "1"}, {"HideJoystick", "0"}, {"Gender", "0"}, {"Skin", skin},
        {"Has" + skin, "1"}};
    // Comparing all stored keys, not just the expected ones, makes any additional entry fail the
    // test, an amount of money included.
    std::map<std::string, std::string> stored;
    for (const std::string& key : Preferences::Keys())
        stored[key] = Preferences::AsText(key).value();
    EXPECT_EQ(stored, written);
}

TEST_F(FirstPreferences, EachGenderGetsExactlyOneOfItsSkins)
{
    for (const int gender : {0, 1}) {
        Preferences::SetInt("Gender", gender);
        std::set<std::string> drawn;
        for (int i = 0; i < 40; ++i) {
            // Runs repeatedly on the same preferences, so each draw must also clear the ownership
            // of the skin drawn before it, including one left from the other gender.
            PrefsControl::SetupGender();
            const std::string skin = Preferences::GetString("Skin");
            drawn.insert(skin);
            for (const std::string other : {"skin1", "skin2", "skin3", "skin4"})
                EXPECT_EQ(Preferences::GetBool("Has" + other), other == skin);
        }
        EXPECT_EQ(
            drawn, (gender == 0 ? std::set<std::string>{"skin1", "skin3"} : std::set<std::string>{"skin2", "skin4"}));
    }
}

// Each type passes itself as the template argument and so has an instance of its own, separate
// from the others.
class Local final : public DesignPatterns::SingletonMonoBehavior<Local> {};
class Lasting final : public DesignPatterns::PersistentSingleton<Lasting> {};

class Unbuildable final : public DesignPatterns::SingletonMonoBehavior<Unbuildable> {
public:
    // No template exists under this path, which makes creation on demand fail.
    static constexpr DesignPatterns::PrefabAttribute prefab{"No/Such"};
};

TEST_F(Singletons, TheFirstIsKeptAndNeverReplaced)
{
    const Ref<Local> first = SceneObject::Create("A")->Add<Local>(), second = SceneObject::Create("B")->Add<Local>();
    EXPECT_EQ(Local::Instance(), first);
    // The duplicate is removed during a step, not while it is being added, so the check has to
    // wait for one.
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Local::Instance(), first);

    LoadEmptyScene("Elsewhere");
    // The instance goes away with its scene and reads as empty afterwards; asking for it does not
    // create another. A type that names a prefab tries to build one, and throws if it cannot.
    EXPECT_FALSE(Local::Instance());
    EXPECT_THROW(Unbuildable::Instance(), std::runtime_error);
}

TEST_F(Singletons, APersistentOneOutlivesEveryDuplicate)
{
    // Nothing of this type exists yet, so asking for the instance creates it.
    const Ref<Lasting> made = Lasting::Instance();
    // The second round shows that the instance still wins over a duplicate after it has been
    // carried through a scene change.
    for (int round = 0; round < 2; ++round) {
        const Ref<Lasting> duplicate = SceneObject::Create("Copy")->Add<Lasting>();
        Step();
        EXPECT_FALSE(duplicate);
        LoadEmptyScene("Elsewhere");
        EXPECT_TRUE(made);
        EXPECT_EQ(Lasting::Instance(), made);
    }
}

TEST(PlainSingletons, OnlyAHiddenConstructorIsAccepted)
{
    // The implicit constructor of Open is public, which is refused at run time, when the instance
    // is first requested.
    struct Open : DesignPatterns::Singleton<Open> {};
    class Hidden : public DesignPatterns::Singleton<Hidden> {
        // The friend declaration lets the base class reach the private constructor.
        friend Singleton;
        Hidden() {}
    };
    struct Lazy : DesignPatterns::SingletonLazy<Lazy> {
        int value = 1;
    };

    EXPECT_THROW(Open::Instance(), std::logic_error);
    EXPECT_EQ(&Hidden::Instance(), &Hidden::Instance());
    Lazy::Instance().value = 2;
    // Reading 1 afterwards proves that the object changed to 2 was replaced, not reused. A public
    // constructor is accepted for this base.
    Lazy::SetInstance(std::make_unique<Lazy>());
    EXPECT_EQ(Lazy::Instance().value, 1);
}

} // namespace
