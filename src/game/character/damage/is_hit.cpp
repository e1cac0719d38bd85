/*
 * Flashes an object when it is hit, by swapping materials or by showing a shield sphere.
 * DoSetMaterial applies the flash and schedules ResetGO, which undoes it; both go through Paint
 * unless there is a shield. A character is painted through the renderers collected from `Body`,
 * anything else by walking its tree.
 */
#include "game/character/damage/is_hit.h"

#include "game/core/mode_controller.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <algorithm>

namespace {

constexpr float flashSeconds = 0.1f;
/// These keep their own look, though their children do not.
constexpr std::string_view unpainted[] = {"Flag", "Glass", "Flash", "SkidSmoke", "Skidmarks", "TurbineParticles"};

} // namespace

void isHit::Describe(Fields& fields)
{
    fields.Add("materialRed", materialRed);
    fields.Add("materialOrig", materialOrig);
    fields.Add("shield_Sphere", shield_Sphere);
    fields.Add("isCharacter", isCharacter);
    fields.Add("Body", Body);
    fields.Add("exclusions", exclusions);
    fields.Action("DoSetMaterial", &isHit::Flash);
}

void isHit::OnEnable()
{
    // An object hit while inactive gets no reset from DoSetMaterial, so enabling it restores the
    // look. The lambda reads objectForFind when it fires, because OnStart may not have set it yet.
    if (ModeController::IsInBattle)
        CallAfter(0.5f, [this] { ResetGO(objectForFind); });
}

void isHit::OnStart()
{
    for (const Ref<SceneObject>& part : Body) {
        if (const Ref<Renderer> renderer = part ? part->Get<Renderer>() : nullptr)
            bodyRenderers.push_back(renderer);
    }
    if (!ModeController::IsInBattle)
        return;
    objectForFind = &Object();
    CallAfter(0.1f, [this] { GetMaterial(); });
}

void isHit::GetMaterial()
{
    if (!bodyRenderers.empty())
        CharacterMat = bodyRenderers.front()->material;
}

// A null object counts as excluded, which makes ResetGO do nothing until OnStart has set
// objectForFind.
bool isHit::IsExcluded(Ref<SceneObject> go) const { return !go || std::ranges::count(exclusions, go->Name()) > 0; }

void isHit::DoSetMaterial(Ref<SceneObject> go)
{
    if (IsExcluded(go))
        return;
    if (shield_Sphere)
        shield_Sphere->SetActive(true);
    else
        Paint(go, materialRed);
    if (Object().IsActive())
        CallAfter(flashSeconds, [this] { ResetGO(objectForFind); });
}

void isHit::ResetGO(Ref<SceneObject> go)
{
    if (IsExcluded(go))
        return;
    if (shield_Sphere)
        shield_Sphere->SetActive(false);
    else
        Paint(go, isCharacter ? CharacterMat : materialOrig);
}

void isHit::Paint(Ref<SceneObject> go, const std::shared_ptr<Material>& material)
{
    // For a character `go` plays no part here: all collected renderers change together.
    if (isCharacter) {
        for (const Ref<Renderer>& renderer : bodyRenderers)
            renderer->material = material;
        return;
    }
    if (IsExcluded(go))
        return;
    // An `unpainted` name skips just this object and the walk goes on below it, whereas an
    // excluded name has already ended the walk above.
    if (const Ref<Renderer> renderer = go->Get<Renderer>(); renderer && std::ranges::count(unpainted, go->Name()) == 0)
        renderer->material = material;
    for (const Ref<SceneObject>& child : go->Children())
        Paint(child, material);
}
