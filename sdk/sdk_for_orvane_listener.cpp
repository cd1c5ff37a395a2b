#include "sdk/sdk_for_orvane_listener.h"

#include "engine/core/type_registry.h"

namespace orvanesdk {
namespace {

// Templates place the listener by its class name.
const bool registered = [] {
    engine::TypeRegistry::Instance().Register<SDKForOrvaneListener>("SDKForOrvaneListener");
    return true;
}();

}  // namespace

void SDKForOrvaneListener::OrvaneNativeBack(const std::string& result) {
    callBack.Deliver("SDKForOrvaneListener callBack:", result);
}

}  // namespace orvanesdk
