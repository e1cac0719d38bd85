/*
 * Keeps the stage's list of enabled cameras and converts points between world, viewport and
 * screen. OnEnable and OnDisable maintain the list that Main and All look through. World and
 * screen points are converted by way of the viewport, and HalfView hides the difference between
 * perspective and orthographic cameras from most of that work.
 */
#include "platform/render/camera.h"

#include "platform/render/drawing.h"
#include "platform/render/screen.h"
#include "platform/render/stage.h"
#include "platform/render/texture.h"

#include <algorithm>

Ref<Camera> Camera::Main()
{
    // The tag counts before the depth: a tagged camera of depth -5 ranks (2, -5) and beats a world
    // camera of depth 10 with (1, 10). The test of `clear` relies on Sky and Color coming first in
    // the enum.
    const auto rank = [](const Camera* camera) {
        const bool drawsWorld = !camera->interface && !camera->target && camera->clear <= Clear::Color;
        return std::pair(camera->Object().Tag() == "MainCamera" ? 2 : static_cast<int>(drawsWorld), camera->depth);
    };
    Camera* main = nullptr;
    for (Camera* camera : Stage::Current().cameras) {
        // Rank 0 is never chosen, so the result can be null. Of equals, the one enabled last wins.
        if (rank(camera).first > 0 && (!main || rank(camera) >= rank(main)))
            main = camera;
    }
    return main;
}

std::vector<Ref<Camera>> Camera::All()
{
    const std::vector<Camera*>& live = Stage::Current().cameras;
    std::vector<Ref<Camera>> all(live.begin(), live.end());
    // Sorts a copy; cameras of equal depth stay in the order in which they were enabled.
    std::stable_sort(all.begin(), all.end(), [](Ref<Camera> a, Ref<Camera> b) { return a->depth < b->depth; });
    return all;
}

void Camera::Describe(Fields& fields)
{
    fields.Add("depth", depth);
    fields.Add("layers", layers);
    fields.Add("clear", clear);
    fields.Add("background", background);
    fields.Add("fieldOfView", fieldOfView);
    fields.Add("nearClip", nearClip);
    fields.Add("farClip", farClip);
    fields.Add("orthographic", orthographic);
    fields.Add("orthographicSize", orthographicSize);
    fields.Add("interface", interface);
}

void Camera::OnEnable() { Stage::Current().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(Stage::Current().cameras, this); }

Vec2 Camera::PixelSize() const { return target ? Vec2(target->Width(), target->Height()) : Screen::Size(); }

float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

Vec2 Camera::HalfView(float distance) const
{
    // At 60 degrees and distance 10 this is tan(30°) * 10, about 5.8; an orthographic view is as
    // high at any distance.
    const float halfHeight = orthographic ? orthographicSize : std::tan(Radians(fieldOfView / 2)) * distance;
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToViewport(Vec3 point) const
{
    const Vec3 local = Object().Rotation().Inverse() * (point - Object().Position());
    const Vec2 half = HalfView(local.z);
    // A point level with a perspective camera has no view size to divide by and is put in the
    // centre. Otherwise -half..half becomes 0..1.
    return {half.y == 0 ? Vec2(0.5f) : Vec2(local) / half / 2 + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const
{
    const Vec3 local{(Vec2(point) * 2 - 1.f) * HalfView(point.z), point.z};
    return Object().Position() + Object().Rotation() * local;
}

Vec3 Camera::WorldToScreen(Vec3 point) const { return ViewportToScreen(WorldToViewport(point)); }

Vec3 Camera::ScreenToWorld(Vec3 point) const { return ViewportToWorld(ScreenToViewport(point)); }

// Dividing z by 1 keeps the distance as it is.
Vec3 Camera::ScreenToViewport(Vec3 point) const { return point / Vec3(PixelSize(), 1); }

Vec3 Camera::ViewportToScreen(Vec3 point) const { return point * Vec3(PixelSize(), 1); }

Ray Camera::ViewportRay(Vec2 point) const
{
    // The sideways offset for one unit ahead, which gives the ray's direction. Orthographic rays
    // are parallel and differ in their origin.
    const Vec2 slope = orthographic ? Vec2(0) : (point * 2 - 1.f) * HalfView(1);
    return {ViewportToWorld({point, nearClip}), Object().Rotation() * Normalized(Vec3(slope, 1))};
}

Ray Camera::ScreenRay(Vec2 point) const { return ViewportRay(point / PixelSize()); }

std::shared_ptr<Texture> Camera::TakePicture(int width, int height)
{
    auto picture = std::make_shared<Texture>(width, height);
    Drawing::DrawToPicture(*this, *picture);
    return picture;
}

void PostEffects::Describe(Fields& fields)
{
    fields.Add("bloom", bloom);
    fields.Add("bloomThreshold", bloomThreshold);
    fields.Add("bloomIntensity", bloomIntensity);
    fields.Add("depthOfField", depthOfField);
    fields.Add("focusDistance", focusDistance);
    fields.Add("focalLength", focalLength);
}
