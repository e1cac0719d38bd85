/*
 * Checks the small helpers shared across the game: modified numbers, text and enumeration reading,
 * tree searches, skin pictures, waits, spawning and the file cache. The plain value helpers run
 * without a world, while the others use the game fixture under the name Helpers and build their
 * objects from XML or templates. Many cases feed in damaged or foreign input and require a fixed
 * fallback, such as the default skin or an empty result, instead of a failure. The PNG test
 * depends on a suite of files from outside the project and is skipped without it.
 */
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/assets/cache_system.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/quellbrook_extensions.h"
#include "game/core/util/scene_helpers.h"
#include "game/core/util/smart_float.h"
#include "game/core/util/texture_helpers.h"
#include "game/core/util/waiting.h"
#include "game/rewards/prize.h"
#include "game/shop/currency.h"
#include "platform/base/codecs.h"
#include "platform/base/png.h"
#include "platform/base/resources.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/render/content/picture.h"
#include "platform/render/renderer.h"
#include "platform/storage/profile_files.h"
#include "platform/widgets/label.h"
#include "platform/widgets/paint/text_layout.h"
#include "support/game_test.h"
#include "support/outside_suites.h"
#include "support/temporary_folder.h"

#include <algorithm>

using namespace PropManager;

namespace {

using Helpers = GameTest;

TEST(SmartValues, SumsComeBeforeProductsAndAnIdKeepsItsKind)
{
    Quellbrook::SmartFloat speed(10);
    speed.SetMultiplier("perk.b", 1.5f);
    speed.SetSummator("perk.a", 2);
    // Sums are applied before products, whatever order they were set in: (10 + 2) * 1.5 = 18.
    EXPECT_EQ(speed.Value(), 18);
    // The id perk.a is already a summand, so only its number changes and it does not become a
    // factor: (10 + 4) * 1.5 = 21.
    speed.SetMultiplier("perk.a", 4);
    EXPECT_EQ(speed.Value(), 21);
    speed.SetMultiplier("armor", 2);
    // Drops every modifier whose id contains the text, here both perks. The armor factor remains,
    // so the value is 10 * 2 = 20 and the difference from the base is 10.
    speed.RemoveModsContains("perk");
    EXPECT_EQ(speed.GetDifference(), 10);
}

TEST(TextHelpers, EverythingInBracketsIsCleanedFromNames)
{
    // A cut runs from an opening bracket to the next closing one and takes any bracket opened in
    // between: "[ff[-]0000]Bob" loses "[ff[-]" and keeps "0000]Bob". What stands inside need not
    // be a known tag, but an empty pair and a bracket that is never closed stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"[ff0000]Bob[-]", "Bob"},
        {"[0099FFcc]Bob[1][-]", "Bob"},
        {"Bob[1]", "Bob"},
        {"Bob[12] [] [x", "Bob [] [x"},
        {"[b]Ann[/b] [url=x]", "Ann "},
        {"[ff00] [ff00000] [gg0000] [--]", "   "},
        {"[ff[-]0000]Bob", "0000]Bob"},
        {"[[ff0000]ff0000]Bob", "ff0000]Bob"},
        {"房间号[00ff00] 7", "房间号 7"},
        {"[房间]号", "号"},
        {"", ""},
    };
    for (const auto& [raw, clean] : cases) {
        const std::string cleaned = StringExtender::CleanBBCode(raw);
        EXPECT_EQ(cleaned, clean) << raw;
        // A label shows every character of the cleaned text, in no colour but its own.
        const std::vector<paint::Letter> letters = paint::ReadLetters(cleaned, true);
        // Compares characters, not bytes, since the Chinese names take several bytes for each
        // character.
        EXPECT_EQ(letters.size(), DecodeUtf8(cleaned).size()) << raw;
        EXPECT_TRUE(std::ranges::none_of(letters, [](const paint::Letter& letter) { return letter.color.has_value(); }))
            << raw;
    }
}

