/*
 * Lights and atmospheres write themselves into the current stage, from which the views are later
 * made. Lights join its list while they are enabled; an atmosphere copies its settings over the
 * stage's environment once, when it is created, so later changes to `settings` do not reach the
 * stage by themselves.
 */
#include "platform/render/lighting.h"

#include "platform/render/stage.h"

void Light::Describe(Fields& fields)
{
    fields.Add("color", color);
    fields.Add("intensity", intensity);
    fields.Add("shadows", shadows);
    fields.Add("shadowStrength", shadowStrength);
    fields.Add("shadowDistance", shadowDistance);
    fields.Add("moon", moon);
}

void Light::OnEnable() { Stage::Current().lights.push_back(this); }

void Light::OnDisable() { std::erase(Stage::Current().lights, this); }

Environment& Environment::Current() { return Stage::Current().environment; }

void Atmosphere::Describe(Fields& fields)
{
    fields.Add("ambientColor", settings.ambientColor);
    fields.Add("ambientIntensity", settings.ambientIntensity);
    fields.Add("fog", settings.fog);
    fields.Add("fogMode", settings.fogMode);
    fields.Add("fogColor", settings.fogColor);
    fields.Add("fogStart", settings.fogStart);
    fields.Add("fogEnd", settings.fogEnd);
    fields.Add("fogDensity", settings.fogDensity);
    fields.Add("sky", settings.sky);
    fields.Add("stars", settings.stars);
}

void Atmosphere::OnCreate()
{
    Stage& stage = Stage::Current();
    stage.environment = settings;
    stage.atmosphere = this;
    // The default colour counts as none given, even if it was written out.
    if (settings.sky && settings.fogColor == SkyStyle().horizon)
        stage.environment.fogColor = settings.sky->sky.horizon;
}

void Atmosphere::OnDestroy()
{
    // If another atmosphere has taken over in the meantime, its environment must stay.
    if (Stage& stage = Stage::Current(); stage.atmosphere.Pointer() == this)
        stage.environment = {};
}
