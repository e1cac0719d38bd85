/*
 * Drives the painter's interface: tool buttons, body part switches, camera height and zoom,
 * pipette and palette window. The panels hold little of the skin themselves and pass draw mode,
 * colour and noise to SkinEditorController. A colour chosen in the palette or by the pipette goes
 * through its SetColor, which also updates the swatch on the tool panel. The draw mode is shared,
 * so the pipette puts out the fill light when it returns to the brush. Pressing a
 * SkinEditorDontPaintCollider suspends both painting and camera rotation until release.
 */
#include "game/builder/skin_editor/skin_editor_panels.h"

#include "game/builder/skin_editor/skin_editor.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/messages/question_panel.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace SkinEditor {

namespace {

constexpr Color chosenHeight = Color::Hex(0x8FEB3E);

// Looked up anew at each use and tested by the callers, because the panels can run while no
// painter exists.
Ref<SkinEditorController> Editor() { return SkinEditorController::Instance; }

} // namespace

void SkinEditorInterfaceController::Describe(Fields& fields)
{
    fields.Add("undoButton", undoButton);
    fields.Add("lightFillButton", lightFillButton);
    fields.Add("lightNoiseButton", lightNoiseButton);
    fields.Add("colorSprite", colorSprite);
    fields.Action("ClearSkin", &SkinEditorInterfaceController::ClearSkin);
    fields.Action("Exit", &SkinEditorInterfaceController::Exit);
    fields.Action("ToggleFillMode", &SkinEditorInterfaceController::ToggleFillMode);
    fields.Action("ToggleNoise", &SkinEditorInterfaceController::ToggleNoise);
}

void SkinEditorInterfaceController::ClearSkin()
{
    // The editor is looked up when the answer arrives, not when the question is asked, so the
    // callback still works if the painter has gone by then.
    QuestionPanel::Show(Texts::Get("0255"), {}, {}, {}, {this, [] {
                                                             if (Editor())
                                                                 Editor()->Clear();
                                                         }});
}

void SkinEditorInterfaceController::Exit()
{
    // Both answers leave through the same routine; this one stores the skin first, while the
    // editor still exists.
    const auto saveAndLeave = [this] {
        if (Editor())
            Editor()->Save();
        Run(LeaveAfterQuestion());
    };
    const auto leave = [this] { Run(LeaveAfterQuestion()); };
    QuestionPanel::Show(Texts::Get("0253"), Texts::Get("0075"), Texts::Get("0047"), {}, {this, saveAndLeave}, {}, {},
        -1, Texts::Get("0077"), {this, leave});
}

Routine SkinEditorInterfaceController::LeaveAfterQuestion()
{
    // The question's menu goes first, while the painter's menus still hear of it.
    co_await NextFrame();
    // Any open menu holds up the exit, not just the question, and closing may take several frames.
    while (MenuController::OpenedMenuCount() > 0)
        co_await NextFrame();
    if (Editor())
        Editor()->Exit();
}

void SkinEditorInterfaceController::ToggleFillMode()
{
    if (!lightFillButton)
        return;
    // The light itself is the state: if it is dark, the fill starts, and if it is lit, the brush
    // comes back. That is why nothing happens without a light object.
    const bool on = !lightFillButton->IsActiveSelf();
    lightFillButton->SetActive(on);
    if (Editor())
        Editor()->SetDrawMode(on ? 2 : 0);
}

void SkinEditorInterfaceController::HideFillLight()
{
    if (lightFillButton)
        lightFillButton->SetActive(false);
}

void SkinEditorInterfaceController::ToggleNoise()
{
    // The light and the canvases both get the negated flag, and the flag itself flips last.
    // Flipping it earlier would hand them the old state.
    if (lightNoiseButton)
        lightNoiseButton->SetActive(!noiseActivated);
    if (Editor())
        Editor()->ToggleNoise(!noiseActivated);
    noiseActivated = !noiseActivated;
}

void SkinEditorInterfaceController::SetColorSprite(Color color)
{
    if (colorSprite)
        colorSprite->SetColor(color);
}

void SkinEditorInterfaceController::ActivateUndoButton(bool on)
{
    if (undoButton)
        undoButton->SetActive(on);
}

