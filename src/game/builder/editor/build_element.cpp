/*
 * Takes an element of the map editor through dragging, setting down, editing and removal.
 * BuildElementsController casts a ray from the pointer each frame and leaves the hit in static
 * fields, from which SetPos works out where the dragged element goes. CrossCollider, the probe,
 * decides on physics steps whether the place is free and writes `isCanSetup`, which steers the
 * tint and the choice between SetupBlock and TakeOffBlock. StepStateMachine ties these together.
 * Init has to run first, since it checks the limits, records the materials, finds the probe and
 * counts the element.
 */
#include "game/builder/editor/build_element.h"

#include "game/builder/editor/bindings.h"
#include "game/builder/editor/builder_controller.h"
#include "game/builder/editor/builder_interface.h"
#include "game/builder/editor/element_catalog.h"
#include "game/builder/editor/terrain_controller.h"
#include "game/builder/editor/touch_camera.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/messages.h"
#include "game/ui/widgets/clickables.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/storage/texts.h"
#include "platform/widgets/follow_target.h"
#include "platform/widgets/pointer.h"

namespace {

constexpr int defaultLayer = 0;
constexpr int probeLayer = 14;
constexpr float moveFromStartPixels = 20;
constexpr float pickUpAgainPixels = 10;

float Nearest(float value) { return static_cast<float>(Round(value)); }

/// The touches of this frame that the interface does not catch.
std::vector<Touch> WorldTouches()
{
    std::vector<Touch> touches;
    for (const Touch& touch : Input::Touches()) {
        if (!Pointers::HitTest(touch.position))
            touches.push_back(touch);
    }
    return touches;
}

// Visits parents before their children but not `object` itself. When `visit` returns false,
// everything below that child is skipped.
void ForEachDescendant(SceneObject& object, const std::function<bool(SceneObject&)>& visit)
{
    for (const Ref<SceneObject>& child : object.Children()) {
        if (visit(*child))
            ForEachDescendant(*child, visit);
    }
}

} // namespace

void Bindings::Describe(Fields& fields)
{
    fields.Add("index", index);
    fields.Add("points", points);
}

// The probe.

void CrossCollider::Describe(Fields& fields)
{
    fields.Add("castCheck", castCheck);
    fields.Add("castCheckCenter", castCheckCenter);
}

void CrossCollider::OnCreate() { elementsController = Object().GetInParents<BuildElement>(); }

// An overlap noted before the probe was switched off must not count for the new place.
void CrossCollider::OnEnable() { index = 0; }

// Trigger callbacks raise `index`; each step turns it into a verdict and clears it. A lasting
// overlap raises it again through OnTriggerStay, so the place stays refused until the contact
// ends.
void CrossCollider::OnPhysicsStep()
{
    if (!elementsController)
        return;
    ++elementsController->probedSteps;
    if (index > 0) {
        elementsController->isCanSetup = false;
        index = 0;
        return;
    }
    // Without a trigger contact the place is free, unless `castCheck` is set and the extra test
    // finds something.
    elementsController->isCanSetup = !(castCheck && OverlapCast());
    index = 0;
}

void CrossCollider::OnTriggerEnter(Collider& other) { index = 1; }

void CrossCollider::OnTriggerStay(Collider& other) { index = 1; }

void CrossCollider::CompareIndex()
{
    if (elementsController)
        elementsController->isCanSetup = index < 1;
}

bool CrossCollider::OverlapCast() const
{
    // The box is only 0.01 to each side, so this is in effect a test of one point.
    const Vec3 center = castCheckCenter ? castCheckCenter->Position() : Object().Position();
    return !Physics::OverlapBox(center, Vec3(0.01f), {}, LayerMask::Of(defaultLayer), Triggers::Skip).empty();
}

// The element.

