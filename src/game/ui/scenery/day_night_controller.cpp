/*
 * Runs the cycle of day and night from the angles of two lights, and applies fixed skies and a
 * dome's size. Each update passes its time to ChangeByTime, which sets both intensities, switches
 * between day and night when the active light has faded, colours the environment and only then
 * turns the sky. Catching up with a peer takes the same path in steps of one second. The
 * controller and SkyMaterialLink both write to the current environment, so the later write wins.
 */
#include "game/ui/scenery/day_night_controller.h"

#include "game/ui/widgets/activators.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

using GameObjectExtensions::SetAllActive;

namespace {

/// 1 when the light shines straight down, -1 straight up.
float Height(const Light& light) { return -light.Object().Forward().y; }

} // namespace

// Keeps the flag, both lights and both object lists in step. Setting isDay directly would leave
// the others behind.
void DayNightController::SetDay(bool state)
{
    isDay = state;
    Sun().SetEnabled(state);
    nightLight->SetEnabled(!state);
    SetAllActive(dayGameObjects, state);
    SetAllActive(nightGameObjects, !state);
}

void DayNightController::ChangeByTime(float timeToChange)
{
    // With the default limits, a sun height of 0.4 lies halfway between -0.2 and 1 and gives an
    // intensity of 1.5; at -0.2 it is 0 and night begins. The isDay test keeps the object lists
    // from being switched again on every update.
    Sun().intensity = Lerp(minIntensity, maxIntensity, InverseLerp(minPoint, 1, Height(Sun())));
    if (Sun().intensity <= 0 && isDay)
        SetDay(false);
    nightLight->intensity = Lerp(minNightIntensity, maxNightIntensity, InverseLerp(minPoint, 1, Height(*nightLight)));
    // This test sees the result of the one above, so the night light has to be up by the time the
    // sun has faded; with both at 0, one call would switch to night and straight back.
    if (nightLight->intensity <= 0 && !isDay)
        SetDay(true);

    const float day = InverseLerp(minAmbientPoint, 1, Height(Sun()));
    ColorTheAir(day);
    Turn((day > 0 ? dayRotateSpeed : nightRotateSpeed) * (timeToChange * skySpeed));
}

void DayNightController::SynchronizationDayTime(float addTime)
{
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(addTime > 0))
        return;
    // A part of a second counts as a whole one: 2.3 runs three steps. Small steps matter because
    // the turning speed and the switch depend on the sun's height at that moment, which one large
    // jump would skip over.
    for (int steps = CeilToInt(std::min(addTime, 86400.f)); steps > 0; --steps) {
        timer += 1;
        ChangeByTime(1);
    }
}

void DayNightController::Describe(Fields& fields)
{
    fields.Add("lightRotate", lightRotate);
    fields.Add("dayGameObjects", dayGameObjects);
    fields.Add("nightGameObjects", nightGameObjects);
    fields.Add("nightDayColor", nightDayColor);
    fields.Add("maxIntensity", maxIntensity);
    fields.Add("minIntensity", minIntensity);
    fields.Add("minPoint", minPoint);
    fields.Add("maxAmbient", maxAmbient);
    fields.Add("minAmbient", minAmbient);
    fields.Add("minAmbientPoint", minAmbientPoint);
    fields.Add("nightDayFogColor", nightDayFogColor);
    fields.Add("fogDensityCurve", fogDensityCurve);
    fields.Add("fogScale", fogScale);
    fields.Add("startsMaterial", startsMaterial);
    fields.Add("nightStarsColor", nightStarsColor);
    fields.Add("dayAtmosphereThickness", dayAtmosphereThickness);
    fields.Add("nightAtmosphereThickness", nightAtmosphereThickness);
    fields.Add("dayRotateSpeed", dayRotateSpeed);
    fields.Add("nightRotateSpeed", nightRotateSpeed);
    fields.Add("maxNightIntensity", maxNightIntensity);
    fields.Add("minNightIntensity", minNightIntensity);
    fields.Add("nightLight", nightLight);
    fields.Add("timeBetweenRotate", timeBetweenRotate);
    fields.Add("skySpeed", skySpeed);
}

void DayNightController::OnCreate()
{
    instance = this;
    SetDay(true);
}

void DayNightController::OnUpdate()
{
    timer += Time::Delta();
    ChangeByTime(Time::Delta());
}

Light& DayNightController::Sun() const { return *lightRotate->Get<Light>(); }

void DayNightController::ColorTheAir(float day)
{
    Environment& air = Environment::Current();
    air.ambientIntensity = Lerp(minAmbient, maxAmbient, day);
    air.ambientColor = Sun().color = nightDayColor.At(day);
    if (startsMaterial)
        startsMaterial->color = nightStarsColor.At(day);
    air.fogColor = nightDayFogColor.At(day);
    air.fogDensity = fogDensityCurve.At(day) * fogScale;
    air.sky->SetFloat("_AtmosphereThickness", Lerp(nightAtmosphereThickness, dayAtmosphereThickness, day));
}

void DayNightController::Turn(Vec3 degrees)
{
    Object().Rotate(degrees);
    rotate += degrees;
    // The timer has to pass the interval, not just reach it. With timeBetweenRotate at 5 and steps
    // of one second from 0, the sun first moves on the sixth step, by the degrees of all six.
    if (timer <= timeBetweenRotate)
        return;
    lightRotate->Rotate(std::exchange(rotate, Vec3(0)));
    timer = 0;
}

void SkyResize::Describe(Fields& fields)
{
    fields.Add("standartRadius", standartRadius);
    fields.Add("offset", offset);
}

void SkyResize::OnUpdate()
{
    // Read on every update, so a changed far distance is followed. With a far distance of 990, a
    // radius of 100 and an offset of 10, the scale is 9. Without a main camera the last scale
    // stays.
    if (const Ref<Camera> camera = Camera::Main())
        Object().SetLocalScale(Vec3(camera->farClip / (standartRadius + offset)));
}

// While a DayNightController is updating, its next update replaces the ambient and fog colours set
// here; the sky material, the fog switch and the fog distances remain.
void SkyMaterialLink::Apply()
{
    Environment& air = Environment::Current();
    air.sky = skyMaterial;
    air.ambientColor = ambientColor;
    air.fog = fogActive;
    air.fogColor = fogColor;
    air.fogStart = fogStart;
    air.fogEnd = fogEnd;
}

void SkyMaterialLink::Describe(Fields& fields)
{
    fields.Add("skyMaterial", skyMaterial);
    fields.Add("fogActive", fogActive);
    fields.Add("fogColor", fogColor);
    fields.Add("fogStart", fogStart);
    fields.Add("fogEnd", fogEnd);
    fields.Add("ambientColor", ambientColor);
    fields.Action("Apply", &SkyMaterialLink::Apply);
}
