/*
 * Builds small interface objects from XML, drives them with messages, clicks, keys and simulated
 * time, and checks what they look like afterwards. Objects made with Put hang under the fixture's
 * root and have already run two steps when it returns, so checks can follow at once. Cases that
 * load a scene or build a map use BuildFromXml instead and have to step the game themselves.
 */
#include "interface_test.h"

#include "game/core/mode_controller.h"
#include "game/ui/widgets/tabs.h"
#include "platform/render/lighting.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scenes.h"
#include "platform/sdk/device.h"
#include "platform/widgets/button.h"
#include "platform/widgets/sprite.h"

namespace {

using Decorations = InterfaceTest;

TEST_F(Decorations, APulseEndsAtItsOwnScale)
{
    // The object starts at scale 2, not 1, so the check 1.2 seconds later tells a return to its
    // own scale from a return to 1.
    const auto object = Put("<Object scale='2'><ScaleForwardBack scaleTo='3' time='0.5'/></Object>");
    object->Send("StartScale");
    RunFor(0.5f);
    EXPECT_NEAR(object->LocalScale().x, 3, 0.1f);
    RunFor(0.7f);
    EXPECT_TRUE(IsNear(object->LocalScale(), Vec3(2)));
}

TEST_F(Decorations, APanelPopsInOnlyInTheGarage)
{
    // The loop variable is a std::string so that the comparisons with "GaragePlayer" below compare
    // text and not pointers.
    for (const std::string scene : {"Fort", "GaragePlayer"}) {
        LoadEmptyScene(scene);
        const auto panel = BuildFromXml("<Object><InterfaceAnimationOnEnable/></Object>");
        // Starting at scale 2 shows whether the animation ran at all: Fort leaves the 2 alone,
        // while the garage ends at 1 even though this one animates alpha.
        const auto fading =
            BuildFromXml("<Object scale='2 2 2'><Widget/><InterfaceAnimationOnEnable typeAnimation='Alpha'/></Object>");
        Step(3);
        EXPECT_EQ(panel->LocalScale().x < 1, scene == "GaragePlayer");
        EXPECT_EQ(fading->Get<Widget>()->Alpha() < 1, scene == "GaragePlayer");
        RunFor(0.5f);
        EXPECT_EQ(panel->LocalScale(), Vec3(1));
        EXPECT_EQ(fading->LocalScale(), Vec3(scene == "GaragePlayer" ? 1 : 2)) << "a pop-in ends at its full size";
        EXPECT_EQ(fading->Get<Widget>()->Alpha(), 1);
    }
}

TEST_F(Decorations, ASpriteFlashesAndACoinFalls)
{
    const auto spark = Put("<Object><Sprite/><BlinkingSprite/></Object>")->Get<Sprite>();
    RunFor(1.8f);
    EXPECT_FALSE(spark->Enabled());
    EXPECT_TRUE(RunUntil([&] { return spark->Enabled(); }, 1.3f));

    // The markers are siblings of the coin because its paths begin with "../". The check on x
    // accepts 10 to 20, the whole span between them, so the test fixes the fall and not its exact
    // line.
    const auto coin = Put(R"(<Object><Object><Wiz_Spritefall left="../L" right="../R" speed="100"/></Object>
        <Object name="L" position="10 50 0"/><Object name="R" position="20 -50 0"/></Object>)")
                          ->Child(0);
    EXPECT_TRUE(RunUntil([&] { return coin->Position().y < -40; }, 5));
    EXPECT_NEAR(coin->Position().x, 15, 5);
}

TEST_F(Decorations, AGroupRecoloursItsPressedButtonAndATabFitsItsIcon)
{
    // Without the offset of 300 both buttons would lie at the same place, and a click could reach
    // the wrong one.
    Put(R"(<Object><RadioGroup _normal="0 0 1" _pressed="1 0 0"/>
        <Use template="Skin/Button" name="A" position="300 0 0"/><Use template="Skin/Button" name="B"/></Object>)");
    Click("A");
    // The second click has two effects to check: B takes the pressed colour and A, pressed before
    // it, goes back to the normal one.
    Click("B");
    EXPECT_EQ(Named("A")->Get<Button>()->normalColor, Colors::blue);
    EXPECT_EQ(Named("B")->Get<Button>()->normalColor, Colors::red);

    const auto tab = Put("<Object><Sprite/><SwitchableTab _icon='.'/></Object>");
    tab->Get<SwitchableTab>()->SetIcon(Named("A")->Get<Sprite>(), 22);
    EXPECT_EQ(tab->Get<Sprite>()->Size(), Vec2(73, 22));
}

TEST_F(Decorations, KeysClickHintAndHide)
{
    const auto object = Put(R"(<Object><UIKeyBindingSimple key="K"/><OnClickQuitGame/><UIHintWebGL title="Reload"/>
        <SetOffByButtonChild setOffOnlyChild="true"/><Use template="Skin/Text"/></Object>)");
    object->Send("SetKeyButtonText");
    EXPECT_EQ(TextOf("Text"), "R");
    // Escape switches off the child but leaves the object itself active, which is why its binding
    // on K can still work below.
    Tap(KeyCode::Escape);
    RunFor(0.2f);
    EXPECT_TRUE(object->IsActive());
    EXPECT_FALSE(Named("Text")->IsActive());
    Tap(KeyCode::K);
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(Decorations, LinksAndScenesOpenAtAClick)
{
    // The browser hook stays installed after the test, so the string it writes to is static and
    // outlives the body. Appending makes a second opening show up as a longer text.
    static std::string opened;
    Device::SetBrowser([](const std::string& address) { opened += address; });
    Put(R"(<Use template="Skin/Button"><OpenPrivacy url="https://example.org/privacy"/>
        <OnClickLoadSomething ResourceToLoad="Boot"/></Use>)");
    Pointers::SendClick(Named("Button"));
    EXPECT_EQ(opened, "https://example.org/privacy");
    EXPECT_TRUE(Scenes::IsLoading());
}

TEST_F(Decorations, APanBlockRemovesItselfOnline)
{
    for (GameMode mode : {GameMode::BuilderMode, GameMode::TeamBattle}) {
        ModeController::SetModeGame(mode);
        EXPECT_EQ(Put("<Object><PanBlock/></Object>")->GetAll<Component>().empty(), ModeController::isOnline);
    }
}

TEST_F(Decorations, MapToolsMergeMeshesAndChangeTheirLook)
{
    const auto map = BuildFromXml(R"(<Object><ArrayMapMaterials/><CombineStaticMeshes/>
        <SkyMaterialLink skyMaterial="Sky/Night" fogEnd="77"/>
        <Repeat each="Wall, Roof, Tree_LOD1" as="n">
          <Object name="$n"><MeshRenderer mesh="cube" material="diffuse #ff0000"/></Object></Repeat></Object>)");
    // The order counts: the diffuse materials are looked up before the unlit one is set.
    for (const char* action : {"FindDiffuse", "SetUnlitMaterial", "Apply"})
        map->Send(action);
    EXPECT_EQ(map->Child(0)->Get<Renderer>()->material->shader, Shader::Unlit);
    EXPECT_EQ(Environment::Current().fogEnd, 77);
    Step();
    int drawn = 0;
    for (const Ref<Renderer>& renderer : map->GetAllInChildren<Renderer>())
        drawn += renderer->Enabled();
    // Three meshes go in. Fewer than three enabled renderers shows that some were merged, and more
    // than one that they did not all become a single mesh.
    EXPECT_EQ(drawn, 2);
}

} // namespace
