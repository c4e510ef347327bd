// Which object serves which AT-SPI interface: the tables of AtspiAccessible.cpp,
// AtspiComponent.cpp and AtspiTextInterfaces.cpp, registered for every object of the bridge.

#include "toolkit/platform/atspi/AtspiServed.h"

namespace tk::platform::atspi {

namespace {

using namespace served;

enum class Interface { Accessible, Application, Component, Action, Text, EditableText };

// Tells sd-bus whether a path has the interface: 1 with *found set, or 0. *found is the bridge
// itself, which the handlers receive as userdata. A label gets Accessible and Component; a button
// gets Action as well.
template <Interface I>
int find(sd_bus*, const char* path, const char*, void* userdata, void** found, sd_bus_error*) {
    const auto t = bridgeOf(userdata).resolve(path);
    if (!t) return 0;
    bool has = false;
    switch (I) {
        case Interface::Accessible:
            has = true;
            break;
        case Interface::Application:
            has = !t->window;
            break;
        case Interface::Component:
            has = t->window != nullptr;
            break;
        case Interface::Action:
            // The window is tested first, since the application's target has a null node.
            has = t->window && t->node->role == AccessibleRole::PushButton;
            break;
        case Interface::Text:
            has = t->window && t->node->text.has_value();
            break;
        case Interface::EditableText:
            has = t->window && t->node->text.has_value() && t->node->has(Editable);
            break;
    }
    if (has) *found = userdata;
    return has ? 1 : 0;
}

}  // namespace

void addObjects(Bridge& bridge, std::vector<sd_bus_slot*>& slots) {
    struct Served {
        const char* name;
        sd_bus_vtable* vtable;
        sd_bus_object_find_t find;
    };
    const Served served[] = {
        {"org.a11y.atspi.Accessible", kAccessible, find<Interface::Accessible>},
        {"org.a11y.atspi.Application", kApplication, find<Interface::Application>},
        {"org.a11y.atspi.Component", kComponent, find<Interface::Component>},
        {"org.a11y.atspi.Action", kAction, find<Interface::Action>},
        {"org.a11y.atspi.Text", kText, find<Interface::Text>},
        {"org.a11y.atspi.EditableText", kEditableText, find<Interface::EditableText>},
    };
    // sd-bus checks this reference when a table is registered, and its value is known once the
    // library has been loaded at run time, so it is filled in before the registrations below.
    for (sd_bus_vtable* vtable :
         {kAccessible, kApplication, kComponent, kAction, kText, kEditableText, kCache})
        vtable[0].x.start.vtable_format_reference = sd().vtable_format;
    // A fallback table answers for kPrefix and the paths below it, so windows come and go without
    // registering again. An interface that fails to register is left out and the others still
    // serve.
    for (const Served& s : served) {
        sd_bus_slot* slot = nullptr;
        if (sd().add_fallback_vtable(bridge.bus(), &slot, kPrefix, s.name, s.vtable, s.find, &bridge) >= 0)
            slots.push_back(slot);
    }
    // The cache is a single object outside kPrefix, so it needs a registration of its own and no
    // find().
    sd_bus_slot* slot = nullptr;
    if (sd().add_object_vtable(bridge.bus(), &slot, "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", kCache,
                               &bridge) >= 0)
        slots.push_back(slot);
}

}  // namespace tk::platform::atspi
