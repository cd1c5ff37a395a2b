#include "sdk/sdk_for_quillo_listener.h"

#include "engine/core/type_registry.h"

namespace orvanesdk {
namespace {

// Templates place the listener by its class name.
const bool registered = [] {
    engine::TypeRegistry::Instance().Register<SDKForQuilloListener>("SDKForQuilloListener");
    return true;
}();

}  // namespace

void SDKForQuilloListener::OrvaneNativeBack(const std::string& result) {
    callBack.Deliver("SDKForQuilloListener callBack:", result);
}

}  // namespace orvanesdk
