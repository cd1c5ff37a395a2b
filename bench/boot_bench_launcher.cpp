// Reports, the moment it is attached, how long after the parent started the shell process that was, then ends
// the run.
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace {

class Launcher : public engine::Component {
  protected:
    void OnCreate() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        const char* started = std::getenv("ORVANE_BENCH_STARTED_NS");
        std::printf("attached after %lld ns\n", started ? nowNs - std::atoll(started) : -1LL);
        std::fflush(stdout);
        engine::Application::Quit();
    }
};

}  // namespace

extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
    registry.Register<Launcher>("Launcher");
}
