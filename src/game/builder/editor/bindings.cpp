/*
 * Snaps dragged elements together by their magnets and runs the small control that turns or
 * removes the element being edited. BindingsOnElement adds its magnets to one shared list when
 * enabled, and FindingNearBindings searches that list for a match and moves the element there if
 * CheckAccess agrees. MagneteButton holds the process-wide switch that the search obeys.
 * ControlElement works on `currentElement`: ChangeElement sets it, RotateElement turns it over
 * several frames, and CloseList hands it back through QuitRotateBlock. `inRotate` keeps a second
 * turn and closing by a tap out while one is under way.
 */
#include "game/builder/editor/bindings.h"

#include "game/core/util/messages.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/storage/texts.h"
#include "platform/widgets/follow_target.h"
#include "platform/widgets/pointer.h"

namespace {

/// Halves go to the even neighbour.
float ToThreeDecimals(float value) { return static_cast<float>(Round(value, 3)); }

// A magnet counts as gone when it has no points or its first point is null.
bool IsGone(const Bindings& magnet) { return magnet.points.empty() || !magnet.points.front(); }

// The first point identifies a magnet, because the shared list holds separate entries that refer
// to the same scene objects as `myBindings`.
bool IsSame(const Bindings& a, const Bindings& b)
{
    return !a.points.empty() && !b.points.empty() && a.points.front() == b.points.front();
}

} // namespace

// Magnets.

void BindingsOnElement::Describe(Fields& fields)
{
    fields.Add("myBindings", myBindings);
    fields.Add("state", state);
    fields.Add("maxDistance", maxDistance);
}

void BindingsOnElement::OnEnable()
{
    // Being enabled again must not list the same magnets twice.
    if (std::exchange(registered, true))
        return;
    for (const Bindings& magnet : myBindings)
        BuildElementsController::listBindings.push_back(magnet);
}

void BindingsOnElement::FindingNearBindings()
{
    if (!MagneteButton::MagneteActive)
        return;
    float best = 999;
    const Bindings* bestOther = nullptr;
    const Bindings* bestOwn = nullptr;
    for (const Bindings& own : myBindings) {
        if (IsGone(own))
            continue;
        for (const Bindings& other : BuildElementsController::listBindings) {
            // Two magnets can match only with the same `index` and the same number of points,
            // since points are compared pair by pair.
            if (IsSame(other, own) || IsGone(other) || other.index != own.index
                || other.points.size() != own.points.size())
                continue;
            float first = 0, previous = 0;
            bool fits = true;
            for (std::size_t i = 0; i < own.points.size() && fits; ++i) {
                if (!other.points[i] || !own.points[i]) {
                    fits = false;
                    break;
                }
                const float distance =
                    ToThreeDecimals(Distance(other.points[i]->Position(), own.points[i]->Position()));
                // All pairs must be equally far apart, so that one shift can bring them together:
                // 0.4 and 0.4 fit, 0.4 and 0.5 do not. Rounding to three decimals keeps float
                // noise such as 0.40001 from spoiling a match.
                if (distance > maxDistance || (i > 0 && distance != previous))
                    fits = false;
                if (i == 0)
                    first = distance;
                previous = distance;
            }
            // The comparison is strict, so of two equally near magnets the first found wins.
            if (fits && best > first) {
                best = first;
                bestOther = &other;
                bestOwn = &own;
            }
        }
    }
    if (!bestOther)
        return;
    // The shift brings the first points together. The element is moved but not turned.
    const Vec3 offset = bestOther->points.front()->Position() - bestOwn->points.front()->Position();
    if (CheckAccess(offset))
        LinkToBinding(offset);
}

bool BindingsOnElement::CheckAccess(Vec3 offset) const
{
    if (state == State::BuildInGame)
        return true;
    const Vec3 plus = buildElement ? buildElement->centerOffsetPlus : Vec3(0);
    const Vec3 minus = buildElement ? buildElement->centerOffsetMinus : Vec3(0);
    const Vec3 center = Object().Position() + offset + Vec3(0, (plus.y - minus.y) * 0.5f, 0);
    // The box is 0.25 narrower on each side than the element, so a neighbour standing flush does
    // not block the place: 1.49 becomes 1.24. Thin elements keep at least 0.1.
    const Vec3 half{Clamp(minus.x - 0.25f, 0.1f, 999), minus.y, Clamp(minus.z - 0.25f, 0.1f, 999)};
    return Physics::OverlapBox(center, half, {}, LayerMask::Of(0), Triggers::Skip).empty();
}

void BindingsOnElement::LinkToBinding(Vec3 offset) { Object().SetPosition(Object().Position() + offset); }

// The magnet button.