TEST(TextHelpers, EnumerationNamesAreReadLeniently)
{
    for (const char* name : {"GOLD", "gold", "\"GOLD\"", "3"})
        EXPECT_EQ(QuellbrookExtensions::ToEnum<PrizeType>(name), PrizeType::GOLD) << name;
    // An unknown name gives GUN instead of an error, so a caller cannot tell it from a real GUN.
    EXPECT_EQ(QuellbrookExtensions::ToEnum<PrizeType>("platinum"), PrizeType::GUN);

    using enum CurrencyType;
    // FREE, EXPERIENCE and REAL have no prize type of their own here and fall back to GOLD.
    const std::pair<CurrencyType, PrizeType> prizes[] = {{COINS, PrizeType::GOLD}, {ENERGY, PrizeType::GEM},
        {FREE, PrizeType::GOLD}, {KEY, PrizeType::KEY}, {EXPERIENCE, PrizeType::GOLD},
        {VIP_POINTS, PrizeType::VIP_POINT}, {REAL, PrizeType::GOLD}, {BUILD_MODULES, PrizeType::BUILD_MODULE},
        {SHARDS, PrizeType::SHARD}, {ROYALE_TAGS, PrizeType::ROYALE_TAG}};
    for (const auto& [currency, prize] : prizes)
        EXPECT_EQ(QuellbrookExtensions::GetPrizeType(currency), prize) << static_cast<int>(currency);
}

TEST_F(Helpers, SearchesAndExclusionsFollowTheTree)
{
    const Ref<SceneObject> root = BuildFromXml(R"(<Object name="Root"><MeshRenderer/>
        <Object name="LeftHand"><MeshRenderer/><Object name="Gun"><MeshRenderer/></Object></Object>
        <Object name="Gun"><MeshRenderer/></Object></Object>)");
    // Two objects share the name Gun, so the searches can be told apart. PropManager's returns the
    // direct child, while TransformExtender's and the list search go down into LeftHand first and
    // return the deeper one.
    const Ref<SceneObject> deep = root->FindChild("LeftHand/Gun"), direct = root->FindChild("Gun");
    EXPECT_EQ(FindTransform(root, "Gun"), direct);
    EXPECT_EQ(TransformExtender::FindTransform(root, "Gun"), deep);
    EXPECT_EQ(FindTransformList(root, {"Gun"}).at("Gun"), deep);

    // Naming the root spares only the root itself, as the Gun directly below still gets layer 9.
    // Naming LeftHand spares its whole branch.
    SetLayerRecursively(root, 9, {"Root", "LeftHand"});
    EXPECT_EQ((std::array{root->Layer(), direct->Layer(), deep->Layer()}), (std::array{0, 9, 0}));
    // Here a part of the name is enough: "Hand" excludes LeftHand and the Gun under it.
    SetMaterialRecursively(root, std::make_shared<Material>(), {"Hand"});
    EXPECT_TRUE(direct->Get<Renderer>()->material);
    EXPECT_FALSE(deep->Get<Renderer>()->material);

    DestroyAllChildren(root);
    EXPECT_EQ(root->ChildCount(), 0);
    // The children leave the root at once, but the objects themselves need to be gone only after a
    // frame.
    Step();
    EXPECT_FALSE(deep);
}

TEST_F(Helpers, AWallHidesWhatIsInFront)
{
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    const Ref<SceneObject> target = BuildFromXml(R"(<Object name="T" position="1 0 10"><BoxCollider/></Object>)");
    EXPECT_TRUE(TransformExtender::IsInFrontOf(target, eye, true, 20));
    EXPECT_FALSE(TransformExtender::IsInFrontOf(target, eye, false, 10));
    // The line from the eye to the target crosses z = 5 at x = 0.5, well within the wall's width
    // from -2 to 2.
    BuildFromXml(R"(<Object name="Wall" position="0 0 5"><BoxCollider size="4 4 1"/></Object>)");
    EXPECT_FALSE(TransformExtender::IsInFrontOf(target, eye, true, 20));
}

