#pragma once

// Builds a form from its layout tree: each control created by class name, each property
// set by name, each control bound to the form's field of its name, each OnClick to the
// handler of its name. checkLayout makes the same look-ups and sets every value on
// throwaway objects, so that a misspelt name or a wrong value fails the build.

#include "toolkit/core/binding/FormBindings.h"
#include "toolkit/core/layout/LayoutTree.h"

namespace tk {

class TApplication;
class TForm;

void bindLayout(TForm& form, const layout::ObjectNode& root, const FormBindings& bindings);

// Throws LayoutError for an unknown class, property, field or handler name, a control
// whose class differs from its field's, or a value a property cannot take. The throwaway
// form belongs to `application` while it is tried; it never gets a window.
void checkLayout(const layout::ObjectNode& root, const FormBindings& bindings, TApplication& application);

}  // namespace tk
