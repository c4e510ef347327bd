#pragma once

// The form as a screen reader sees it (platform/Accessibility.h): described anew each turn
// of the loop while the form's window serves a reader, compared with the last description
// to say what changed, and handed to the window only when something did. A window that
// serves no reader costs one virtual call per turn.

#include <optional>
#include <vector>

#include "toolkit/platform/Platform.h"

namespace tk {

class TControl;
class TForm;

class FormAccessibility {
public:
    void publish(const TForm& form, platform::Window& window);

    static platform::AccessibleTree describe(const TForm& form);
    // What a reader is told between two descriptions. While the window was not shown, only
    // its coming into view (and the focus) is news, not each control of it.
    static std::vector<platform::AccessibleChange> compare(const platform::AccessibleTree& before,
                                                           const platform::AccessibleTree& after);
    // The control a node of `form` names, if any.
    static TControl* control(const TForm& form, platform::AccessibleId id);

private:
    std::optional<platform::AccessibleTree> last_;
};

}  // namespace tk
