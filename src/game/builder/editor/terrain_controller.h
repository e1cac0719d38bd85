#pragma once

#include "platform/scene/component.h"

#include <memory>

class Camera;
struct Material;
class Sprite;
class Texture;

/// Puts the chosen ground into the editor by item name ("Terrain_2", "Texture_1", "Environment_1", "Sky_2") and keeps
/// the current ones, whose numbers the map record stores. A missing resource leaves the current one in place.
class TerrainController final : public Component {
public:
    static inline Ref<TerrainController> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;

    void ChangeTerrain(std::string name);
    void ChangeMaterial(const std::string& name);
    void ChangeEnvironment(const std::string& name);
    void ChangeSky(const std::string& name);

    Ref<SceneObject> currentTerrain, currentEnvironment, currentSky;
    std::shared_ptr<Material> currentMaterial;
    std::string currentMaterialName;

private:
    Ref<SceneObject> Replace(Ref<SceneObject> current, const std::string& folder, const std::string& name);
};

/// The triangle budget of a map: the blocks and the ground together may have fewer than `maxCountTriangles`.
class FillabilityIndicator final : public Component {
public:
    static inline Ref<FillabilityIndicator> instance;
    /// The configuration may set another budget than the scene's.
    static constexpr char CONFIG_MAX_TRIANGLES[] = "BuilderMaxTriangles";
    static constexpr int DEFAULT_MAX_TRIANGLES = 40000;
    /// The budget that the configuration sets, or else the scene's.
    static int ConfiguredBudget(int sceneBudget = DEFAULT_MAX_TRIANGLES);

    void Describe(Fields& fields) override;
    void OnCreate() override;

    /// Recounts at the end of the frame, while the indicator is shown.
    void UpdateIndicator();
    Routine UpdateValue();
    /// Whether the candidate's triangles together with the counted ones reach the budget.
    bool isMaxTriangles(const SceneObject& candidate) const;
    static int CountTriangles(const SceneObject& root);

    Ref<Sprite> FillIndicator;
    int maxCountTriangles = DEFAULT_MAX_TRIANGLES;
    int currentCountTriangles = 0;
};

/// Decides whether all spawns, bonus points and the capture point stand, and lights what is missing.
class FinishBuildController final : public Component {
public:
    static inline Ref<FinishBuildController> instance;
    static inline bool mapFinished = false;

    void Describe(Fields& fields) override;
    void OnCreate() override;

    void UpdateData();

    Ref<SceneObject> indicatorSpecial, indicatorPoints, indicatorBonuses;
};

/// Pictures of the map from two fixed cameras of the scene: the preview kept with a saved map and the minimap.
class RenderPreviewMap final : public Component {
public:
    static inline Ref<RenderPreviewMap> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;

    std::shared_ptr<Texture> RenderTexturePreview();
    std::shared_ptr<Texture> RenderTextureMinimap();
    static std::shared_ptr<Texture> Render(int width, int height, Camera& camera);

    Ref<Camera> minimapCamera, previewCamera;
};
