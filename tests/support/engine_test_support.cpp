#include "tests/support/engine_test_support.h"

#include "engine/core/type_registry.h"

namespace engine::testing {

std::vector<std::string>* Recorder::journal = nullptr;

LaunchSettings FixedStepSettings(int rate) {
    LaunchSettings settings;
    settings.fixedFrameRate = rate;
    return settings;
}

void Recorder::Record(const char* callback, const std::function<void(Recorder&)>& hook) {
    if (journal) journal->push_back(name() + "." + callback);
    if (hook) hook(*this);
}

void RegisterTestTypes() {
    TypeRegistry::Instance()
        .Register<Recorder>("Recorder")
        .Field("counter", &Recorder::counter)
        .Field("target", &Recorder::target);
}

}  // namespace engine::testing
