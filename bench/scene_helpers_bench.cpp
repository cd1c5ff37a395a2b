// The URL check against the standard library's backtracking matcher with the same pattern, on a typical
// link and on a long one; and what one weather blend step and one particle emitter cost per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <regex>
#include <string>

#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "scene/core_utility.h"
#include "scene/weather.h"

namespace {

// The same language as CoreUtility's check, written for std::regex (ECMAScript).
const char* const kStdPattern =
    "(http|https|ftp)://([a-zA-Z0-9.\\-]+(:[a-zA-Z0-9.&;%$\\-]+)?@)*"
    "((25[0-5]|2[0-4][0-9]|[01][0-9]{2}|[1-9][0-9]|[1-9])\\.(25[0-5]|2[0-4][0-9]|[01][0-9]{2}|[1-9][0-9]|[1-"
    "9]|0)"
    "\\.(25[0-5]|2[0-4][0-9]|[01][0-9]{2}|[1-9][0-9]|[1-9]|0)\\.(25[0-5]|2[0-4][0-9]|[01][0-9]{2}|[1-9][0-9]|"
    "[0-9])"
    "|localhost|([a-zA-Z0-9\\-]+\\.)+(com|edu|gov|int|mil|net|org|biz|arpa|info|name|pro|aero|coop|museum|"
    "[a-zA-Z]{2}))(:[0-9]+)*(/($|[a-zA-Z0-9.,?'\\\\+&;%$#=~_\\-]+))*";

const std::string kTypical = "https://cdn.example.com:8443/patch/v2/assets?id=42&lang=en";
// A long, almost valid link: a path of many short segments ending in a character no URL may carry, so
// both matchers must read it all before saying no.
std::string LongLink() {
    std::string url = "http://a-b.example.org";
    for (int i = 0; i < 60; ++i)
        url += "/seg" + std::to_string(i);
    return url + " ";
}

void UrlCheckRe2(benchmark::State& state, const std::string& url) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Orvane::Tools::CoreUtility::CheckIsUrl(url));
}

void UrlCheckStdRegex(benchmark::State& state, const std::string& url) {
    const std::regex pattern(kStdPattern);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::regex_match(url, pattern));
}

BENCHMARK_CAPTURE(UrlCheckRe2, typical, kTypical);
BENCHMARK_CAPTURE(UrlCheckStdRegex, typical, kTypical);
BENCHMARK_CAPTURE(UrlCheckRe2, long, LongLink());
BENCHMARK_CAPTURE(UrlCheckStdRegex, long, LongLink());

engine::LaunchSettings Settings() {
    engine::LaunchSettings settings;
    settings.fixedFrameRate = 60;
    return settings;
}

// One blending frame's work: light, three ambient colours, and (without an effect stack) nothing else.
void WeatherBlendStep(benchmark::State& state) {
    engine::Engine engine(Settings());
    auto day = std::make_shared<Orvane::Tools::Model::WeatherData>();
    auto night = std::make_shared<Orvane::Tools::Model::WeatherData>();
    night->IsNight = true;
    auto asset = std::make_shared<Orvane::Tools::Model::WeatherAsset>();
    asset->LerpTime = 1e9f;  // blends for the whole run
    asset->Weathers = {day, night};
    engine::SceneObject* object = engine::SceneObject::Create("Weather");
    object->SetActive(false);
    auto* weather = object->AddComponent<Orvane::Tools::Weather>();
    weather->weather = asset;
    weather->Light =
        engine::Handle<engine::Light>(engine::SceneObject::Create("Sun")->AddComponent<engine::Light>());
    object->SetActive(true);
    weather->Model()->rest = false;
    for (auto _ : state)
        weather->Model()->Tick(*weather);
}
BENCHMARK(WeatherBlendStep);

// An emitter at a steady 1000 live particles: one simulation step and the billboards for one camera.
void ParticleSystemFrame(benchmark::State& state) {
    engine::Engine engine(Settings());
    engine::SceneObject* camera = engine::SceneObject::Create("Camera");
    engine::SceneObject* object = engine::SceneObject::Create("Sparks");
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->emissionRate = 1000;
    particles->startLifetime = 1;
    particles->setMaxParticles(1000);
    particles->Play();
    for (int i = 0; i < 70; ++i)
        particles->Simulate(1.0f / 60);
    engine::Camera* view = camera->AddComponent<engine::Camera>();
    for (auto _ : state) {
        particles->Simulate(1.0f / 60);
        particles->OnWillDraw(*view);
    }
    state.counters["particles"] = particles->particleCount();
}
BENCHMARK(ParticleSystemFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTimeRatios(
        {{"UrlCheckRe2/typical", "UrlCheckStdRegex/typical"}, {"UrlCheckRe2/long", "UrlCheckStdRegex/long"}});
    benchmark::Shutdown();
    return 0;
}