TEST_F(Helpers, APeersSkinMustBeASmallPicture)
{
    Texture painted(2, 2), mark(2, 1);
    painted.Fill(Colors::blue);
    // The mark is one row high and is laid along the top edge, so its row 0 lands on row 1 of the
    // painted texture. Its second pixel is never set and lets the blue through.
    mark.SetPixel(0, 0, Colors::red);
    const std::shared_ptr<Texture> back =
        ConverStringToTexture(ConvertTextureToString(*GetMergedTexture(painted, mark)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixel(0, 1), Colors::red);
    EXPECT_EQ(back->GetPixel(1, 1), Colors::blue);
    EXPECT_EQ(back->GetPixel(0, 0), Colors::blue);

    // Text that is not Base64, Base64 that holds no picture and a picture 2000 pixels wide are all
    // refused. As a texture each gives nothing, as a material each gives the default skin.
    for (const std::string& bad :
        {std::string("not base64!"), std::string("AAAA"), ConvertTextureToString(Texture(2000, 1))}) {
        EXPECT_FALSE(ConverStringToTexture(bad));
        EXPECT_EQ(ConverStringToMaterial(bad)->texture, LoadPicture("Skins/skin1"));
    }
}

/// The pixels of a texture as a PNG file has them, the top row first.
std::vector<uint8_t> TopRowFirst(const Texture& texture)
{
    std::vector<uint8_t> rgba;
    // Texture rows count from the bottom, so the walk starts at the highest y to match the order
    // in a PNG file.
    for (int y = texture.Height() - 1; y >= 0; --y)
        for (int x = 0; x < texture.Width(); ++x) {
            const Pixel pixel = ToPixel(texture.GetPixel(x, y));
            rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    return rgba;
}

TEST_F(Helpers, APictureFromOutsideIsTakenWholeOrNotAtAll)
{
    const auto suite = ReadOutsideSuite("png-suite", ".png");
    if (!suite)
        GTEST_SKIP() << "the PNG suite is not beside this project";
    int warnings = 0;
    const Log::Listener listener{[&](Log::Level level, std::string_view line) {
        warnings += level == Log::Level::Warning && line.find("default skin") != line.npos;
    }};
    const std::shared_ptr<Texture> defaultSkin = LoadPicture("Skins/skin1");
    for (const auto& [name, bytes] : *suite) {
        // Other players' painted skins come as Base64; the server's pictures, such as news icons, as files.
        const std::string text = EncodeBase64(bytes);
        const std::shared_ptr<Texture> skin = ConverStringToTexture(text), file = Texture::FromPng(bytes);
        const std::shared_ptr<Texture> worn = ConverStringToMaterial(text)->texture;
        const std::optional<PngImage> decoded = DecodePng(bytes);
        // Names with an x mark the suite's damaged files. Each way of reading must refuse them,
        // and the material must fall back to the default skin.
        if (name.starts_with('x')) {
            EXPECT_FALSE(skin || file || decoded) << name;
            EXPECT_EQ(worn, defaultSkin) << name;
            continue;
        }
        ASSERT_TRUE(skin && file && decoded) << name;
        // Compared inside EXPECT_TRUE, a mismatch prints the file's name and not the whole pixel
        // arrays.
        EXPECT_TRUE(TopRowFirst(*skin) == decoded->rgba) << name;
        EXPECT_TRUE(TopRowFirst(*file) == decoded->rgba) << name;
        EXPECT_TRUE(TopRowFirst(*worn) == decoded->rgba) << name;
    }
    // Only the reading as a material warns about the default skin, once for each damaged file, so
    // the count also shows that the suite had all 14 of them.
    EXPECT_EQ(warnings, 14);
}

TEST_F(Helpers, AVipNameTurnsGoldenFromLevelFour)
{
    const Ref<SceneObject> name =
        BuildFromXml(R"(<Object name="N"><Label/><Object name="V"><Label/></Object></Object>)");
    SetVipNickname(name->Get<Label>(), "Bob", 3);
    EXPECT_EQ(name->Get<Label>()->Text(), "Bob");
    EXPECT_FALSE(name->Child(0)->IsActive());
    // From this level on the name gets a colour tag in front, and the child label, hidden at level
    // 3, shows the level.
    SetVipNickname(name->Get<Label>(), "Bob", 4);
    EXPECT_EQ(name->Get<Label>()->Text(), "[FFB700]Bob");
    EXPECT_EQ(name->Child(0)->GetInChildren<Label>()->Text(), "4");
}

TEST_F(Helpers, WaitsEndWhenTheyShould)
{
    const Ref<Component> host = SceneObject::Create("Host")->Add<Label>();
    bool busy = true;
    std::string ran;
    // A negative extra time runs the callback in the very frame in which the condition ends, and
    // zero puts it off by one more frame. The lambda copies extra, because the loop variable is
    // gone by the time it runs.
    for (const float extra : {-1.f, 0.f})
        host->Run(
            WaitWhile([&] { return busy; }, {host, [&ran, extra] { ran += extra < 0 ? "now " : "next"; }}, extra));
    Step(3);
    busy = false;
    Step();
    EXPECT_EQ(ran, "now ");
    Step();
    EXPECT_EQ(ran, "now next");

    AppSettings::Set("connectivityHost", "");
    const RoutineHandle online = host->Run(WaitInternetConnection());
    EXPECT_FALSE(RunUntil([&] { return online.IsDone(); }, 3));
    // The same routine must notice the changed host without being started again, so the setting
    // has to be read anew while it waits.
    AppSettings::Set("connectivityHost", "localhost");
    EXPECT_TRUE(RunUntil([&] { return online.IsDone(); }));
}

TEST_F(Helpers, SceneTasksRunInGameTime)
{
    Resources::Define("templates", "Probe/Lamp", R"(<Object name="Lamp" position="5 5 5"/>)");
    // The raw string needs its own delimiter, because the text contains a closing parenthesis
    // followed by a quote, which would end a plain one.
    const Ref<SceneObject> post = BuildFromXml(R"x(<Object name="Post">
        <InstantiateObjectInGame objectToInstantiate="Probe/Lamp" instantiateType="OFFLINE" conditionType="NONE" parentType="NO_PARENT"/>
        <DoAfterTime afterTime="2 0" doAction=".:Object.SetActive(false)"/></Object>)x");
    ModeController::Reset();
    // With game time stopped the lamp is still created, but the two-second action must not start
    // counting. It fires only in the 2.1 seconds after the scale is back at 1.
    Time::SetScale(0);
    RunFor(3);
    ASSERT_EQ(post->ChildCount(), 1);
    // The template's position of 5 5 5 is dropped, and the lamp sits at its parent's origin.
    EXPECT_EQ(post->Child(0)->LocalPosition(), Vec3());
    EXPECT_TRUE(post->IsActive());
    Time::SetScale(1);
    RunFor(2.1f);
    EXPECT_FALSE(post->IsActive());
}

TEST_F(Helpers, OnlyTheOwnWeaponOnlineKeepsItsLayers)
{
    Resources::Define(
        "templates", "weaponprefabs/Probe", R"(<Object name="P" layer="18"><Object name="Barrel"/></Object>)");
    const Ref<SceneObject> hand = SceneObject::Create("Hand");
    // Reads the layer of the weapon's child, to show that the choice reaches below the top object.
    const auto layer = [&](bool mine) {
        return WeaponPrefabsLoader::SpawnWeaponPrefab("Probe", hand, mine)->Child(0)->Layer();
    };
    ModeController::SetModeGame(GameMode::Arena);
    EXPECT_EQ(layer(true), 0);
    ModeController::SetModeGame(GameMode::TeamBattle);
    EXPECT_EQ(layer(true), 18);
    EXPECT_EQ(layer(false), 0);
    // The spawned object is named after the requested weapon, not after the template's own name P.
    EXPECT_EQ(hand->Child(0)->Name(), "Probe");

    EXPECT_FALSE(WeaponPrefabsLoader::SpawnWeaponPrefab("", hand, true));
    ExpectError("Can't find Weapon ../weaponprefabs/Probe isMine: False");
    EXPECT_FALSE(WeaponPrefabsLoader::SpawnWeaponPrefab("../weaponprefabs/Probe", hand, false));
}

TEST_F(Helpers, TheCacheNormalisesLinesAndStaysInItsFolder)
{
    using namespace CacheSystem;
    const TemporaryFolder profile;
    ProfileFiles::SetFolder(profile.Path());
    // The byte order mark and the last line break are dropped, and the remaining line feed becomes
    // a carriage return with a line feed.
    CacheString("\xEF\xBB\xBFone\ntwo\n", "notes");
    EXPECT_EQ(LoadStringFromCache("notes"), "one\r\ntwo");
    CacheTexture(Texture(3, 2), "icon");
    EXPECT_EQ(LoadTextureFromCache("icon")->Width(), 3);
    // Storing no content removes the entry, so the texture no longer exists and loading it gives
    // nothing.
    CacheFile("", "icon", TextureExtension);
    EXPECT_FALSE(TextureExistInCache("icon"));
    EXPECT_FALSE(LoadTextureFromCache("icon"));

    // A name that climbs out of the folder makes writing throw and reading return nothing, even
    // when the path would lead back to a stored entry, as the next line tries.
    EXPECT_THROW(CacheString("x", "../outside"), std::runtime_error);
    EXPECT_FALSE(LoadStringFromCache("../cache/notes"));
    // Lets go of the temporary folder before it is deleted at the end of the scope.
    ProfileFiles::SetFolder("");
}

} // namespace
