#include "posteffect/depth_capture.h"

namespace PostEffect {

namespace {

DepthCapture::Provider& Installed() {
    static DepthCapture::Provider provider;
    return provider;
}

}  // namespace

void DepthCapture::SetProvider(Provider provider) {
    Installed() = std::move(provider);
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
