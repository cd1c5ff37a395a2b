#include "ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "ui/animation_event_listener.h"
#include "ui/empty4_raycast.h"
#include "ui/export_group.h"
#include "ui/guide_hollow.h"
#include "ui/text_style_presets.h"
#include "ui/toggle_group_helper.h"
#include "ui/toggle_helper.h"
#include "ui/ui_effect.h"
#include "ui/ui_link.h"

namespace orvane {

namespace {

void RegisterAll() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<CUILink>("CUILink").Field("Childs", &CUILink::Childs);
    registry.Register<ToggleGroupHelper>("ToggleGroupHelper")
        .Field("toggleTemplate", &ToggleGroupHelper::toggleTemplate)
        .Field("toggles", &ToggleGroupHelper::toggles)
        .Field("max_Active", &ToggleGroupHelper::max_Active)
        .Field("min_Active", &ToggleGroupHelper::min_Active)
        .Field("passive", &ToggleGroupHelper::passive)
        .Field("m_inter", &ToggleGroupHelper::m_inter);
    registry.Register<ToggleHelper>("ToggleHelper")
        .Field("target", &ToggleHelper::target)
        .Field("actives", &ToggleHelper::actives)
        .Field("disactives", &ToggleHelper::disactives);
    registry.Register<ExportNode>("ExportNode")
        .Field("Name", &ExportNode::Name)
        .Field("type", &ExportNode::type)
        .Field("desc", &ExportNode::desc)
        .Field("path", &ExportNode::path);
    registry.Register<ExportGroup>("ExportGroup")
        .Field("inited", &ExportGroup::inited)
        .Field("children", &ExportGroup::children);
    registry.Register<Empty4Raycast, engine::Graphic>("Empty4Raycast");
    registry.Register<GuideHollow>("GuideHollow").Field("hollow", &GuideHollow::hollow);
    registry.Register<UIEffect>("UIEffect")
        .Field("Name", &UIEffect::Name)
        .Field("maskable", &UIEffect::maskable)
        .Field("delayTime", &UIEffect::delayTime)
        .Field("OffsetOrdring", &UIEffect::OffsetOrdring)
        .Field("EffLayer", &UIEffect::EffLayer);
    registry.Register<AnimationEventListener>("AnimationEventListener");
    registry.Register<TextTemplateType>("TextTemplateType")
        .Field("Name", &TextTemplateType::Name)
        .Field("FontName", &TextTemplateType::FontName)
        .Field("FontPath", &TextTemplateType::FontPath)
        .Field("MaterialPresetName", &TextTemplateType::MaterialPresetName)
        .Field("Color", &TextTemplateType::Color)
        .Field("Size", &TextTemplateType::Size)
        .Field("FontStyle", &TextTemplateType::FontStyle)
        .Field("colorGradientPreset", &TextTemplateType::colorGradientPreset);
    registry.Register<LanguageTextType>("LanguageTextType")
        .Field("LanguageName", &LanguageTextType::LanguageName)
        .Field("TextTemplateTypes", &LanguageTextType::TextTemplateTypes);
    registry.Register<StyledTextType>("StyledTextType").Field("TextTypes", &StyledTextType::TextTypes);
}

// Templates and settings assets are read by type name, so the types must be known before the first one
// loads, not only once code makes one.
[[maybe_unused]] const bool kRegistered = (RegisterUITypes(), true);

}  // namespace

void RegisterUITypes() {
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

}  // namespace orvane
