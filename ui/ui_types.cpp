/*
 * Binds the UI layer's C++ types to names in the engine's type registry, together with the member
 * pointers through which data reaches their fields by name. RegisterUITypes is the way in: a
 * static guard makes it run RegisterAll once, which registers one batch of types itself and hands
 * the rest to four helpers. The constant kRegistered makes that call while static objects are
 * being initialized, so an explicit call made later finds the work done. The name strings are a
 * contract with the data that uses them, separate from the C++ names beside them.
 */
#include "ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "scene/scene_types.h"
#include "ui/animation_event_listener.h"
#include "ui/art_font.h"
#include "ui/c_styled_text.h"
#include "ui/c_styled_text_ui.h"
#include "ui/c_text.h"
#include "ui/c_text_animation.h"
#include "ui/canvas_sorting_sync.h"
#include "ui/cicrle_mask.h"
#include "ui/emoji_text.h"
#include "ui/empty4_raycast.h"
#include "ui/expand_circular_scroll_view.h"
#include "ui/expand_tips_circular_scroll_view.h"
#include "ui/export_group.h"
#include "ui/flip_page_circular_scroll_view.h"
#include "ui/font_obj_pool_manager.h"
#include "ui/guide_hollow.h"
#include "ui/hud_art_config.h"
#include "ui/mirror_image.h"
#include "ui/mul_selectable_button.h"
#include "ui/mul_selectable_button_item.h"
#include "ui/non_rectangular_button_image.h"
#include "ui/number_scroll.h"
#include "ui/pointer_checker.h"
#include "ui/scroll_child_button.h"
#include "ui/scroll_child_view.h"
#include "ui/text_style_presets.h"
#include "ui/toggle_ex.h"
#include "ui/toggle_group_helper.h"
#include "ui/toggle_helper.h"
#include "ui/tween_alpha.h"
#include "ui/tween_color.h"
#include "ui/tween_fov.h"
#include "ui/tween_height.h"
#include "ui/tween_ortho_size.h"
#include "ui/tween_position.h"
#include "ui/tween_rotation.h"
#include "ui/tween_scale.h"
#include "ui/tween_transform.h"
#include "ui/tween_volume.h"
#include "ui/tween_width.h"
#include "ui/ui_circular_scroll_view.h"
#include "ui/ui_effect.h"
#include "ui/ui_line_chart.h"
#include "ui/ui_link.h"