void BuildElement::Describe(Fields& fields)
{
    fields.Add("isHoldingRotating", isHoldingRotating);
    fields.Add("isFixedPos", isFixedPos);
    fields.Add("rotateToWalls", rotateToWalls);
    fields.Add("fixedPos", fixedPos);
    fields.Add("roundPrecisionByAxis", roundPrecisionByAxis);
    fields.Add("moveUp", moveUp);
    fields.Add("sourceLightMaterial", sourceLightMaterial);
    fields.Add("_successColor", _successColor);
    fields.Add("_failColor", _failColor);
    fields.Action("AddPanBlockScript", &BuildElement::AddPanBlockScript);
}

void BuildElement::Init()
{
    // In an online match the element keeps only its play colliders. It joins no editor events and
    // is not counted.
    if (ModeController::isOnline) {
        SetColliders(CollidersState::Game);
        SetEnabled(false);
        return;
    }
    // Unsubscribing first keeps a repeated Init from subscribing twice.
    BuilderController::onTestMapStart.Unsubscribe(this);
    BuilderController::onTestMapStop.Unsubscribe(this);
    BuilderController::onTestMapStart.Subscribe(this, &BuildElement::TestMapStarted);
    BuilderController::onTestMapStop.Subscribe(this, &BuildElement::TestMapStopped);
    // The element is not counted yet, so it goes through DestroyBlock; TakeOffBlock would lower a
    // count that was never raised.
    if (!CompareMaxCount())
        return DestroyBlock();

    // The materials must be recorded before the first tint replaces them.
    GetMaterials(Object());
    _crossCollider = Object().FindDescendant("CrossCollider");
    if ((bindingsOnElement = Get<BindingsOnElement>()))
        bindingsOnElement->buildElement = this;
    ForEachDescendant(Object(), [](SceneObject& child) {
        // The probe and what lies below it keep their own layer.
        if (child.Name() == "CrossCollider")
            return false;
        child.SetLayer(ElementsLayer);
        return true;
    });
    AddCount(Name(), +1);
    currentRot = Object().LocalEuler();
    // An element placed by loading is set down at once and does not mark the map as changed.
    if (BuildElementsController::loadIsTrue) {
        SetupBlock();
        return;
    }
    Run(GetCenterOffset(), "measure");
    BuildElementsController::changed = true;
}

bool BuildElement::CompareMaxCount()
{
    const std::string& name = Name();
    // The entry is made even when the element is refused, so the lookups below find a count of 0.
    BuilderController::UsedElements.try_emplace(name, 0);
    if (!ElementCatalog::IsUnlimited(name)) {
        const auto maximum = BuilderController::MyElements.find(name);
        // An element missing from `MyElements` may not be placed at all. With a maximum of 3, the
        // fourth is refused because 3 are already used.
        if (maximum == BuilderController::MyElements.end())
            return false;
        if (BuilderController::UsedElements[name] >= maximum->second)
            return false;
    }
    // The limit on triangles is not applied while a map is loading.
    if (BuildElementsController::loadIsTrue)
        return true;
    const bool isBlock = parentElement && parentElement->Name() == "Elements";
    if (isBlock && FillabilityIndicator::instance && FillabilityIndicator::instance->isMaxTriangles(Object())) {
        PropManager::SendGlobalMessage(Texts::Get("0835"), 4);
        return false;
    }
    return true;
}

void BuildElement::AddCount(const std::string& name, int delta)
{
    BuilderController::UsedElements[name] += delta;
    // While a map loads, the interface is not refreshed for each element.
    if (!BuildElementsController::loadIsTrue)
        BuilderController::RefreshInterface();
}

void BuildElement::SetupBlock()
{
    if (parentElement)
        Object().SetParent(parentElement);
    // The state has to be set before the measurement, which picks the colliders by state when it
    // finishes.
    state = State::Setuped;
    Run(GetCenterOffset(), "measure");
    SetColliders(CollidersState::Build);
    // With the probe off, `isCanSetup` keeps its last verdict.
    SetActiveCrossCollider(false);
    SetStartMaterial(Object());
    _currentMat = TypeMaterial::StartMat;
}

