#pragma once

// The control classes a stored layout may name, each with the properties it may set.
// A property is set by name from a layout value; a wrong kind of value or an unknown
// identifier throws a LayoutError that names the value.

#include <memory>
#include <span>
#include <string_view>

#include "toolkit/core/binding/FormBindings.h"
#include "toolkit/core/layout/LayoutTree.h"

namespace tk {

class TForm;

// What a property setter may need beyond the value: the form being built, to bind
// handlers by name. `form` is null when a layout is only being checked.
struct PropertyContext {
    TForm* form = nullptr;
    const FormBindings& bindings;
};

struct PropertyInfo {
    std::string_view name;
    void (*set)(TComponent& target, const layout::Value& value, const PropertyContext& context);
};

struct ClassInfo {
    std::string_view name;
    std::unique_ptr<TComponent> (*create)(TComponent* owner);  // null for forms
    const ClassInfo* base;
    std::span<const PropertyInfo> properties;

    const PropertyInfo* findProperty(std::string_view property) const;
};

// The controls a layout may create, by class name; null when unknown.
const ClassInfo* findControlClass(std::string_view className);
// The properties of the layout's root object, the form itself.
const ClassInfo& formClass();

}  // namespace tk
