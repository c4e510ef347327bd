/*
 * Keeps the list of components an owner holds, in the order they were adopted, and destroys them
 * from the back.
 */
#include "toolkit/core/object/TComponent.h"

#include <algorithm>

namespace tk {

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() {
    destroyComponents();
}

// Pops one by one because the order in which clear() destroys a vector's elements is not
// specified. A second call finds the list empty and does nothing.
void TComponent::destroyComponents() {
    while (!components_.empty()) components_.pop_back();
}

// Searches direct children only; with duplicate names the earliest adopted wins.
TComponent* TComponent::FindComponent(const std::string& name) const {
    for (const auto& c : components_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

void TComponent::adopt(std::unique_ptr<TComponent> component) {
    components_.push_back(std::move(component));
}

void TComponent::destroyOwned(TComponent& component) {
    const auto owned = std::find_if(components_.begin(), components_.end(),
                                    [&](const auto& c) { return c.get() == &component; });
    // A component that is not in this list is left alone.
    if (owned == components_.end()) return;
    // Out of the list first, so that the component's own teardown sees a consistent owner.
    std::unique_ptr<TComponent> going = std::move(*owned);
    components_.erase(owned);
}

}  // namespace tk