void BuildElement::RotateBlock()
{
    // Such an element has no edit mode and is set down right away.
    if (isHoldingRotating)
        return SetupBlock();
    SetActiveCrossCollider(false);
    SetColorMaterial(Object(), isCanSetup ? _successColor : _failColor);
    state = State::Edit;
    _currentMat = TypeMaterial::RotateMat;
    // This hands the element to the control, which first finishes the one it held before.
    if (BuildElementsController::instance)
        BuildElementsController::instance->SetRotateElement(true, this);
    SetColliders(CollidersState::Build);
}

void BuildElement::QuitRotateBlock()
{
    SetCollidersOtherBlocks(CollidersState::Build);
    // The control may have turned the element, so the angle is stored before the element is set
    // down.
    currentRot = Object().LocalEuler();
    if (BuildElementsController::instance)
        BuildElementsController::instance->startRotation = currentRot;
    if (isCanSetup)
        SetupBlock();
    else
        TakeOffBlock();
}

void BuildElement::TakeOffBlock()
{
    // Several paths can remove the same element, for example CloseList and then DestroyElement.
    // Without this check its count would drop twice.
    if (_destroyed)
        return;
    AddCount(Name(), -1);
    SetCollidersOtherBlocks(CollidersState::Build);
    BuildElementsController::changed = true;
    DestroyBlock();
}

// Leaves the count alone, so a counted element has to go through TakeOffBlock.
void BuildElement::DestroyBlock()
{
    _destroyed = true;
    Object().Destroy();
}

void BuildElement::CancelSelect()
{
    // Closing the control may already have removed the element; TakeOffBlock below then does
    // nothing.
    if (BuildElementsController::instance)
        BuildElementsController::instance->SetRotateElement(false, this);
    if (!isCanSetup)
        TakeOffBlock();
}

// The precision must not be 0, since it divides. 7.3 at a precision of 2.5 is 2.92 steps, rounded
// to 3, which gives 7.5.
float BuildElement::roundPrecision(float value, float precision) { return Nearest(value / precision) * precision; }

