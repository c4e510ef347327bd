/*
 * Looks up a form's bindings by exact, case-sensitive class name; Unit1's form is the one known.
 */
#include "tools/layoutc/FormClasses.h"

#include "ui/Unit1.h"

namespace layoutc {

const tk::FormBindings* findFormClass(std::string_view className) {
    const tk::FormBindings& form1 = Unit1::TForm1::bindings();
    return className == form1.className ? &form1 : nullptr;
}

}  // namespace layoutc