void MagneteButton::Describe(Fields& fields)
{
    fields.Add("diactivate", diactivate);
    fields.Action("OnClick", &MagneteButton::OnClick);
}

// The switch is static, so a newly enabled button has to take its look from it.
void MagneteButton::OnEnable() { SetState(MagneteActive); }

void MagneteButton::OnClick()
{
    SetState(!MagneteActive);
    // SetState has already flipped the switch, so the text tells the new state.
    PropManager::SendGlobalMessage(Texts::Get(MagneteActive ? "0882" : "0881"), 1.5f);
}

void MagneteButton::SetState(bool on)
{
    MagneteActive = on;
    if (diactivate)
        diactivate->SetActive(!on);
}

// The edit widget.

void ControlElement::Describe(Fields& fields)
{
    fields.Action("RotateLeft", &ControlElement::RotateLeft);
    fields.Action("RotateRight", &ControlElement::RotateRight);
    fields.Action("DestroyElement", &ControlElement::DestroyElement);
}

void ControlElement::OnEnable()
{
    inRotate = false;
    instance = this;
    if (const Ref<FollowTarget> follow = Get<FollowTarget>())
        follow->gameCamera = Camera::Main();
}

void ControlElement::RotateLeft()
{
    if (!inRotate)
        Run(RotateElement(-90), "turn");
}

void ControlElement::RotateRight()
{
    if (!inRotate)
        Run(RotateElement(90), "turn");
}

Routine ControlElement::RotateElement(float angle)
{
    // `currentElement` can change during the waits below, so the turn holds on to the element it
    // began with.
    const Ref<BuildElement> element = currentElement;
    if (!element)
        co_return;
    BuildElementsController::changed = true;
    element->state = BuildElement::State::Rotating;
    // The element's own colliders go off and its probe goes on, so that the probe judges the new
    // angle against the surroundings and not against the element itself.
    element->SetColliders(BuildElement::CollidersState::Off);
    element->SetActiveCrossCollider(true);
    inRotate = true;
    const Vec3 start = element->Object().LocalEuler();
    const Vec3 finish = start + Vec3(0, angle, 0);
    // `t` grows by 7 a second, so a quarter turn takes about a seventh of a second.
    for (float t = 0; t < 1; t += 7 * Time::Delta()) {
        element->Object().SetLocalEuler(Lerp(start, finish, t));
        co_await NextFrame();
        // The element may have been destroyed during the wait.
        if (!element)
            co_return;
    }
    element->Object().SetLocalEuler(finish);
    // The probe writes `isCanSetup` on physics steps. These waits let it judge the final angle
    // before it is switched off below.
    for (int step = 0; step < 3; ++step)
        co_await PhysicsStep();
    if (!element)
        co_return;
    element->state = BuildElement::State::Edit;
    element->SetColliders(BuildElement::CollidersState::Build);
    element->SetActiveCrossCollider(false);
    // Stored only at the end, so that CloseList can return an interrupted turn to the angle before
    // it.
    element->currentRot = finish;
    inRotate = false;
}

void ControlElement::DestroyElement()
{
    inRotate = true;
    const Ref<BuildElement> element = currentElement;
    // CloseList may already remove an element that cannot stand. TakeOffBlock ignores a second
    // call, so its count drops once.
    CloseList();
    if (element)
        element->TakeOffBlock();
}

void ControlElement::CloseList()
{
    // A turn still running would go on writing the angle after it is restored below.
    StopRoutines("turn");
    if (const Ref<BuildElement> element = std::exchange(currentElement, {})) {
        element->Object().SetLocalEuler(element->currentRot);
        element->QuitRotateBlock();
    }
    SetOff();
}

void ControlElement::SetOff()
{
    if (BuildElementsController::instance)
        BuildElementsController::instance->isRotateMode = false;
    inRotate = false;
    Object().SetActive(false);
}

void ControlElement::ChangeElement(Ref<BuildElement> element)
{
    // The element edited before is set down or removed before another takes its place.
    if (currentElement && currentElement != element)
        currentElement->QuitRotateBlock();
    currentElement = element;
}

void ControlElement::OnUpdate()
{
    if (inRotate || !currentElement)
        return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    for (const Touch& touch : Input::Touches()) {
        // Only a lifted touch outside the interface counts as a tap on the world.
        if (!touch.IsOver() || Pointers::HitTest(touch.position))
            continue;
        const auto hit = Physics::CastRay(camera->ScreenRay(touch.position), 500);
        // A tap that hits nothing leaves the control open.
        if (!hit)
            return;
        if (hit->object && hit->object.Pointer() != &currentElement->Object()
            && currentElement->state != BuildElement::State::TranslateOnObjectGreen)
            return CloseList();
    }
}