void BuildElement::SetPos()
{
    // These are the values from OnCreate, so the ray has hit nothing yet and there is no place to
    // move to.
    if (!BuildElementsController::raycastObject && BuildElementsController::worldPosMouse == Vec3(0)
        && BuildElementsController::normalVector == Vec3(0))
        return;
    const std::string hitName =
        BuildElementsController::raycastObject ? BuildElementsController::raycastObject->Name() : std::string();
    // Over the background the element spins at the origin in the state Translate, and releasing it
    // there removes it.
    if (hitName.size() > 14 && hitName.starts_with("PlaneBackground")) {
        state = State::Translate;
        Object().SetPosition(Vec3(0));
        // Tinting copies a material for each recorded renderer, so it is done only when the colour
        // changes.
        if (_currentMat != TypeMaterial::SucceessMat) {
            SetColorMaterial(Object(), _successColor);
            _currentMat = TypeMaterial::SucceessMat;
        }
        SetActiveCrossCollider(true);
        Object().Rotate({0, speedRotate * Time::Delta(), 0});
        _timer = 0;
        return;
    }

    // In this state a release sets the element down or opens it for editing instead of removing
    // it.
    state = State::TranslateOnObjectGreen;
    _offset = Vec3(0);
    const Vec3 normal = BuildElementsController::normalVector;
    // A slightly tilted floor normal such as (0.1, 0.98, 0) becomes (0, 1, 0).
    Vec3 n{Nearest(normal.x), Nearest(normal.y), Nearest(normal.z)};
    bool turnedToWall = false;
    if (rotateToWalls) {
        const Vec3 flat{n.x, 0, n.z};
        // On a floor or ceiling the horizontal part is zero and gives no direction to look along,
        // so the element takes the neutral rotation.
        Object().SetRotation(LengthSquared(flat) > 0 ? Quat::Look(flat) : Quat{});
        currentRot = Object().LocalEuler();
        turnedToWall = true;
    } else {
        // Moves the element out of the surface by its own extent on the side that touches. On a
        // floor that is the minus side; on a face looking along -x it is the plus side, moved by
        // -centerOffsetPlus.x.
        const Vec3 extents = n.x + n.y + n.z < 0 ? centerOffsetPlus : centerOffsetMinus;
        _offset = n * extents;
    }

    const Vec3 p = BuildElementsController::worldPosMouse;
    const Vec3 s = roundPrecisionByAxis;
    Vec3 position;
    if (isFixedPos) {
        position = fixedPos;
        currentRot = Vec3(0);
    } else {
        // The half step along the normal pushes the height towards the open side: with a step of
        // 1, a hit at 2.1 becomes 3 on a floor and 2 on a ceiling. The offset is added after
        // rounding.
        position = {roundPrecision(p.x, s.x) + _offset.x, roundPrecision(p.y + n.y * s.y * 0.5f, s.y) + _offset.y,
            roundPrecision(p.z, s.z) + _offset.z};
    }

    const bool onSideFace = LengthSquared(n - Axis::right) < 1e-5f || LengthSquared(n + Axis::right) < 1e-5f
        || LengthSquared(n - Axis::forward) < 1e-5f || LengthSquared(n + Axis::forward) < 1e-5f;
    // Against the side of an element with the same name, the position worked out above is kept, so
    // the two can stand side by side.
    if (moveUp && (!onSideFace || hitName != Name())) {
        if (const Ref<Camera> camera = Camera::Main()) {
            const Vec3 eye = camera->Object().Position();
            const Vec3 direction = p - eye;
            const float distance = Length(direction);
            // A hit at the eye itself has no direction and would divide by zero.
            if (distance > 0) {
                const Vec3 step = direction * (0.1f / distance);
                // The search starts 1 unit in front of the eye and advances 0.1 at a time, up to
                // 1001 boxes or about 100 units. It stops at the first box that touches something.
                Vec3 q = eye + step * 10;
                const Vec3 half{centerOffsetMinus.x, centerOffsetMinus.y + 0.1f, centerOffsetMinus.z};
                for (int box = 0; box < 1001; ++box) {
                    if (!Physics::OverlapBox(q, half, {}, LayerMask::Of(defaultLayer), Triggers::Skip).empty())
                        break;
                    q = q + step;
                }
                // This replaces the position found above, including a fixed one and the offset
                // from the surface.
                position = {roundPrecision(q.x, s.x), roundPrecision(q.y, s.y), roundPrecision(q.z, s.z)};
            }
        }
    }
    Object().SetPosition(position);

    // Magnets pull from the rounded position, so they come after it is set.
    if (bindingsOnElement)
        bindingsOnElement->FindingNearBindings();
    SetActiveCrossCollider(true);
    SetColorsCanSetup();
    if (!turnedToWall)
        Object().SetLocalEuler(currentRot);
}

Routine BuildElement::GetCenterOffset()
{
    SetColliders(CollidersState::Build);
    // On a layer of its own, the element can be measured without rays striking its surroundings.
    Object().SetLayer(MeasureLayer);
    // The new layer and colliders get a physics step to take effect before the rays are cast.
    co_await PhysicsStep();

    const Vec3 position = Object().Position();
    float distances[6];
    const Vec3 directions[6] = {Axis::right, Axis::up, Axis::forward, -Axis::right, -Axis::up, -Axis::forward};
    // Each ray starts 30 units out and runs back towards the centre, so it meets the outer surface
    // on that side.
    for (int i = 0; i < 6; ++i)
        distances[i] = RayCastOffset({position + directions[i] * 30, -directions[i]});
    // Sideways the extent is cut by 0.01, and vertically it is lowered by 0.5 and rounded: 3.2
    // becomes 2.7 and then 3. A ray that misses returns 0.5, which gives 0.49 sideways and 0
    // vertically.
    centerOffsetPlus = {distances[0] - 0.01f, Nearest(distances[1] - 0.5f), distances[2] - 0.01f};
    centerOffsetMinus = {distances[3] - 0.01f, Nearest(distances[4] - 0.5f), distances[5] - 0.01f};

    Object().SetLayer(defaultLayer);
    // The state may have changed during the wait, so the colliders follow the current one: off
    // while dragged, on when set down.
    if (state == State::Translate || state == State::TranslateOnObjectGreen)
        SetColliders(CollidersState::Off);
    else if (state == State::Setuped)
        SetColliders(CollidersState::Build);
}

