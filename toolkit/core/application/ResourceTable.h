#pragma once

// The program's embedded resources (the stored layouts, the icon), looked up by name
// the way the original platform finds resources in the executable.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tk {

struct Resource {
    std::string_view name;
    std::span<const std::uint8_t> data;
};

class ResourceTable {
public:
    ResourceTable() = default;
    explicit ResourceTable(std::span<const Resource> entries) : entries_(entries) {}

    std::optional<std::span<const std::uint8_t>> find(std::string_view name) const {
        for (const Resource& r : entries_)
            if (r.name == name) return r.data;
        return std::nullopt;
    }

private:
    std::span<const Resource> entries_;
};

}  // namespace tk
