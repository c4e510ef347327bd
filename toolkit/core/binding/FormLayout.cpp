// Building a form from its stored layout.

#include <cctype>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/binding/LayoutBinder.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/core/layout/LayoutBinary.h"
#include "toolkit/core/layout/LayoutError.h"

namespace tk {

void TForm::loadLayout(const FormBindings& bindings) {
    // Resources are named in capitals, as the original platform stores them.
    std::string resource(bindings.className);
    for (char& c : resource) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto data = Application().resources().find(resource);
    if (!data) throw layout::LayoutError("stored layout: resource " + resource + " not found");
    // The resource lives as long as the program, so pictures are read in place.
    bindLayout(*this, layout::readLayoutBinary(*data, layout::BinaryValues::Borrowed), bindings);
    scaleToDensity(Application().platform().pixelsPerInch());
}

}  // namespace tk
