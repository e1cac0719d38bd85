/*
 * Moves scenery and backgrounds: meteors, billboards, an object facing the camera, and scrolling
 * textures. Each component keeps its own progress and advances it in its frame update, while the
 * meteor thrower runs as a routine for as long as it is enabled. A meteor flies ahead until a ray
 * meets scenery, then leaves an explosion from the pool in its place. Most of the scrolling is
 * timed in seconds, but a meteor's speed is a distance for each frame.
 */
#include "game/ui/scenery/movers.h"

#include "game/combat/effects/blocks_container.h"
#include "game/core/global_variables.h"
#include "game/ui/widgets/animated.h"
#include "platform/base/random.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/widgets/sprite.h"

void MeteoriteRainController::Describe(Fields& fields)
{
    fields.Add("throwPoint", throwPoint);
    fields.Add("sourceMeteorite", sourceMeteorite);
    fields.Add("parentMeteorite", parentMeteorite);
}

Routine MeteoriteRainController::Throw()
{
    // The wait is in the loop's step, so the first meteor comes without one and each later one
    // after at most 1.5 seconds.
    for (;; co_await Seconds(Random::Range(0.f, 1.5f))) {
        const Vec3 aside(Random::Range(-50, 50), 0, Random::Range(-50, 50));
        // The copy is switched on explicitly, so the source can stay inactive as a template.
        Instantiate(sourceMeteorite, throwPoint->Position() + aside, throwPoint->Rotation(), parentMeteorite)
            ->SetActive(true);
    }
}

void Meteorite::Boom()
{
    // The pool may have nothing to give; the meteor is destroyed either way.
    if (const Ref<SceneObject> explosion = BlocksContainer::GetPoolObject(explosionName, explosionPath)) {
        explosion->SetPosition(Object().Position());
        explosion->SetParent({});
    }
    Object().Destroy();
}

void Meteorite::Describe(Fields& fields)
{
    fields.Add("speed", speed);
    fields.Add("explosionName", explosionName);
    fields.Add("explosionPath", explosionPath);
    fields.Add("rotator", rotator);
    fields.Add("rotationSpeed", rotationSpeed);
    fields.Action("Boom", &Meteorite::Boom);
}

void Meteorite::OnStart()
{
    const auto draw = [this] { return Random::Range(-rotationSpeed, rotationSpeed); };
    rotator->rotateMe = {draw(), draw(), draw()};
    rotator->Init();
}

void Meteorite::OnUpdate()
{
    // The ray is as long as this frame's step and is cast before the move, so scenery between the
    // old and the new place is not skipped. Boom waits until after the move because it puts the
    // explosion at the current position.
    const bool lands =
        Physics::CastRay({Object().Position(), Object().Forward()}, speed, Physics::SceneryLayers(), Triggers::Skip)
            .has_value();
    Object().Translate(Axis::forward * speed);
    if (lands)
        Boom();
}

void BillboardController::Describe(Fields& fields) { fields.Add("parentLods", parentLods); }

void BillboardController::OnStart()
{
    for (const Ref<SceneObject>& cluster : parentLods->Children()) {
        for (const Ref<SceneObject>& billboard : cluster->Children())
            billboards.push_back(billboard);
    }
}

void BillboardController::OnUpdate()
{
    constexpr std::size_t perFrame = 24;
    if (!GlobalVariables::currentPlayer)
        return;
    // The position in the list is kept between frames. With 60 billboards the frames turn 24, 24
    // and 12, and then the round starts again.
    for (const std::size_t end = std::min(next + perFrame, billboards.size()); next < end; ++next) {
        // In the billboard's own space the angle to the player is the turn still missing: x 0 and
        // z 1 give 0 degrees, x 1 and z 1 give 45.
        const Vec3 player = billboards[next]->ToLocal(GlobalVariables::currentPlayer->Position());
        billboards[next]->Rotate(Axis::up * Degrees(std::atan2(player.x, player.z)));
    }
    if (next == billboards.size())
        next = 0;
}

void LookAtCamera::OnLateUpdate()
{
    const Ref<Camera> camera = Camera::Main();
    // A missing camera gives a zero vector, so it leaves by the same test as a camera at the
    // object's own place, where there is no direction to look in.
    const Vec3 way = camera ? camera->Object().Position() - Object().Position() : Vec3(0);
    if (Length(way) <= 0.001f)
        return;
    const Vec3 angles = Quat::Look(way).ToEuler();
    Object().SetLocalEuler({angles.x, 180, angles.z});
}

void ScrolledTexture::Describe(Fields& fields) { fields.Add("scroll", scroll); }

void ScrolledTexture::OnUpdate()
{
    offset += scroll * Time::Delta();
    // Each axis starts over by itself. On a repeating texture offsets 1 and 0 look alike, so a
    // jump from 1.001 to 0 hardly shows.
    offset = {offset.x > 1 ? 0 : offset.x, offset.y > 1 ? 0 : offset.y};
    Get<Renderer>()->material->SetTextureOffset("_MainTex", offset);
}

void ScrollingBackground::Describe(Fields& fields) { fields.Add("speed", speed); }

void ScrollingBackground::OnUpdate()
{
    // At the default speed a cycle lasts about 100 seconds. The last step may pass 1; the clamp
    // then holds the full shift for that frame, and the next one starts from 0.
    progress = progress >= 1 ? 0 : progress + Time::Delta() * speed;
    Object().SetPosition(startPos + Vec3(1.2f, 1.2f, 0) * Clamp01(progress));
}

void ParallaxScroll::Move(bool move, bool resetPosition)
{
    isMove = move;
    // Stopping keeps the elapsed time, so a later start without a reset goes on from the same
    // place.
    if (move && resetPosition)
        elapsedTime = 0;
}

void ParallaxScroll::SetTexture(std::shared_ptr<Texture> texture)
{
    Get<TextureWidget>()->SetTexture(std::move(texture));
}

void ParallaxScroll::SetTexture(std::shared_ptr<Texture> texture, Color color)
{
    SetTexture(std::move(texture));
    Get<TextureWidget>()->SetColor(color);
}

void ParallaxScroll::Describe(Fields& fields)
{
    fields.Add("speed", speed);
    fields.Add("scrollType", scrollType);
    fields.Add("ignoreTimeScale", ignoreTimeScale);
    fields.Add("isMove", isMove);
}

void ParallaxScroll::OnUpdate()
{
    if (!isMove)
        return;
    elapsedTime += ignoreTimeScale ? Time::RealDelta() : Time::Delta();
    Rect view = Get<TextureWidget>()->UvRect();
    // The axis that does not scroll is set to 0 in each update, while the width and height read
    // from the widget are kept.
    view.x = scrollType == ScrollType::Horizontal ? elapsedTime * speed : 0;
    view.y = scrollType == ScrollType::Vertical ? elapsedTime * speed : 0;
    Get<TextureWidget>()->SetUvRect(view);
}