void SkinEditorPartsControl::Describe(Fields& fields)
{
    fields.Add("camera", camera);
    fields.Add("head", head);
    fields.Add("body", body);
    fields.Add("arms", arms);
    fields.Add("footRight", footRight);
    fields.Add("footLeft", footLeft);
    fields.Add("headUI", headUI);
    fields.Add("bodyUI", bodyUI);
    fields.Add("armsUI", armsUI);
    fields.Add("footRightUI", footRightUI);
    fields.Add("footLeftUI", footLeftUI);
    fields.Add("buttonTop", buttonTop);
    fields.Add("buttonMiddle", buttonMiddle);
    fields.Add("buttonBottom", buttonBottom);
    fields.Action("Head", &SkinEditorPartsControl::Head);
    fields.Action("Body", &SkinEditorPartsControl::Body);
    fields.Action("Arms", &SkinEditorPartsControl::Arms);
    fields.Action("FootRight", &SkinEditorPartsControl::FootRight);
    fields.Action("FootLeft", &SkinEditorPartsControl::FootLeft);
    fields.Action("MoveTop", &SkinEditorPartsControl::MoveTop);
    fields.Action("MoveMiddle", &SkinEditorPartsControl::MoveMiddle);
    fields.Action("MoveBottom", &SkinEditorPartsControl::MoveBottom);
}

void SkinEditorPartsControl::Toggle(const Ref<SceneObject>& part, const Ref<Widget>& button)
{
    if (!part)
        return;
    // Each renderer is flipped by its own state, and the last one decides for the colliders and
    // the button. The renderers of a part should therefore start out alike. A part without
    // renderers ends with its colliders off and its button half transparent.
    bool shown = false;
    for (const Ref<Renderer>& renderer : part->GetAll<Renderer>()) {
        renderer->SetEnabled(!renderer->Enabled());
        shown = renderer->Enabled();
    }
    for (const Ref<Collider>& collider : part->GetAll<Collider>())
        collider->SetEnabled(shown);
    if (button)
        button->SetAlpha(shown ? 1 : 0.5f);
}

void SkinEditorPartsControl::MoveTop() { MoveTo({0, 0.6f, 0}, buttonTop); }
void SkinEditorPartsControl::MoveMiddle() { MoveTo({0, 0, 0}, buttonMiddle); }
void SkinEditorPartsControl::MoveBottom() { MoveTo({0, -0.6f, 0}, buttonBottom); }

void SkinEditorPartsControl::MoveTo(Vec3 position, const Ref<Sprite>& chosen)
{
    for (const Ref<Sprite>& button : {buttonTop, buttonMiddle, buttonBottom})
        if (button)
            button->SetColor(button == chosen ? chosenHeight : Colors::white);
    // An earlier glide has to end first, or two routines would write the camera's position in the
    // same frames.
    StopRoutines("Glide");
    Run(Glide(position), "Glide");
}

Routine SkinEditorPartsControl::Glide(Vec3 position)
{
    if (!camera)
        co_return;
    const Vec3 from = camera->LocalPosition();
    for (float t = 0; t < 1;) {
        // The glide takes about a fifth of a second at any frame rate: with frames of 0.05 s, t
        // goes 0.25, 0.5, 0.75, 1. The cap at 1 makes the last step land exactly on the target.
        t = std::min(1.f, t + 5 * Time::Delta());
        camera->SetLocalPosition(Lerp(from, position, t));
        co_await NextFrame();
    }
}

void SkinEditorPipette::Describe(Fields& fields)
{
    fields.Add("pipette", pipette);
    fields.Add("pipetteLight", pipetteLight);
    fields.Action("OnPressPipette", &SkinEditorPipette::OnPressPipette);
}

void SkinEditorPipette::OnUpdate()
{
    // Runs every frame while the pipette is on, so a new pick reaches the brush without any event
    // from the canvas.
    if (working && Editor())
        Editor()->SetColorFromPipette();
}

void SkinEditorPipette::OnPressPipette()
{
    if (working)
        StopWorking();
    else
        StartWork();
}

void SkinEditorPipette::StartWork()
{
    working = true;
    if (pipetteLight)
        pipetteLight->SetActive(true);
    if (pipette)
        pipette->normalColor = Color::Hex(0xFF7A66);
    if (Editor())
        Editor()->SetDrawMode(3);
}

void SkinEditorPipette::StopWorking()
{
    working = false;
    if (pipetteLight)
        pipetteLight->SetActive(false);
    if (pipette)
        pipette->normalColor = Colors::white;
    if (Editor())
        Editor()->SetDrawMode(0);
    // The brush is back, so the fill is no longer on either.
    if (SkinEditorInterfaceController::Instance)
        SkinEditorInterfaceController::Instance->HideFillLight();
}

void SkinEditorScale::Describe(Fields& fields)
{
    fields.Add("bar", bar);
    fields.Add("camera", camera);
}

void SkinEditorScale::OnUpdate()
{
    if (!bar || !camera)
        return;
    Vec3 position = camera->LocalPosition();
    // Only z is replaced, so height and sideways position survive. A bar value of 0 gives -2, 0.5
    // gives -1.25 and 1 gives -0.5.
    position.z = Lerp(-2.f, -0.5f, bar->Value());
    camera->SetLocalPosition(position);
}

