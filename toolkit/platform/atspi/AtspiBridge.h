#pragma once

// Serves the program's windows to screen readers over AT-SPI, the D-Bus protocol Linux
// readers speak, with sd-bus. Nothing is asked at start-up that could wait: the bridge asks
// the session bus whether an accessibility bus runs, asks for its address, connects and
// registers with the reader's registry, each step an answer taken later from the program's
// own wait (pollFds, process). No session bus, no accessibility bus, or a bus that goes
// away: the bridge stays quiet and the windows serve no reader.
//
// The objects: the application (…/accessible/root), and for each window its frame and
// controls (…/accessible/<window>_<node>), as the core last described them.

#include <poll.h>
#include <systemd/sd-bus.h>  // its types only: the functions are loaded when needed (SdBus.h)

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/atspi/WindowHost.h"

namespace tk::platform::atspi {

// Where the objects readers see live on the bus: the application at the root, each control
// below the prefix.
inline constexpr const char* kPrefix = "/org/a11y/atspi/accessible";
inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";

class Bridge {
public:
    // Costs nothing until start(): windows may register before.
    Bridge() = default;
    ~Bridge();
    // Looks for the bus: nothing at all when the session names none, else the first question,
    // whose answer comes through pollFds and process. Only the first call counts.
    void start();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Registered with the registry: windows may serve a reader from now on.
    bool ready() const { return registered_; }
    void setApplicationName(const std::string& utf8) { applicationName_ = utf8; }

    // For the program's wait: the descriptors to watch and when the bridge next needs a
    // turn even if none is readable.
    std::vector<pollfd> pollFds() const;
    std::optional<std::chrono::steady_clock::time_point> deadline() const;
    // Takes what arrived, answers it, sends what waits. True when the program should take a
    // turn: a reader acted, or the bridge became ready.
    bool process();

    void addWindow(WindowId id, WindowHost& host);
    void removeWindow(WindowId id);
    void publish(WindowId id, const AccessibleTree& tree, const std::vector<AccessibleChange>& changes);

    struct WindowRecord {
        WindowId id;
        WindowHost* host;
        AccessibleTree tree;
    };
    // An object a path names: the application (window null), or a node of a window.
    struct Target {
        WindowRecord* window = nullptr;
        const AccessibleNode* node = nullptr;
        std::size_t index = 0;  // of node in window->tree.nodes
    };

    // For the interfaces (AtspiServed.h) and the events (AtspiEvents.cpp).
    sd_bus* bus() const { return atspi_; }
    std::optional<Target> resolve(const char* path);
    std::string pathOf(WindowId window, AccessibleId node) const;
    std::string busName() const;
    const std::string& desktopName() const { return desktopName_; }
    const std::string& desktopPath() const { return desktopPath_; }
    const std::string& applicationName() const { return applicationName_; }
    std::vector<WindowRecord*> shownWindows();
    int applicationId = 0;  // the registry gives it
    bool acted = false;     // a reader's action reached a window in this turn

private:
    static int onSessionAnswer(sd_bus_message* m, void* self, sd_bus_error*);
    static int onBusOwnerChanged(sd_bus_message* m, void* self, sd_bus_error*);
    void askForAddress();
    static int onAddress(sd_bus_message* m, void* self, sd_bus_error*);
    static int onConnected(sd_bus_message* m, void* self, sd_bus_error*);
    static int onEmbedded(sd_bus_message* m, void* self, sd_bus_error*);
    void connectTo(const char* address);
    void drop();
    void closeSession();
    bool processBus(sd_bus* bus);
    WindowRecord* window(WindowId id);

    sd_bus* session_ = nullptr;
    sd_bus_slot* busWatch_ = nullptr;  // on session_, while the readers' bus is awaited
    sd_bus* atspi_ = nullptr;
    std::vector<sd_bus_slot*> slots_;
    bool started_ = false;
    bool registered_ = false;
    bool sessionDone_ = false;
    bool atspiFailed_ = false;
    bool becameReady_ = false;
    std::string applicationName_;
    std::string desktopName_;
    std::string desktopPath_;
    std::vector<std::unique_ptr<WindowRecord>> windows_;
};

// AtspiObjects.cpp: registers the interfaces the bridge serves on its connection.
void addObjects(Bridge& bridge, std::vector<sd_bus_slot*>& slots);
// AtspiEvents.cpp: tells readers what changed in a window.
void emitChanges(Bridge& bridge, const Bridge::WindowRecord& before, const Bridge::WindowRecord& after,
                 const std::vector<AccessibleChange>& changes);

}  // namespace tk::platform::atspi
