// A game module: one component class and the entry point that registers it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace {

class Greeter : public engine::Component {
  public:
    std::string greeting = "hello";
    int frames = 0;

  protected:
    void OnStart() override { greeting += " started"; }
    void OnFrame() override { ++frames; }
};

}  // namespace

extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
    registry.Register<Greeter>("Greeter")
        .Field("greeting", &Greeter::greeting)
        .Field("frames", &Greeter::frames);
}