void SkinEditorSelectColor::Describe(Fields& fields)
{
    fields.Add("currentColor", currentColor);
    fields.Add("selectColorWindow", selectColorWindow);
    fields.Add("color", color);
    fields.Add("oldColor", oldColor);
    fields.Add("texture", texture);
    fields.Action("StartChange", &SkinEditorSelectColor::StartChange);
    fields.Action("DisableColorPick", &SkinEditorSelectColor::DisableColorPick);
}

void SkinEditorSelectColor::OnStart()
{
    Measure();
    // Closing also publishes the colour, so the swatches and the editor start with the same
    // currentColor.
    DisableColorPick();
}

void SkinEditorSelectColor::Measure()
{
    const Vec2 screen = Screen::Size();
    width = screen.x;
    height = screen.y;
    // Pixels per interface unit; the interface is at least 1280 x 720 units.
    const float a = std::min(height / 720, width / 1280);
    // On a 1920 x 1080 screen a is 1.5 and the picture covers 1143 x 858 pixels. X1 is then 388.5,
    // Y1 is 111, Y_1 is 54, and both coefficients are about 0.525 palette pixels per screen pixel.
    X1 = (width - 762 * a) / 2;
    Y1 = (height - 572 * a) / 2;
    Y_1 = height * 0.05f;
    coefX1 = 600 / (762 * a);
    coefY1 = 450 / (572 * a);
}

Vec2 SkinEditorSelectColor::PaletteAt(Vec2 screenPosition) const
{
    const Vec2 size = texture ? Vec2(texture->Width(), texture->Height()) : Vec2(600, 450);
    // On that screen the point (970, 490) gives 581.5 and 433 screen pixels inside the picture,
    // hence palette pixel (305, 227). Points outside the picture end on its nearest edge, at most
    // (599, 449) for a 600 x 450 texture.
    const float x = (screenPosition.x - X1) * coefX1, y = (screenPosition.y - Y1 + Y_1) * coefY1;
    return {std::clamp(std::trunc(x), 0.f, size.x - 1), std::clamp(std::trunc(y), 0.f, size.y - 1)};
}

void SkinEditorSelectColor::OnUpdate()
{
    if (!working || !texture)
        return;
    // Escape leaves the palette with the colour that was chosen before it opened.
    if (Input::KeyUp(KeyCode::Escape)) {
        // The old colour must be back before DisableColorPick runs, since that call hands
        // currentColor to the swatches and the editor.
        currentColor = colorBefore;
        DisableColorPick();
        return;
    }
    // The offsets depend on the screen size, so a resized window or turned device needs them
    // computed again before the pointer is mapped.
    if (Screen::Size() != Vec2(width, height))
        Measure();
    const std::vector<Touch>& touches = Input::Touches();
    const Vec2 pointer = touches.empty() ? Input::MousePosition() : touches.front().position;
    const Vec2 pixel = PaletteAt(pointer);
    posX = pixel.x;
    posY = pixel.y;
    currentColor = texture->GetPixel(static_cast<int>(posX), static_cast<int>(posY));
    // The brush colour stays opaque even where the palette picture is transparent.
    currentColor.a = 1;
    // Only this swatch follows the pointer; oldColor and the editor keep the previous colour until
    // the palette closes.
    if (color)
        color->SetColor(currentColor);
}

void SkinEditorSelectColor::StartChange()
{
    if (selectColorWindow)
        selectColorWindow->SetActive(true);
    // Remembered before working is set, because from then on OnUpdate overwrites currentColor
    // every frame.
    colorBefore = currentColor;
    working = true;
}

void SkinEditorSelectColor::DisableColorPick()
{
    working = false;
    if (selectColorWindow)
        selectColorWindow->SetActive(false);
    for (const Ref<Widget>& shown : {color, oldColor})
        if (shown)
            shown->SetColor(currentColor);
    if (Editor())
        Editor()->SetColor(currentColor);
}

void SkinEditorDontPaintCollider::OnStart() { cameraRotation = CameraRotationController::Instance; }

void SkinEditorDontPaintCollider::OnPress(bool pressed)
{
    // The controller may not have existed yet when OnStart ran, so a null reference is looked up
    // again here.
    if (!cameraRotation)
        cameraRotation = CameraRotationController::Instance;
    if (Editor())
        Editor()->ActivatePainting(!pressed);
    if (cameraRotation)
        cameraRotation->SetEnabled(!pressed);
}

} // namespace SkinEditor