float BuildElement::RayCastOffset(Ray ray)
{
    const Vec3 position = Object().Position();
    // Other elements may be on the measuring layer at the same moment, so the hits are searched
    // for this one.
    for (const RayHit& hit : Physics::CastRayAll(ray, 30, LayerMask::Of(MeasureLayer))) {
        if (hit.object && hit.object.Pointer() == &Object())
            return Distance(hit.point, position);
    }
    return 0.5f;
}

// The object's own colliders serve building and those of its descendants serve play, so at most
// one set is on and Off disables both. The probe is left out because SetActiveCrossCollider
// switches it as a whole.
void BuildElement::SetColliders(CollidersState colliders)
{
    for (const Ref<Collider>& collider : Object().GetAll<Collider>())
        collider->SetEnabled(colliders == CollidersState::Build);
    ForEachDescendant(Object(), [colliders](SceneObject& child) {
        if (child.Name() == "CrossCollider")
            return false;
        for (const Ref<Collider>& collider : child.GetAll<Collider>())
            collider->SetEnabled(colliders == CollidersState::Game);
        return true;
    });
}

void BuildElement::SetCollidersOtherBlocks(CollidersState colliders)
{
    const Ref<BuildElementsController> controller = BuildElementsController::instance;
    if (!controller || !controller->parentElements)
        return;
    for (const Ref<SceneObject>& child : controller->parentElements->Children()) {
        if (child.Pointer() == &Object())
            continue;
        if (const Ref<BuildElement> element = child->Get<BuildElement>())
            element->SetColliders(colliders);
    }
}

void BuildElement::SetActiveCrossCollider(bool active)
{
    if (_crossCollider)
        _crossCollider->SetActive(active);
}

void BuildElement::GetMaterials(SceneObject& root)
{
    // The object's address is the key, and tinting and restoring touch only recorded objects. A
    // renderer added later keeps its material.
    if (const Ref<Renderer> renderer = root.Get<Renderer>())
        _startMaterials[&root] = renderer->material;
    for (const Ref<SceneObject>& child : root.Children())
        GetMaterials(*child);
}

void BuildElement::SetColorMaterial(SceneObject& root, Color color, std::string_view colorName)
{
    if (!sourceLightMaterial)
        sourceLightMaterial = Material::Load(LIGHT_MATERIAL_PATH);
    if (const auto recorded = _startMaterials.find(&root); recorded != _startMaterials.end()) {
        if (const Ref<Renderer> renderer = root.Get<Renderer>()) {
            // Each renderer gets its own copy, so a tint does not spread to the source material or
            // to other elements.
            std::shared_ptr<Material> tinted = sourceLightMaterial->Copy();
            if (colorName.empty())
                tinted->color = color;
            else
                tinted->SetColor(colorName, color);
            // The original texture is kept, so the element stays recognisable under the tint.
            if (recorded->second && recorded->second->texture)
                tinted->texture = recorded->second->texture;
            renderer->material = std::move(tinted);
        }
    }
    for (const Ref<SceneObject>& child : root.Children())
        SetColorMaterial(*child, color, colorName);
}

void BuildElement::SetStartMaterial(SceneObject& root)
{
    if (const auto recorded = _startMaterials.find(&root); recorded != _startMaterials.end()) {
        if (const Ref<Renderer> renderer = root.Get<Renderer>())
            renderer->material = recorded->second;
    }
    for (const Ref<SceneObject>& child : root.Children())
        SetStartMaterial(*child);
}

