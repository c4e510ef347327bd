#pragma once

// The contract every platform backend keeps (toolkit/platform/Platform.h), as one suite of
// parameterised tests. A test binary instantiates it with its backends:
//   INSTANTIATE_TEST_SUITE_P(Name, PlatformContract, ::testing::Values(Backend{...}), backendName);

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/conformance/BackendDriver.h"
#include "toolkit/platform/Event.h"

namespace conformance {

// Every event a backend reports, in order.
struct RecordingSink : tk::platform::EventSink {
    std::vector<tk::platform::Event> events;
    void push(tk::platform::Event event) override { events.push_back(std::move(event)); }

    template <class E>
    std::vector<E> of(tk::platform::WindowId window) const {
        std::vector<E> found;
        for (const auto& e : events)
            if (e.window == window)
                if (const E* data = std::get_if<E>(&e.data)) found.push_back(*data);
        return found;
    }
    template <class E>
    bool saw(tk::platform::WindowId window) const {
        return !of<E>(window).empty();
    }
};

class PlatformContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { driver = GetParam().open(); }
    void TearDown() override {
        windows.clear();
        driver.reset();
    }

    tk::platform::Platform& platform() { return driver->platform(); }
    // An ordinary window with the given outer box, not yet shown.
    tk::platform::Window& create(tk::platform::WindowId id, tk::gfx::Rect outer);
    tk::platform::Window& createDialog(tk::platform::WindowId id, tk::gfx::Size client);
    tk::platform::Window& show(tk::platform::Window& window);

    std::unique_ptr<BackendDriver> driver;
    RecordingSink sink;
    std::vector<std::unique_ptr<tk::platform::Window>> windows;
};

// gtest names the backend in a failure's report, not its bytes.
inline void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param.name;
}

}  // namespace conformance
