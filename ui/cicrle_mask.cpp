/*
 * Sends the radius to the raw image's material when it has changed.
 */
#include "ui/cicrle_mask.h"

#include "engine/core/scene_object.h"
#include "engine/render/shader_property.h"
#include "engine/ui/raw_image.h"
#include "ui/ui_types.h"

namespace orvane {

CicrleMask::CicrleMask() {
    RegisterUITypes();
}

void CicrleMask::OnStart() {
    if (const auto* image = sceneObject().GetComponent<engine::RawImage>()) material_ = image->material();
}

void CicrleMask::OnFrame() {
    // Both values start at 0, so a radius left at 0 is not sent.
    if (Radius == radius_ || !material_) return;
    radius_ = Radius;
    static const int kRadius = engine::PropertyId("_Radius");
    material_->SetInt(kRadius, radius_);
}

}  // namespace orvane