void BuildElement::SetColorsCanSetup()
{
    if (isCanSetup) {
        if (_currentMat != TypeMaterial::SucceessMat) {
            SetColorMaterial(Object(), _successColor);
            _currentMat = TypeMaterial::SucceessMat;
            _timer = 0;
        }
        return;
    }
    if (_currentMat != TypeMaterial::FailMat) {
        SetColorMaterial(Object(), _failColor);
        _currentMat = TypeMaterial::FailMat;
    }
    // The counter runs on past 3, so an element with a fixed place shows the message once, on the
    // third refused frame. Turning green again resets it.
    if (isFixedPos && ++_timer == 3)
        PropManager::SendGlobalMessage(Texts::Get("0728"), 2);
}

bool BuildElement::isButtonDown()
{
    if (!BuildElementsController::canTranslate)
        return false;
    const Ref<BuilderInterfaceController> ui = BuilderInterfaceController::instance;
    // With the terrain menu open, touches do not pick up elements unless the player is walking.
    if (ui && ui->currentMenu == BuilderInterfaceController::BuilderMenu::Terrain && !GlobalVariables::isWalking)
        return false;
    if (BuilderInterfaceController::popupIsActive)
        return false;
    for (const Touch& touch : WorldTouches()) {
        // Only the first touch that began in this frame is tried.
        if (touch.phase == TouchPhase::Began)
            return CheckRaycastOnThisObject(touch.position);
    }
    return false;
}

bool BuildElement::isButtonUp() const
{
    // Any lifted finger counts, even one over the interface, unlike in isButtonDown.
    return std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.IsOver(); });
}

bool BuildElement::CheckRaycastOnThisObject(Vec2 screenPoint) const
{
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return false;
    const auto hit = Physics::CastRay(camera->ScreenRay(screenPoint), 1000, LayerMask::Of(defaultLayer));
    // The nearest hit decides, so an element hidden behind another cannot be picked.
    return hit && hit->object && hit->object.Pointer() == &Object();
}

bool BuildElement::PointerMovedFromStart(float pixels) const
{
    return Distance(BuildElementsController::GetInput(0), _startMousePos) > pixels;
}

void BuildElement::OnUpdate() { StepStateMachine(); }

void BuildElement::StepStateMachine()
{
    const Ref<BuildElementsController> controller = BuildElementsController::instance;
    const bool editOpen = controller && controller->isRotateMode;
    switch (state) {
    case State::Translate:
    case State::TranslateOnObjectGreen:
        // Runs before the release check, because it decides whether the element is over the
        // background or over something it can stand on.
        SetPos();
        if (!isButtonUp())
            return;
        if (state == State::Translate)
            return TakeOffBlock();
        // A blocked place, or a control that is still open, leads to edit mode instead of setting
        // the element down.
        if (!editOpen && isCanSetup)
            return SetupBlock();
        return RotateBlock();
    case State::Setuped:
        if (!editOpen && isButtonDown()) {
            _startMousePos = BuildElementsController::GetInput(0);
            state = State::WaitSelect;
        }
        return;
    case State::WaitSelect:
        // A release within 20 pixels is a tap and opens edit mode. A longer move is no selection,
        // and the element stays set down.
        if (isButtonUp())
            return RotateBlock();
        if (PointerMovedFromStart(moveFromStartPixels))
            state = State::Setuped;
        return;
    case State::Edit:
        if (isButtonDown()) {
            _startMousePos = BuildElementsController::GetInput(0);
            // The camera must not pan with the finger that may drag the element. isButtonDown has
            // just found a touch, so front() has one to return.
            if (TouchCamera::instance)
                TouchCamera::instance->BlockPan(PropManager::IsMobilePlatform() ? Input::Touches().front().id : 0);
            state = State::WaitTranslate;
        }
        return;
    case State::WaitTranslate:
        if (isButtonUp())
            return RotateBlock();
        if (PointerMovedFromStart(pickUpAgainPixels)) {
            // The element's own colliders go off while it is dragged; otherwise the pointer's ray
            // and the overlap tests could hit it.
            SetColliders(CollidersState::Off);
            BuildElementsController::changed = true;
            state = State::Translate;
        }
        return;
    // RotateElement does the turning; here only the tint follows the probe's verdict.
    case State::Rotating: SetColorsCanSetup(); return;
    }
}

