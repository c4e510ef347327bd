/*
 * Keeps owned components in a list that adopt appends to and destruction empties.
 */
#include "toolkit/core/TComponent.h"

namespace tk {

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() { destroyComponents(); }

// Goes from the newest to the oldest; a second call finds the list empty.
void TComponent::destroyComponents() {
    while (!components_.empty()) components_.pop_back();
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (const auto& c : components_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

void TComponent::adopt(std::unique_ptr<TComponent> component) { components_.push_back(std::move(component)); }

}  // namespace tk
