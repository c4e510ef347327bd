// Building a form from its stored layout, and fitting it to the screen's density.

#include <cctype>

#include "toolkit/core/DensityScaling.h"
#include "toolkit/core/LayoutBinder.h"
#include "toolkit/core/TApplication.h"
#include "toolkit/core/TForm.h"
#include "toolkit/core/TLabel.h"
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

void TForm::scaleToDensity(int screenPixelsPerInch) {
    if (screenPixelsPerInch <= 0) return;
    if (screenPixelsPerInch != pixelsPerInch_)
        Font().SetHeight(roundedRatio(static_cast<long long>(Font().Height()) * screenPixelsPerInch, pixelsPerInch_));
    const int textHeight = Font().face().height();
    if (textHeight != textHeight_ && textHeight_ > 0) {
        for (TControl* c : Controls()) {
            c->SetBounds(scaleBoxByEdges(c->BoundsRect(), textHeight, textHeight_));
            if (!c->ParentFont())
                c->Font().SetHeight(
                    scaleFontHeightByPoints(c->Font().Height(), screenPixelsPerInch, textHeight, textHeight_));
        }
    }
    pixelsPerInch_ = screenPixelsPerInch;
    textHeight_ = textHeight;
    for (TControl* c : Controls())
        if (auto* label = dynamic_cast<TLabel*>(c)) label->AdjustBounds();
}

}  // namespace tk
