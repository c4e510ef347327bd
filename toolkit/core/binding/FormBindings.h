#pragma once

// How a form class names its fields and handlers for the stored layout: the layout
// binds each control to the field of its name and each OnClick to the handler of its
// name. A form class lists them once with bindField / bindHandler.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/core/controls/TControl.h"

namespace tk {

class TForm;

struct FieldBinding {
    std::string_view name;
    std::string_view className;
    void (*bind)(TForm& form, TComponent& component);
};

struct HandlerBinding {
    std::string_view name;
    TNotifyEvent (*make)(TForm& form);
};

struct FormBindings {
    std::string_view className;
    std::span<const FieldBinding> fields;
    std::span<const HandlerBinding> handlers;

    const FieldBinding* findField(std::string_view n) const {
        for (const FieldBinding& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const HandlerBinding* findHandler(std::string_view n) const {
        for (const HandlerBinding& h : handlers)
            if (h.name == n) return &h;
        return nullptr;
    }
};

namespace detail {
template <class M>
struct FieldMember;
template <class Form, class T>
struct FieldMember<T* Form::*> {
    using FormType = Form;
    using ControlType = T;
};
template <class M>
struct HandlerMember;
template <class Form>
struct HandlerMember<void (Form::*)(TObject*)> {
    using FormType = Form;
};
}  // namespace detail

template <auto Member>
constexpr FieldBinding bindField(std::string_view name) {
    using Traits = detail::FieldMember<decltype(Member)>;
    using Control = typename Traits::ControlType;
    return {name, Control::ClassName, [](TForm& form, TComponent& component) {
                auto* control = dynamic_cast<Control*>(&component);
                if (!control)
                    throw std::runtime_error("field " + component.Name() + " expects a " +
                                             std::string(Control::ClassName));
                static_cast<typename Traits::FormType&>(form).*Member = control;
            }};
}

template <auto Method>
constexpr HandlerBinding bindHandler(std::string_view name) {
    using Form = typename detail::HandlerMember<decltype(Method)>::FormType;
    return {name, [](TForm& form) -> TNotifyEvent {
                auto* self = &static_cast<Form&>(form);
                return [self](TObject* sender) { (self->*Method)(sender); };
            }};
}

}  // namespace tk
