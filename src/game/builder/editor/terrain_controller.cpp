/*
 * Swaps the ground, its material, the surroundings and the sky of the edited map, measures the map
 * against its triangle budget, checks whether the required points stand, and takes pictures of it.
 * A new terrain or environment asks the indicator for a recount, and the ground changes mark the
 * map as changed through BuildElementsController. The finish check compares the placed elements
 * with the maximum of each and leaves its answer in the static mapFinished. The components reach
 * one another through static instances set in OnCreate, so they test these for being empty before
 * use.
 */
#include "game/builder/editor/terrain_controller.h"

#include "game/builder/editor/build_element.h"
#include "game/builder/editor/builder_controller.h"
#include "game/core/config/config_readers.h"
#include "game/core/util/scene_helpers.h"
#include "game/ui/scenery/day_night_controller.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/widgets/sprite.h"

namespace {

Ref<SceneObject> TerrainContainer()
{
    const Ref<BuildElementsController> elements = BuildElementsController::instance;
    return elements ? elements->parentTerrains : Ref<SceneObject>();
}

void Recount()
{
    if (FillabilityIndicator::instance)
        FillabilityIndicator::instance->UpdateIndicator();
}

} // namespace

void TerrainController::Describe(Fields& fields)
{
    fields.Add("currentTerrain", currentTerrain);
    fields.Add("currentEnvironment", currentEnvironment);
    fields.Add("currentSky", currentSky);
}

void TerrainController::OnCreate() { instance = this; }

Ref<SceneObject> TerrainController::Replace(
    Ref<SceneObject> current, const std::string& folder, const std::string& name)
{
    // Loaded before the old object is removed, so that a missing template can still return the
    // current one untouched.
    const Ref<SceneObject> original = LoadTemplate(folder + name);
    if (!original) {
        Log::Warning("the builder has no ground item {}{}", folder, name);
        return current;
    }
    if (current)
        current->DestroyNow();
    // The template's own offset, turn and size are dropped, so the copy sits exactly at the
    // container's origin.
    return Instantiate(original, TerrainContainer(), [&name](SceneObject& copy) {
        copy.SetName(name);
        copy.SetLocalPosition(Vec3(0));
        copy.SetLocalRotation({});
        copy.SetLocalScale(Vec3(1));
    });
}

void TerrainController::ChangeTerrain(std::string name)
{
    // Number 0 has no ground of its own here: it is loaded as Terrain_1.
    if (name == "Terrain_0")
        name = "Terrain_1";
    currentTerrain = Replace(currentTerrain, "BuildElements/Terrains/", name);
    // The fresh copy carries the materials of its template, so the chosen one is put on again,
    // together with the texture scale of the new parts.
    if (currentMaterial)
        ChangeMaterial(currentMaterialName);
    Recount();
    BuildElementsController::changed = true;
}

void TerrainController::ChangeMaterial(const std::string& name)
{
    currentMaterial = Material::Find("BuildElements/TerrainMaterials/" + name);
    if (!currentMaterial)
        Log::Warning("the builder has no ground material {}", name);
    currentMaterialName = name;
    if (currentTerrain && currentMaterial) {
        // The material goes on first and is scaled part by part afterwards; in the other order it
        // would replace the scaled copies.
        PropManager::SetMaterialRecursively(currentTerrain, currentMaterial);
        // Each part of a terrain is a scaled cube: its own copy repeats the texture once a block across its top.
        for (const Ref<Renderer>& renderer : currentTerrain->GetAllInChildren<Renderer>(Inactive::Include)) {
            // A part scaled to (10, 1, 4) gets a texture scale of (10, 4); its height plays no
            // role.
            const Vec3 scale = renderer->Object().Scale();
            renderer->OwnMaterial()->textureScale = Vec2(scale.x, scale.z);
        }
    }
    BuildElementsController::changed = true;
}

void TerrainController::ChangeEnvironment(const std::string& name)
{
    currentEnvironment = Replace(currentEnvironment, "BuildElements/Environments/", name);
    Recount();
    BuildElementsController::changed = true;
}

void TerrainController::ChangeSky(const std::string& name)
{
    currentSky = Replace(currentSky, "BuildElements/Sky/", name);
    if (currentSky) {
        // Also runs when the new sky was not found: Replace then returned the old one, whose link
        // is applied again.
        if (const Ref<SkyMaterialLink> link = currentSky->Get<SkyMaterialLink>())
            link->Apply();
    }
    BuildElementsController::changed = true;
}

// The triangle budget.

void FillabilityIndicator::Describe(Fields& fields)
{
    fields.Add("FillIndicator", FillIndicator);
    fields.Add("maxCountTriangles", maxCountTriangles);
}

void FillabilityIndicator::OnCreate()
{
    instance = this;
    // The scene's value is only the fallback; from here on the field holds the budget in force.
    maxCountTriangles = ConfiguredBudget(maxCountTriangles);
}

