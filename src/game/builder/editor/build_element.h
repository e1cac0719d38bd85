#pragma once

#include "platform/physics/contacts.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/layers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class Collider;
struct Material;
class BindingsOnElement;

/// One magnet of an element: snap points of a kind. Two magnets join only when their kinds and point counts agree.
struct Bindings {
    int index = 0;
    std::vector<Ref<SceneObject>> points;

    void Describe(Fields& fields);
};

/// The overlap probe of a build element: a trigger box on the layer "BuildProbe" under a kinematic body. Its verdict
/// always describes the previous physics step.
class CrossCollider final : public Component, public TriggerListener {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    /// Judges by the last step alone, without the small box.
    void CompareIndex();
    /// Whether any collider on "Default" touches the small box at `castCheckCenter`.
    bool OverlapCast() const;

    int index = 0; ///< Contacts seen during the last physics step.
    bool castCheck = false;
    Ref<SceneObject> castCheckCenter;
    Ref<class BuildElement> elementsController;
};

/// A block or a special point in the map editor. It hangs out of sight until the finger drags it over the map, snaps to
/// its grid, is tinted by whether it may stand, and is set or opened under the edit widget when released. In a room it
/// is scenery and does nothing but switch to its play colliders.
///
/// A template holds colliders on its root (hit by touches and the placement ray), colliders on descendants (what a
/// character walks on) and a child "CrossCollider".
class BuildElement : public Component {
public:
    enum class State { Translate, TranslateOnObjectGreen, Setuped, WaitSelect, Edit, WaitTranslate, Rotating };
    enum class CollidersState { Build, Game, Off };
    enum class TypeMaterial { StartMat, SucceessMat, FailMat, RotateMat };

    static constexpr float speedRotate = 20; ///< Degrees a second, over the background.
    static constexpr char LIGHT_MATERIAL_PATH[] = "BuildElements/Materials/SourceLightMaterial";
    static constexpr int ElementsLayer = 22; ///< Where the descendants go, so that shots hit them.
    static constexpr int MeasureLayer = 21; ///< "SelfCollideOnly", only while the extents are measured.

    void Describe(Fields& fields) override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Right after creation, by the palette or by loading. Refuses, and removes, an element over its count.
    void Init();
    bool CompareMaxCount();
    /// Changes the placed count of that name; outside loading the palette, budget and finish check follow.
    static void AddCount(const std::string& name, int delta);

    void SetupBlock();
    void RotateBlock();
    void QuitRotateBlock();
    void TakeOffBlock();
    void DestroyBlock();
    void CancelSelect();
    void SetPos();

    /// Snaps to the nearest multiple; halves go to the even multiple.
    static float roundPrecision(float value, float precision);
    Routine GetCenterOffset();
    /// Along the ray on "SelfCollideOnly", up to 30 units: how far the first own collider is from the element's
    /// position; 0.5 when none is met.
    float RayCastOffset(Ray ray);

    void SetColliders(CollidersState colliders);
    void SetCollidersOtherBlocks(CollidersState colliders);
    void SetActiveCrossCollider(bool active);

    void GetMaterials(SceneObject& root);
    void SetColorMaterial(SceneObject& root, Color color, std::string_view colorName = {});
    void SetStartMaterial(SceneObject& root);
    void SetColorsCanSetup();

    bool isButtonDown();
    bool isButtonUp() const;
    bool CheckRaycastOnThisObject(Vec2 screenPoint) const;

    void TestMapStarted();
    void TestMapStopped();

    /// Authoring: adds a `PanBlock` when missing and the probe child at the origin.
    void AddPanBlockScript();

    // Template settings.
    bool isHoldingRotating = false; ///< Set at once on release; never opens the edit widget.
    bool isFixedPos = false;
    bool rotateToWalls = false;
    Vec3 fixedPos{0};
    Vec3 roundPrecisionByAxis{1, 1, 1};
    bool moveUp = false;
    std::shared_ptr<Material> sourceLightMaterial;
    Color _successColor{0, 1, 0, 1};
    Color _failColor{1, 0, 0, 1};

    State state = State::Translate;
    Vec3 currentRot{0};
    Vec3 centerOffsetPlus{0}, centerOffsetMinus{0};
    bool isCanSetup = true;
    /// Physics steps since the element came to this place. The probe's verdict is of the step before, so
    /// `isCanSetup` speaks of this place from the second step on.
    int probedSteps = 0;
    Ref<SceneObject> parentElement; ///< Where it goes when set; absent for loaded elements.
    Ref<BindingsOnElement> bindingsOnElement;

protected:
    Ref<SceneObject> _crossCollider;
    TypeMaterial _currentMat = TypeMaterial::StartMat;

private:
    void StepStateMachine();
    bool PointerMovedFromStart(float pixels) const;

    Vec2 _startMousePos{0};
    Vec3 _offset{0};
    int _timer = 0;
    std::map<const SceneObject*, std::shared_ptr<Material>> _startMaterials;
    bool _destroyed = false;
};

/// The scene's placement ray and the state that every element shares.
class BuildElementsController final : public Component {
public:
    static inline Ref<BuildElementsController> instance;
    /// A map is being loaded: no budget check, no interface refresh, elements are set at once.
    static inline bool loadIsTrue = false;
    static inline Ref<SceneObject> raycastObject;
    static inline Vec3 worldPosMouse{0};
    static inline Vec3 normalVector{0};
    /// Every magnet of every element that has been active in the process. Never shrinks.
    static inline std::vector<Bindings> listBindings;
    static inline bool changed = false; ///< The map has unsaved changes.
    static inline bool canTranslate = true; ///< False while an interface control is held down.

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

    /// Screen pixels: the mouse on a desktop, touch `index` on a phone, (0, 0) with no finger down.
    static Vec2 GetInput(int index);
    void SetRotateElement(bool on, Ref<BuildElement> element);
    /// Cancels every element under the element container that is not set.
    void CancelSelect();

    Vec3 startRotation{0}; ///< Given to the next element taken from the palette.
    Ref<SceneObject> rotateControl;
    Ref<SceneObject> parentElements, parentTerrains, parentPoints;
    LayerMask layers = LayerMask::Of(0);
    bool isRotateMode = false;
};