namespace orvane {

namespace {

// A field is given twice, as a string and as a member pointer. The compiler checks only the
// pointer: renaming a member in C++ breaks the build until the pointer follows, while the string
// must stay as it is for data that already uses it.
void RegisterSmallBehaviourTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The second template argument names the base class. An entry without fields still matters,
    // because it is what lets data name the type.
    registry.Register<ToggleEx, engine::Toggle>("ToggleEx");
    registry.Register<ScrollChildView>("ScrollChildView")
        .Field("Parent", &ScrollChildView::Parent)
        .Field("Child", &ScrollChildView::Child);
    registry.Register<ScrollChildButton, engine::Button>("ScrollChildButton")
        .Field("upperscroll", &ScrollChildButton::upperscroll)
        .Field("childscroll", &ScrollChildButton::childscroll)
        .Field("isClick", &ScrollChildButton::isClick)
        .Field("isvertical", &ScrollChildButton::isvertical)
        .Field("ishorizontal", &ScrollChildButton::ishorizontal);
    registry.Register<MulSelectableButton, engine::Button>("MulSelectableButton");
    registry.Register<MulSelectableButtonItem, engine::Selectable>("MulSelectableButtonItem");
    registry.Register<NonRectangularButtonImage, engine::Image>("NonRectangularButtonImage");
    registry.Register<CicrleMask>("CicrleMask").Field("Radius", &CicrleMask::Radius);
    registry.Register<PointerChecker>("PointerChecker").Field("checkRect", &PointerChecker::checkRect);
    registry.Register<CanvasSortingSync>("CanvasSortingSync")
        .Field("canvas", &CanvasSortingSync::canvas)
        .Field("otherSortOrdinglist", &CanvasSortingSync::otherSortOrdinglist)
        .Field("offsetOrdring", &CanvasSortingSync::offsetOrdring);
    registry.Register<CTextAnimation>("CTextAnimation")
        .Field("Value", &CTextAnimation::Value)
        .Field("Delay", &CTextAnimation::Delay)
        .Field("Duration", &CTextAnimation::Duration)
        .Field("Text", &CTextAnimation::Text);
    registry.Register<CText, engine::Text>("CText")
        .Field("FontPath", &CText::FontPath)
        .Field("FontName", &CText::FontName)
        .Field("Language", &CText::Language)
        .Field("colorIdx", &CText::colorIdx)
        .Field("outlineEff", &CText::outlineEff)
        .Field("shadowEff", &CText::shadowEff)
        .Field("TextType", &CText::TextType);
    // The last field here is called TypeName, whereas CText and CStyledText call theirs TextType.
    // The first four names are common to all three, so data written for one text type matches
    // another only in part.
    registry.Register<CStyledTextUI, engine::StyledTextUI>("CStyledTextUI")
        .Field("FontPath", &CStyledTextUI::FontPath)
        .Field("FontName", &CStyledTextUI::FontName)
        .Field("Language", &CStyledTextUI::Language)
        .Field("colorIdx", &CStyledTextUI::colorIdx)
        .Field("MaterialPresetName", &CStyledTextUI::MaterialPresetName)
        .Field("TypeName", &CStyledTextUI::TypeName);
    registry.Register<CStyledText, engine::StyledText>("CStyledText")
        .Field("FontPath", &CStyledText::FontPath)
        .Field("FontName", &CStyledText::FontName)
        .Field("Language", &CStyledText::Language)
        .Field("colorIdx", &CStyledText::colorIdx)
        .Field("MaterialPresetName", &CStyledText::MaterialPresetName)
        .Field("TextType", &CStyledText::TextType);
}

void RegisterChartsAndNumbers() {
    // C++ leaves the order of static initialization between source files unspecified, so the
    // direct call is what puts the scene types in place before HudArtConfig below, whichever file
    // is initialized first.
    RegisterSceneTypes();  // the floating numbers' settings name the scene's curve and sheet records
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<CUILineChart>("CUILineChart")
        .Field("image", &CUILineChart::image)
        .Field("valueList", &CUILineChart::valueList)
        .Field("valueInternal", &CUILineChart::valueInternal)
        .Field("amplitude", &CUILineChart::amplitude)
        .Field("density", &CUILineChart::density)
        .Field("lineWidth", &CUILineChart::lineWidth)
        .Field("heightPos", &CUILineChart::heightPos)
        .Field("lineColor", &CUILineChart::lineColor)
        .Field("fillColor0", &CUILineChart::fillColor0)
        .Field("fillColor1", &CUILineChart::fillColor1)
        .Field("fillAreaColor", &CUILineChart::fillAreaColor);
    // showEmptyZero is given as a getter and setter instead of a member pointer, so a value set by
    // name goes through setShowEmptyZero, as one set from code does. A plain field would bypass
    // the setter.
    registry.Register<NumberScroll>("NumberScroll")
        .Field("numImages", &NumberScroll::numImages)
        .Property("showEmptyZero", &NumberScroll::showEmptyZero, &NumberScroll::setShowEmptyZero)
        .Field("useUnscale", &NumberScroll::useUnscale)
        .Field("Left", &NumberScroll::Left);
    registry.Register<MirrorImage>("MirrorImage")
        .Field("_imageOverturn", &MirrorImage::_imageOverturn)
        .Field("_mirrorType", &MirrorImage::_mirrorType);
    registry.Register<CArtFont>("CArtFont");
    registry.Register<CFontObjPoolManager>("CFontObjPoolManager");
    registry.Register<HudArtConfig>("HudArtConfig")
        .Field("mesh", &HudArtConfig::mesh)
        .Field("meshInfo", &HudArtConfig::meshInfo)
        .Field("aniConfig", &HudArtConfig::aniConfig)
        .Field("material", &HudArtConfig::material);
}

void RegisterScrollViewTypes(engine::TypeRegistry& registry) {
    // The base scroll view is registered before the three views that name it as their base; keep
    // that order when adding another. The member pointers are formed in this function, so the
    // members have to be accessible from here, m_ prefix or not.
    registry.Register<UICircularScrollView>("UICircularScrollView")
        .Field("m_PointingFirstArrow", &UICircularScrollView::m_PointingFirstArrow)
        .Field("m_PointingEndArrow", &UICircularScrollView::m_PointingEndArrow)
        .Field("m_Direction", &UICircularScrollView::m_Direction)
        .Field("m_IsShowArrow", &UICircularScrollView::m_IsShowArrow)
        .Field("m_Row", &UICircularScrollView::m_Row)
        .Field("m_Spacing", &UICircularScrollView::m_Spacing)
        .Field("m_CellObject", &UICircularScrollView::m_CellObject);
    // The derived views list only the fields they add. Shared ones such as m_Row, m_Spacing and
    // m_CellObject stay with the UICircularScrollView entry and are not repeated.
    registry.Register<ExpandTipsCircularScrollView, UICircularScrollView>("ExpandTipsCircularScrollView")
        .Field("m_ExpandTips", &ExpandTipsCircularScrollView::m_ExpandTips)
        .Field("m_Arrow", &ExpandTipsCircularScrollView::m_Arrow)
        .Field("m_TipsSpacing", &ExpandTipsCircularScrollView::m_TipsSpacing);
    registry.Register<FlipPageCircularScrollView, UICircularScrollView>("FlipPageCircularScrollView")
        .Field("m_OnePageCount", &FlipPageCircularScrollView::m_OnePageCount)
        .Field("m_SlideSpeed", &FlipPageCircularScrollView::m_SlideSpeed)
        .Field("m_IsMaxRange", &FlipPageCircularScrollView::m_IsMaxRange)
        .Field("m_IsOpenNavIcon", &FlipPageCircularScrollView::m_IsOpenNavIcon)
        .Field("m_IconSize", &FlipPageCircularScrollView::m_IconSize)
        .Field("m_IconSpacing", &FlipPageCircularScrollView::m_IconSpacing)
        .Field("m_SelectIcon", &FlipPageCircularScrollView::m_SelectIcon)
        .Field("m_NormalIcon", &FlipPageCircularScrollView::m_NormalIcon)
        .Field("m_ObjNavigation", &FlipPageCircularScrollView::m_ObjNavigation);
    registry.Register<ExpandCircularScrollView, UICircularScrollView>("ExpandCircularScrollView")
        .Field("m_ExpandButton", &ExpandCircularScrollView::m_ExpandButton)
        .Field("m_BackgroundMargin", &ExpandCircularScrollView::m_BackgroundMargin)
        .Field("m_IsExpand", &ExpandCircularScrollView::m_IsExpand);
}

// A tweener between two values registers its `from` and `to`, declared by its value base.
template <class T>
engine::TypeBuilder<T> RegisterValueTweener(engine::TypeRegistry& registry, std::string name) {
    using V = decltype(T::from);
    // V is taken from the declaration of `from`, so callers name only the tweener. The base given
    // is UITweener, not ValueTweener<V>, which has no entry here; that is why `from` and `to` are
    // registered again for each concrete type.
    auto builder = registry.Register<T, UITweener>(std::move(name));
    // Because the value base declares both members, &T::from has the type V ValueTweener<V>::*,
    // which names the base and not T. The cast turns it into V T::*, matching the builder for T.
    // It also requires `to` to have the same type V as `from`.
    builder.Field("from", static_cast<V T::*>(&T::from)).Field("to", static_cast<V T::*>(&T::to));
    return builder;
}

void RegisterTweeners(engine::TypeRegistry& registry) {
    // UITweener is abstract, since OnUpdate is pure virtual, so this entry can never be the type
    // of an object; it holds the settings common to the concrete tweeners registered after it. Of
    // the public data members only onFinished is left out: listeners are added from code, while
    // eventReceiver and callWhenFinished are the finish notification that data can set by name.
    registry.Register<UITweener>("UITweener")
        .Field("method", &UITweener::method)
        .Field("style", &UITweener::style)
        .Field("animationCurve", &UITweener::animationCurve)
        .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
        .Field("delay", &UITweener::delay)
        .Field("duration", &UITweener::duration)
        .Field("steeperCurves", &UITweener::steeperCurves)
        .Field("tweenGroup", &UITweener::tweenGroup)
        .Field("eventReceiver", &UITweener::eventReceiver)
        .Field("callWhenFinished", &UITweener::callWhenFinished);
    RegisterValueTweener<TweenAlpha>(registry, "TweenAlpha");
    RegisterValueTweener<TweenColor>(registry, "TweenColor");
    RegisterValueTweener<TweenFOV>(registry, "TweenFOV");
    RegisterValueTweener<TweenOrthoSize>(registry, "TweenOrthoSize");
    RegisterValueTweener<TweenHeight>(registry, "TweenHeight");
    RegisterValueTweener<TweenWidth>(registry, "TweenWidth");
    RegisterValueTweener<TweenVolume>(registry, "TweenVolume");
    // The helper returns the builder so that a type can add its own settings: TweenPosition ends
    // up with `from`, `to` and then worldSpace. A tweener with nothing to add needs just the one
    // call.
    RegisterValueTweener<TweenPosition>(registry, "TweenPosition")
        .Field("worldSpace", &TweenPosition::worldSpace);
    RegisterValueTweener<TweenRotation>(registry, "TweenRotation")
        .Field("quaternionLerp", &TweenRotation::quaternionLerp);
    RegisterValueTweener<TweenScale>(registry, "TweenScale");
    // TweenTransform goes straight to Register and lists its `from` and `to` itself, without the
    // casts of the helper, so a change made in RegisterValueTweener does not reach it.
    registry.Register<TweenTransform, UITweener>("TweenTransform")
        .Field("from", &TweenTransform::from)
        .Field("to", &TweenTransform::to)
        .Field("parentWhenFinished", &TweenTransform::parentWhenFinished);
}

// Has no guard of its own, so it must be reached only through RegisterUITypes; a direct call would
// register every name again. A new UI type belongs here or in one of the helpers called at the
// end.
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
    registry.Register<EmojiText, engine::Text>("EmojiText");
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
    RegisterSmallBehaviourTypes();
    RegisterChartsAndNumbers();
    RegisterScrollViewTypes(registry);
    RegisterTweeners(registry);
}

// Templates and settings assets are read by type name, so the types must be known before the first one
// loads, not only once code makes one.
[[maybe_unused]] const bool kRegistered = (RegisterUITypes(), true);

}  // namespace

// The call from kRegistered normally comes first. In a static library, though, the linker may drop
// an object file that nothing refers to, and kRegistered with it; a call to this function from the
// program is the reference that keeps the file in.
void RegisterUITypes() {
    // RegisterAll returns void, so the comma expression supplies the `true` that the variable is
    // initialized with. The language runs this initializer once and makes other threads wait for
    // it; if it throws, the next call starts over. Nothing that RegisterAll calls,
    // RegisterSceneTypes included, may call back into RegisterUITypes, because re-entering a
    // static's initialization is undefined behaviour.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

}  // namespace orvane
