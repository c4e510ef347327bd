/*
 * Walks a layout tree whose root describes the form and whose direct children describe its
 * controls, and turns each node into calls on live objects. Building and checking go through the
 * same helpers for the root's class, a child's class, its field and its properties, so both report
 * these mismatches in the same words. The helpers look names up in the class tables and the form's
 * bindings, and throw a LayoutError at the first one that does not fit.
 */
#include "toolkit/core/binding/LayoutBinder.h"

#include <string>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/binding/ControlClasses.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/core/layout/LayoutError.h"

namespace tk {

namespace {

using layout::LayoutError;
using layout::ObjectNode;

std::string where(const ObjectNode& node, const layout::Property* property = nullptr) {
    std::string text = node.name.empty() ? node.className : node.name;
    if (property) text += "." + property->name;
    if (const layout::SourceLocation& at = property ? property->location : node.location; at.line > 0)
        text += " (line " + std::to_string(at.line) + ")";
    return text;
}

void setProperties(TComponent& target, const ClassInfo& info, const ObjectNode& node,
                   const PropertyContext& ctx) {
    // Values are applied in the order the layout holds them, so a later setter sees what the
    // earlier ones did.
    for (const layout::Property& property : node.properties) {
        const PropertyInfo* setter = info.findProperty(property.name);
        if (!setter)
            throw LayoutError("stored layout: " + std::string(info.name) + " has no property " +
                              property.name + " (" + where(node, &property) + ")");
        // A setter knows only the value it was given; the rethrow adds which object and property
        // it was meant for.
        try {
            setter->set(target, property.value, ctx);
        } catch (const std::exception& e) {
            throw LayoutError("stored layout: " + where(node, &property) + ": " + e.what());
        }
    }
}

const FieldBinding& fieldFor(const ObjectNode& child, const FormBindings& bindings) {
    const FieldBinding* field = bindings.findField(child.name);
    if (!field)
        throw LayoutError("stored layout: " + std::string(bindings.className) + " has no field " +
                          child.name);
    // Class names are compared as text, so a field of a base class does not accept a derived
    // control.
    if (field->className != child.className)
        throw LayoutError("stored layout: " + child.name + " is a " + child.className +
                          " but its field holds a " + std::string(field->className));
    return *field;
}

const ClassInfo& classFor(const ObjectNode& child) {
    // Controls sit directly on the form, one level deep, so a child with children is refused
    // before its class is even looked up.
    if (!child.children.empty())
        throw LayoutError("stored layout: " + where(child) + " cannot hold controls of its own");
    const ClassInfo* info = findControlClass(child.className);
    if (!info)
        throw LayoutError("stored layout: unknown class " + child.className + " (" + where(child) + ")");
    return *info;
}

void checkRoot(const ObjectNode& root, const FormBindings& bindings) {
    if (root.className != bindings.className)
        throw LayoutError("stored layout: describes a " + root.className + ", not a " +
                          std::string(bindings.className));
}

}  // namespace

void bindLayout(TForm& form, const ObjectNode& root, const FormBindings& bindings) {
    checkRoot(root, bindings);
    const PropertyContext ctx{&form, bindings};
    form.SetName(root.name);
    // The form's own properties come before its controls, so that they inherit its final font and
    // colour when they get their parent.
    setProperties(form, formClass(), root, ctx);
    std::vector<TControl*> created;
    for (const ObjectNode& child : root.children) {
        const ClassInfo& info = classFor(child);
        const FieldBinding& field = fieldFor(child, bindings);
        // Tested before the new control takes its name, since afterwards the search could find the
        // control itself.
        if (form.FindComponent(child.name))
            throw LayoutError("stored layout: a second control named " + child.name);
        std::unique_ptr<TComponent> owned = info.create(&form);
        // The reference is taken before ownership moves to the form. The cast relies on
        // findControlClass listing nothing but TControl classes.
        auto& control = static_cast<TControl&>(*owned);
        form.adopt(std::move(owned));
        control.SetName(child.name);
        // The parent comes before the properties: SetParent copies the parent's font and colour,
        // which would otherwise overwrite values from the layout.
        control.SetParent(&form);
        setProperties(control, info, child, ctx);
        field.bind(form, control);
        created.push_back(&control);
    }
    // The loop above proves that each control has a field; this one proves the reverse, so that no
    // listed field is left unbound.
    for (const FieldBinding& field : bindings.fields)
        if (!form.FindComponent(std::string(field.name)))
            throw LayoutError("stored layout: no control for field " + std::string(field.name));
    // Runs last, when every control exists and every field is bound, so that one control's Loaded
    // can rely on the others.
    for (TControl* control : created) control->Loaded();
}

void checkLayout(const ObjectNode& root, const FormBindings& bindings, TApplication& application) {
    checkRoot(root, bindings);
    const PropertyContext ctx{nullptr, bindings};
    // Throwaway objects take every value, so that a wrong value fails here as it would when
    // the form is built.
    {
        TForm probe(&application);
        probe.SetName(root.name);
        setProperties(probe, formClass(), root, ctx);
    }
    for (const ObjectNode& child : root.children) {
        const ClassInfo& info = classFor(child);
        fieldFor(child, bindings);
        // Made without an owner or parent, so the object is gone at the end of each round.
        std::unique_ptr<TComponent> probe = info.create(nullptr);
        probe->SetName(child.name);
        setProperties(*probe, info, child, ctx);
    }
    // No form holds the controls here, so the fields are matched against the names in the tree.
    for (const FieldBinding& field : bindings.fields) {
        bool found = false;
        for (const ObjectNode& child : root.children) found = found || child.name == field.name;
        if (!found) throw LayoutError("stored layout: no control for field " + std::string(field.name));
    }
}

}  // namespace tk