void BuildElement::TestMapStarted() { SetColliders(CollidersState::Game); }

void BuildElement::TestMapStopped() { SetColliders(CollidersState::Build); }

void BuildElement::OnDestroy()
{
    // The events outlive the element and must not call it once it is destroyed.
    BuilderController::onTestMapStart.Unsubscribe(this);
    BuilderController::onTestMapStop.Unsubscribe(this);
}

void BuildElement::AddPanBlockScript()
{
    Object().GetOrAdd<PanBlock>();
    // A probe that is already there is kept, so the action can be run again without adding a
    // second one.
    if (Object().FindChild("CrossCollider"))
        return;
    const Ref<SceneObject> probe = SceneObject::Create("CrossCollider", &Object());
    probe->SetLayer(probeLayer);
    probe->Add<CrossCollider>();
    const Ref<BoxCollider> box = probe->Add<BoxCollider>();
    // As a trigger the box reports overlaps without pushing anything, and the kinematic body is
    // not moved by forces.
    box->SetTrigger(true);
    probe->Add<Body>()->SetKinematic(true);
}

// The controller.

void BuildElementsController::Describe(Fields& fields)
{
    fields.Add("rotateControl", rotateControl);
    fields.Add("parentElements", parentElements);
    fields.Add("parentTerrains", parentTerrains);
    fields.Add("parentPoints", parentPoints);
    fields.Add("layers", layers);
}

void BuildElementsController::OnCreate()
{
    instance = this;
    // These fields are static and would otherwise carry the last hit of an earlier controller into
    // this one. SetPos takes the zero values to mean that nothing has been hit yet.
    raycastObject = {};
    worldPosMouse = normalVector = Vec3(0);
    canTranslate = true;
    isRotateMode = false;
}

Vec2 BuildElementsController::GetInput(int index)
{
    if (!PropManager::IsMobilePlatform())
        return Input::MousePosition();
    const std::vector<Touch>& touches = Input::Touches();
    // With too few touches the result is (0, 0), not an error.
    return index < static_cast<int>(touches.size()) ? touches[index].position : Vec2(0);
}

void BuildElementsController::OnUpdate()
{
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    const auto hit = Physics::CastRay(camera->ScreenRay(GetInput(0)), 500, layers);
    // When the ray misses, the last hit stays, so a dragged element keeps its last place.
    if (!hit)
        return;
    worldPosMouse = hit->point;
    raycastObject = hit->object;
    normalVector = hit->normal;
}

void BuildElementsController::SetRotateElement(bool on, Ref<BuildElement> element)
{
    isRotateMode = on;
    const Ref<ControlElement> control = rotateControl ? rotateControl->Get<ControlElement>() : Ref<ControlElement>();
    if (on) {
        if (rotateControl) {
            if (const Ref<FollowTarget> follow = rotateControl->Get<FollowTarget>())
                follow->Follow(&element->Object());
            rotateControl->SetActive(true);
        }
        // The control is active by now. If it still held another element, that one is set down or
        // removed here.
        if (control)
            control->ChangeElement(element);
    } else if (control) {
        // Closes whichever element the control holds and clears `isRotateMode` again through
        // SetOff; `element` is not used on this path.
        control->CloseList();
    }
}

void BuildElementsController::CancelSelect()
{
    if (!parentElements)
        return;
    for (const Ref<SceneObject>& child : parentElements->Children()) {
        const Ref<BuildElement> element = child->Get<BuildElement>();
        // Elements already set down are left alone; one being dragged or edited stays only if its
        // place is free.
        if (element && element->state != BuildElement::State::Setuped)
            element->CancelSelect();
    }
}
