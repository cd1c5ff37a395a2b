#pragma once

#include <string>

namespace PostEffect {

// Markers the authoring tools read on settings fields; nothing reads them at run time.

// Groups a record's fields under one foldout.
struct SettingsGroup {};

// Shows a field through a property of that name; `dirty` asks for a refresh after an edit.
struct GetSetAttribute {
    std::string name;
    bool dirty = false;
};

// The label shown beside a field.
struct CommonAttribute {
    std::string Lable;
};

}  // namespace PostEffect
