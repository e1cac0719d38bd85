/*
 * Gives a scene simple controls, worked by keys, by the mouse or by the actions that Describe
 * offers. Movement, turning and fading are multiplied by the frame's time, so their speed does not
 * depend on the frame rate. Some methods rely on an earlier step: TestPerfomance shows and hides
 * the rocket it made before, and TestWorldScript switches the children it gathered at the start.
 */
#include "game/core/dev/scene_tools.h"

#include "game/ui/widgets/blinking.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/particles.h"
#include "platform/render/screen.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/overlay.h"

namespace {

// Gives 1 or -1 while one of the keys is held, and 0 for both or neither, so opposite keys cancel
// out.
float KeyAxis(KeyCode positive, KeyCode negative) { return Input::KeyHeld(positive) - Input::KeyHeld(negative); }

} // namespace

void Back::OnLateUpdate()
{
    // The overlay's y grows upwards: the lower edge lies 45 pixels below the top, and a height of
    // 35 leaves a margin of 10.
    const Rect button{10, Screen::Size().y - 45, 130, 35};
    Overlay::DrawSprite(button, "button_blue");
    Overlay::DrawText(button, "Back to Menu", 16);
    if (Input::KeyUp(KeyCode::Mouse0) && button.Contains(Input::MousePosition()))
        Scenes::Load("Menu");
}

void StarshipControl::OnUpdate()
{
    Object().Translate(
        Vec3(KeyAxis(KeyCode::D, KeyCode::A), 0, KeyAxis(KeyCode::W, KeyCode::S)) * (speed * Time::Delta()));
}

void Test_rotate::OnUpdate()
{
    const float degrees = 50 * Time::Delta();
    // The pivot is the object's own position, so it turns on the spot.
    Object().RotateAround(Object().Position(), Axis::up, degrees * KeyAxis(KeyCode::LeftArrow, KeyCode::RightArrow));
    Object().RotateAround(Object().Position(), Axis::right, degrees * KeyAxis(KeyCode::UpArrow, KeyCode::DownArrow));
}

void VfxTesting::Describe(Fields& fields)
{
    fields.Add("anm", anm);
    fields.Add("gm", gm);
}

void VfxTesting::OnUpdate()
{
    if (Input::KeyDown(KeyCode::V)) {
        timer = 1;
        anm->Send("Play", "shoot");
        gm->Get<ParticleEmitter>()->Play();
    }
    // Falling by 2 a second, the glow fades from 1 to 0 in half a second and stays there until V
    // is pressed again.
    timer = MoveTowards(timer, 0, 2 * Time::Delta());
    Get<Renderer>()->OwnMaterial()->SetFloat("_VfxValue", timer);
}

void Test2::Describe(Fields& fields)
{
    fields.Add("type", type);
    fields.Action("Do", &Test2::Do);
}

void Test2::Do()
{
    // The condition is false from the start, which is what ends the blinking. The clamp keeps the
    // cast within the kinds 0 to 4, so a type of 9 becomes 4.
    BlinkWhileAction::Blink(
        &Object(), [] { return false; }, 0.2f, static_cast<BlinkWhileAction::ArrowType>(Clamp(type, 0, 4)));
}

void TestPerfomance::Describe(Fields& fields)
{
    fields.Action("go", &TestPerfomance::go);
    fields.Action("active", &TestPerfomance::active);
}

void TestPerfomance::go()
{
    const Ref<SceneObject> original = LoadTemplate("Rocket");
    if (!original)
        return Log::Warning("There is no template Rocket to copy");
    // Only the newest copy is remembered, so active() no longer reaches the earlier ones.
    rocket = Instantiate(original);
}

void TestPerfomance::active()
{
    // Pressed before a rocket was made, or after it was destroyed.
    if (!rocket)
        return Log::Warning("There is no rocket to show or hide");
    shown = !shown;
    rocket->SetActive(shown);
}

void TestWorldScript::Describe(Fields& fields)
{
    fields.Action("cklick_button_false", &TestWorldScript::cklick_button_false);
    fields.Action("cklick_button_true", &TestWorldScript::cklick_button_true);
}

void TestWorldScript::SetColliders(bool enabled)
{
    // The list dates from OnStart, so a child added later is not switched. Each listed child needs
    // a BoxCollider, because the result is used unchecked.
    for (const Ref<SceneObject>& child : list)
        child->Get<BoxCollider>()->SetEnabled(enabled);
}

void DeleteChildrensOfChildrens::Delete()
{
    // The direct children stay; what hangs below them goes.
    for (const Ref<SceneObject>& child : Object().Children()) {
        for (const Ref<SceneObject>& grandchild : child->Children())
            grandchild->DestroyNow();
    }
}

void TestInfoHUD::Describe(Fields& fields)
{
    fields.Add("fontSize", fontSize);
    fields.Add("PanelPosition", PanelPosition);
}
