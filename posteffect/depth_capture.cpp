/*
 * Holds the process-wide choice of depth capture and creates captures from it; Support and Create
 * read the choice on each call, so SetProvider affects only captures created later.
 */
#include "posteffect/depth_capture.h"

#include "posteffect/depth_component.h"

namespace PostEffect {

namespace {

DepthCapture::Provider DefaultProvider() {
    return {[] { return DepthComponent::Support(); },
            [](engine::Camera& camera) -> std::unique_ptr<DepthCapture> {
                return std::make_unique<DepthComponent>(camera);
            }};
}

DepthCapture::Provider& Installed() {
    static DepthCapture::Provider provider = DefaultProvider();
    return provider;
}

}  // namespace

void DepthCapture::SetProvider(Provider provider) {
    // `create` alone decides: a provider with only a `support` function is also replaced by the
    // default.
    Installed() = provider.create ? std::move(provider) : DefaultProvider();
}

bool DepthCapture::Support() {
    const Provider& provider = Installed();
    return provider.support && provider.create && provider.support();
}

std::unique_ptr<DepthCapture> DepthCapture::Create(engine::Camera& camera) {
    const Provider& provider = Installed();
    return provider.create ? provider.create(camera) : nullptr;
}

}  // namespace PostEffect
