#pragma once

// Components form an ownership tree: an owner destroys the components it owns, in
// reverse order of their creation, when it is destroyed itself.

#include <memory>
#include <string>
#include <vector>

namespace tk {

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)).get(); }
    TComponent* FindComponent(const std::string& name) const;

    // Creates a component owned by this one.
    template <class T, class... Args>
    T& create(Args&&... args) {
        auto owned = std::make_unique<T>(this, std::forward<Args>(args)...);
        T& ref = *owned;
        adopt(std::move(owned));
        return ref;
    }
    void adopt(std::unique_ptr<TComponent> component);
    // Destroys one component this one owns, before its owner goes (a box made for one showing).
    void destroyOwned(TComponent& component);

protected:
    // Destroys the owned components, the newest first. A derived owner whose components
    // reach back into it calls this from its own destructor.
    void destroyComponents();

private:
    std::string name_;
    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace tk