int FillabilityIndicator::ConfiguredBudget(int sceneBudget)
{
    const int limit = PropManager::GetConfigInt(CONFIG_MAX_TRIANGLES);
    // Zero or less counts as not configured: with a scene budget of 40000, a setting of 0 keeps
    // 40000 and a setting of 30000 replaces it.
    return limit > 0 ? limit : sceneBudget;
}

void FillabilityIndicator::UpdateIndicator()
{
    // While the indicator is hidden nothing is counted, and isMaxTriangles goes on with the last
    // total.
    if (Object().IsActive())
        Run(UpdateValue(), "count");
}

int FillabilityIndicator::CountTriangles(const SceneObject& root)
{
    int triangles = 0;
    // Inactive meshes count as well, so hiding a part does not lower the total.
    for (const Ref<MeshRenderer>& mesh : root.GetAllInChildren<MeshRenderer>(Inactive::Include))
        triangles += mesh->TriangleCount();
    return triangles;
}

Routine FillabilityIndicator::UpdateValue()
{
    // Waits for the end of the frame, so that what was created or removed during it is settled
    // before the count.
    co_await EndOfFrame();
    currentCountTriangles = 0;
    if (const Ref<BuildElementsController> elements = BuildElementsController::instance) {
        for (const Ref<SceneObject>& container : {elements->parentElements, elements->parentTerrains}) {
            if (container)
                currentCountTriangles += CountTriangles(*container);
        }
    }
    // The cast avoids an integer division, which would give 0 until the budget is reached: 30000
    // of 40000 fills 0.75. Above the budget the bar stays full.
    if (FillIndicator)
        FillIndicator->SetFill(Clamp01(static_cast<float>(currentCountTriangles) / maxCountTriangles));
}

bool FillabilityIndicator::isMaxTriangles(const SceneObject& candidate) const
{
    // Reaching the budget exactly already counts: with 39000 counted and a budget of 40000, a
    // candidate of 1000 gives true and one of 999 gives false. The counted part is that of the
    // last recount, not a new one.
    return CountTriangles(candidate) + currentCountTriangles >= maxCountTriangles;
}

// The finish check.

void FinishBuildController::Describe(Fields& fields)
{
    fields.Add("indicatorSpecial", indicatorSpecial);
    fields.Add("indicatorPoints", indicatorPoints);
    fields.Add("indicatorBonuses", indicatorBonuses);
}

void FinishBuildController::OnCreate() { instance = this; }

void FinishBuildController::UpdateData()
{
    for (const Ref<SceneObject>& indicator : {indicatorSpecial, indicatorPoints, indicatorBonuses}) {
        if (indicator)
            indicator->SetActive(false);
    }
    // Each call starts from a finished map with the indicators off, and a missing item takes that
    // back, so nothing remains from an earlier check.
    mapFinished = true;
    const auto show = [](const Ref<SceneObject>& indicator) {
        if (indicator)
            indicator->SetActive(true);
    };
    // The walk goes over UsedElements, so a required name is noticed as missing only if it has an
    // entry there, with 0 when none is placed.
    for (const auto& [name, placed] : BuilderController::UsedElements) {
        const auto maximum = BuilderController::MyElements.find(name);
        // With a maximum of 2, one placed Respawn_Red is missing and two are not. A name without a
        // maximum is not missing.
        const bool missing = maximum != BuilderController::MyElements.end() && placed < maximum->second;
        if (!missing)
            continue;
        // Only spawns, bonus points and the capture point hold the map back; other elements may
        // stay unplaced.
        if (name == "Respawn_Red" || name == "Respawn_Blue") {
            show(indicatorSpecial);
            show(indicatorPoints);
            mapFinished = false;
        } else if (name == "BonusPoint" || name == "CapturePoint") {
            show(indicatorSpecial);
            show(indicatorBonuses);
            mapFinished = false;
        }
    }
}

// Pictures of the map.

void RenderPreviewMap::Describe(Fields& fields)
{
    fields.Add("minimapCamera", minimapCamera);
    fields.Add("previewCamera", previewCamera);
}

void RenderPreviewMap::OnCreate() { instance = this; }

std::shared_ptr<Texture> RenderPreviewMap::RenderTexturePreview()
{
    // Null when the scene sets no camera, so callers must be ready for a missing picture.
    return previewCamera ? Render(154, 256, *previewCamera) : nullptr;
}

std::shared_ptr<Texture> RenderPreviewMap::RenderTextureMinimap()
{
    return minimapCamera ? Render(256, 256, *minimapCamera) : nullptr;
}

std::shared_ptr<Texture> RenderPreviewMap::Render(int width, int height, Camera& camera)
{
    // The camera's object is on only while the picture is taken, and is left off afterwards
    // whatever its state was before.
    camera.Object().SetActive(true);
    std::shared_ptr<Texture> picture = camera.TakePicture(width, height);
    camera.Object().SetActive(false);
    return picture;
}
