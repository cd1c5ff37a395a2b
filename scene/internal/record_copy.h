#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/object_remap.h"
#include "engine/core/type_registry.h"

namespace Orvane::Tools::Model::detail {

// Records that a copied component must not share with its original: they hold references to objects of
// the copied hierarchy (renderers, bones), or nested records that releasing the original would empty.
template <class T>
struct IsDeepCopiedRecord : std::false_type {};

// Copies a registered record whole, then copies each registered field again so that references into the
// copied hierarchy follow the copy and nested records are copies of their own.
template <class T>
void CopyRecord(const T& source, T& target, const engine::ObjectRemap& remap) {
    target = source;
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find<T>();
    if (!info) return;
    for (const engine::TypeInfo::Base& base : info->bases) {
        const engine::TypeInfo* view =
            base.type == info->type ? info : engine::TypeRegistry::Instance().Find(base.type);
        if (!view || view->selfOfObject) continue;
        const void* from = base.upcast(const_cast<T*>(&source));
        void* to = base.upcast(&target);
        for (const engine::FieldInfo& field : view->fields)
            field.copy(from, to, remap);
    }
}

}  // namespace Orvane::Tools::Model::detail

namespace Orvane::Tools::Model {

// Found by argument-dependent lookup when a component's registered fields are copied (Clone, templates).
template <class T>
requires detail::IsDeepCopiedRecord<T>::value void CopyField(const std::vector<T>& source,
                                                             std::vector<T>& target,
                                                             const engine::ObjectRemap& remap) {
    target.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
        detail::CopyRecord(source[i], target[i], remap);
}

template <class T>
requires detail::IsDeepCopiedRecord<T>::value void CopyField(const std::shared_ptr<T>& source,
                                                             std::shared_ptr<T>& target,
                                                             const engine::ObjectRemap& remap) {
    if (!source) {
        target.reset();
        return;
    }
    target = std::make_shared<T>(*source);
    detail::CopyRecord(*source, *target, remap);
}

}  // namespace Orvane::Tools::Model
