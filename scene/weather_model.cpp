/*
 * Runs the day and night cycle on one number, factor, with dir giving its direction. Init takes
 * both states from the owner; Tick then counts down a rest or shifts factor and calls Refresh,
 * which pushes blended values through the owner and detects arrivals. Light, ambient and bloom
 * follow factor, while grading and the change notice wait for an arrival.
 */
#include "scene/weather_model.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/shader.h"
#include "scene/weather.h"

namespace Orvane::Tools {

namespace {

using Model::WeatherData;

// Day 10, night 2 and factor 0.25 give 2.5 + 1.5 = 4.
float Blend(float day, float night, float factor) {
    return day * factor + night * (1.0f - factor);
}

engine::Vector3 Blend(engine::Vector3 day, engine::Vector3 night, float factor) {
    return {Blend(day.x, night.x, factor), Blend(day.y, night.y, factor), Blend(day.z, night.z, factor)};
}

engine::Color Blend(engine::Color day, engine::Color night, float factor) {
    return {Blend(day.r, night.r, factor), Blend(day.g, night.g, factor), Blend(day.b, night.b, factor),
            Blend(day.a, night.a, factor)};
}

void SetGlobalPoint(float value) {
    engine::Shader::SetGlobalFloat("_GlobalPoint", value);
}

}  // namespace

// Both indices are used unchecked: Weather::SetWeather calls this only when they are inside the
// asset's list.
void WeatherModel::Init(Weather& owner, bool init) {
    const auto& states = owner.weather->Weathers;
    start = states[static_cast<std::size_t>(owner.Day)];
    end = states[static_cast<std::size_t>(owner.Night)];
    if (!hasStates()) return;  // a hole in the authored list: nothing to cycle between
    if (init) {
        dir = 1;
        factor = 1.0f;
        rest = true;
        restTime = start->LifeTime;
        owner.ApplyLightDirection(start->LightDir);
        AmbientSkyColor = start->SkyColor;
        AmbientEquatorColor = start->EquatorColor;
        AmbientGroundColor = start->GroundColor;
        owner.ApplyAmbient(AmbientSkyColor, AmbientEquatorColor, AmbientGroundColor);
        owner.SendBloom(start->BloomThreshold, start->BloomAmount);
        owner.ApplyGrading(start->GradingTex);
        owner.WeatherChange(*start);
    } else {
        Refresh(owner);
    }
    // Read after Refresh, because an arrival there flips dir: a continued blend that just reached
    // night has dir -1 and shows end.
    const WeatherData& shown = dir == 1 ? *start : *end;
    isNight = shown.IsNight;
    SetGlobalPoint(shown.GlobalPoint);
}

void WeatherModel::Tick(Weather& owner) {
    if (!hasStates() || !owner.weather) return;
    const float delta = engine::Time::frameTime();
    if (rest) {
        restTime -= delta;
        // Time past zero is dropped; the blend begins on the next frame.
        if (restTime <= 0.0f) rest = false;
        return;
    }
    const float lerpTime = owner.weather->LerpTime;
    // A blend of no length (or a negative one) is a jump: dividing by it would give an infinity, or a NaN
    // on a paused frame, and the NaN would stick in every blended value from then on.
    const float step = lerpTime > 0.0f ? delta * static_cast<float>(dir) / lerpTime : static_cast<float>(dir);
    // With LerpTime 4 and a frame of 0.5 seconds, dir 1 takes factor from 1 to 0.875, and dir -1
    // from 0 to 0.125. The clamp makes the last step land exactly on an end.
    factor = std::clamp(factor - step, 0.0f, 1.0f);
    Refresh(owner);
}

void WeatherModel::Refresh(Weather& owner) {
    if (!hasStates()) return;
    owner.ApplyLightDirection(Blend(start->LightDir, end->LightDir, factor));
    AmbientSkyColor = Blend(start->SkyColor, end->SkyColor, factor);
    AmbientEquatorColor = Blend(start->EquatorColor, end->EquatorColor, factor);
    AmbientGroundColor = Blend(start->GroundColor, end->GroundColor, factor);
    owner.ApplyAmbient(AmbientSkyColor, AmbientEquatorColor, AmbientGroundColor);
    owner.SendBloom(Blend(start->BloomThreshold, end->BloomThreshold, factor),
                    Blend(start->BloomAmount, end->BloomAmount, factor));
    // The test of dir keeps a Refresh during a night rest, where factor is 0 but dir is already
    // -1, from arriving again and refilling restTime.
    if (factor <= 0.0f && dir == 1) {
        ArriveAtNight(owner);
    } else if (factor >= 1.0f && dir == -1) {
        ArriveAtDay(owner);
    }
}

void WeatherModel::ArriveAtNight(Weather& owner) {
    dir = -1;
    rest = true;
    factor = 0.0f;
    isNight = end->IsNight;
    owner.ApplyGrading(end->GradingTex);
    SetGlobalPoint(end->GlobalPoint);
    restTime = end->LifeTime;
    owner.WeatherChange(*end);
}

void WeatherModel::ArriveAtDay(Weather& owner) {
    dir = 1;
    rest = true;
    factor = 1.0f;
    isNight = start->IsNight;
    owner.ApplyGrading(start->GradingTex);
    restTime = start->LifeTime;
    SetGlobalPoint(start->GlobalPoint);
    owner.WeatherChange(*start);
}

}  // namespace Orvane::Tools
