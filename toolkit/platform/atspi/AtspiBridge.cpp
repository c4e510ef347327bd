/*
 * Connects to the accessibility bus through a chain of asynchronous D-Bus calls: an answer's
 * handler sends the next request, from NameHasOwner through GetAddress and GetId to Embed.
 * Handlers run inside process(), which the program calls after waiting on pollFds() and
 * deadline(); a failing handler sets a flag, and process() closes the bus after the handlers have
 * returned. Windows are kept as their last published trees whether or not a reader is there, and
 * once registered_ is set their changes go out through emitChanges(). resolve() turns the object
 * path of an incoming call back into a node of those trees.
 */
#include "toolkit/platform/atspi/AtspiBridge.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "toolkit/platform/atspi/SdBus.h"

namespace tk::platform::atspi {

namespace {

// Returns null so that a caller closes and clears its pointer in one assignment.
sd_bus* closed(sd_bus* bus) {
    if (bus) sd().flush_close_unref(bus);
    return nullptr;
}

}  // namespace

void Bridge::start() {
    if (started_) return;
    // Set before the first check, so an attempt that finds no bus is not repeated by a later call.
    started_ = true;
    // A session that names an accessibility bus itself spares the question to the session bus.
    const char* direct = std::getenv("AT_SPI_BUS_ADDRESS");
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if ((!direct || !*direct) && (!session || !*session)) return;
    if (!loadSdBus()) return;
    // An address in the environment settles it: session_ stays null, so no watch for a later bus
    // is set.
    if (direct && *direct) {
        connectTo(direct);
        return;
    }
    if (sd().open_user(&session_) < 0) {
        session_ = nullptr;
        return;
    }
    // Only a bus that runs already: asking for the address would start one for nobody.
    // Without a slot of ours the call's slot floats: the bus frees it with the answer.
    if (sd().call_method_async(session_, nullptr, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus", "NameHasOwner", &Bridge::onSessionAnswer, this, "s",
                               "org.a11y.Bus") < 0)
        session_ = closed(session_);
}

Bridge::~Bridge() {
    drop();
}

// Slots go before the connection they are registered on. Clearing registered_ keeps publish() and
// removeWindow() from sending events over a null bus; the window records stay.
void Bridge::drop() {
    for (sd_bus_slot* slot : slots_) sd().slot_unref(slot);
    slots_.clear();
    atspi_ = closed(atspi_);
    closeSession();
    registered_ = false;
}

void Bridge::closeSession() {
    // The watch holds the connection: it goes first.
    if (busWatch_) busWatch_ = sd().slot_unref(busWatch_);
    session_ = closed(session_);
}

int Bridge::onSessionAnswer(sd_bus_message* m, void* self, sd_bus_error*) {
    auto& bridge = *static_cast<Bridge*>(self);
    // sd-bus writes a "b" value into an int, so this must not be a bool.
    int running = 0;
    if (sd().message_is_method_error(m, nullptr) || sd().message_read(m, "b", &running) < 0) {
        bridge.sessionDone_ = true;
        return 0;
    }
    if (running) {
        bridge.askForAddress();
        return 0;
    }
    // A reader started later (Orca turned on) starts the bus then: the program waits for it
    // on the session bus it holds already, at no cost until it comes.
    if (sd().add_match_async(bridge.session_, &bridge.busWatch_,
                             "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
                             "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='org.a11y.Bus'",
                             &Bridge::onBusOwnerChanged, nullptr, self) < 0) {
        bridge.busWatch_ = nullptr;
        bridge.sessionDone_ = true;
    }
    return 0;
}

int Bridge::onBusOwnerChanged(sd_bus_message* m, void* self, sd_bus_error*) {
    auto& bridge = *static_cast<Bridge*>(self);
    const char* name = nullptr;
    const char* before = nullptr;
    const char* now = nullptr;
    // The signal carries the name, its old owner and its new one. An empty new owner means the bus
    // went away, which calls for no address.
    if (sd().message_read(m, "sss", &name, &before, &now) >= 0 && now && *now && !bridge.atspi_)
        bridge.askForAddress();
    return 0;
}

void Bridge::askForAddress() {
    if (sd().call_method_async(session_, nullptr, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                               "GetAddress", &Bridge::onAddress, this, "") < 0)
        sessionDone_ = true;
}

int Bridge::onAddress(sd_bus_message* m, void* self, sd_bus_error*) {
    auto& bridge = *static_cast<Bridge*>(self);
    const char* address = nullptr;
    if (!sd().message_is_method_error(m, nullptr) && sd().message_read(m, "s", &address) >= 0 && address)
        bridge.connectTo(address);
    // The session bus has told what it could; the accessibility bus is the one to keep.
    bridge.sessionDone_ = true;
    return 0;
}

void Bridge::connectTo(const char* address) {
    if (sd().new_bus(&atspi_) < 0) {
        atspi_ = nullptr;
        return;
    }
    // Address and client mode must be set before start(). Closing on the spot is allowed even
    // while a session handler runs, since no handler of atspi_ itself is running.
    if (sd().set_address(atspi_, address) < 0 || sd().set_bus_client(atspi_, 1) < 0 ||
        sd().start(atspi_) < 0) {
        atspi_ = closed(atspi_);
        return;
    }
    // The objects are in place before the registry hears of the application, so a reader that
    // calls back at once finds them.
    addObjects(*this, slots_);
    // The registry names the application by the bus name it is given, known once the bus has
    // answered the connection's greeting: the first answer to come says it has.
    if (sd().call_method_async(atspi_, nullptr, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus", "GetId", &Bridge::onConnected, this, "") < 0) {
        atspiFailed_ = true;
        return;
    }
}

int Bridge::onConnected(sd_bus_message* m, void* self, sd_bus_error*) {
    auto& bridge = *static_cast<Bridge*>(self);
    // The unique name, such as :1.42, and the root path form the "(so)" reference that Embed hands
    // to the registry.
    const std::string name = bridge.busName();
    if (sd().message_is_method_error(m, nullptr) || name.empty() ||
        sd().call_method_async(bridge.atspi_, nullptr, "org.a11y.atspi.Registry", kRootPath,
                               "org.a11y.atspi.Socket", "Embed", &Bridge::onEmbedded, self, "(so)",
                               name.c_str(), kRootPath) < 0) {
        bridge.atspiFailed_ = true;
        return 0;
    }
    return 0;
}

int Bridge::onEmbedded(sd_bus_message* m, void* self, sd_bus_error*) {
    auto& bridge = *static_cast<Bridge*>(self);
    const char* name = nullptr;
    const char* path = nullptr;
    if (sd().message_is_method_error(m, nullptr) || sd().message_read(m, "(so)", &name, &path) < 0) {
        bridge.atspiFailed_ = true;
        return 0;
    }
    // Both strings live in the message, so they are copied. registered_ lets events out from now
    // on, while becameReady_ lasts for this turn and makes process() return true.
    bridge.desktopName_ = name;
    bridge.desktopPath_ = path;
    bridge.registered_ = true;
    bridge.becameReady_ = true;
    return 0;
}

std::vector<pollfd> Bridge::pollFds() const {
    std::vector<pollfd> fds;
    for (sd_bus* bus : {session_, atspi_}) {
        if (!bus) continue;
        const int fd = sd().get_fd(bus);
        const int events = sd().get_events(bus);
        if (fd >= 0 && events >= 0) fds.push_back({fd, static_cast<short>(events), 0});
    }
    return fds;
}

std::optional<std::chrono::steady_clock::time_point> Bridge::deadline() const {
    std::optional<std::chrono::steady_clock::time_point> soonest;
    for (sd_bus* bus : {session_, atspi_}) {
        std::uint64_t usec = 0;
        if (!bus || sd().get_timeout(bus, &usec) < 0 || usec == UINT64_MAX) continue;
        // sd-bus counts on CLOCK_MONOTONIC, as the steady clock does here.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // get_timeout gives an absolute time, turned here into a distance from now: 5,000,000
        // against a clock at 4,200,000 is due in 800,000 microseconds. A time already past gives
        // 0, so the wait ends at once.
        const std::int64_t nowUsec = std::int64_t(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
        const auto at = std::chrono::steady_clock::now() +
                        std::chrono::microseconds(std::max<std::int64_t>(0, std::int64_t(usec) - nowUsec));
        if (!soonest || at < *soonest) soonest = at;
    }
    return soonest;
}

bool Bridge::processBus(sd_bus* bus) {
    // A bounded number of messages per turn, so that a chatty bus cannot starve the window.
    for (int i = 0; bus && i < 64; ++i) {
        const int r = sd().process(bus, nullptr);
        if (r < 0) return false;
        if (r == 0) break;
    }
    return true;
}

bool Bridge::process() {
    // Both flags describe this turn alone, so they are cleared before the handlers run. The
    // session bus goes first: an address that arrives now connects atspi_ in time to be processed
    // in the same turn.
    acted = false;
    becameReady_ = false;
    // A bus is closed only here, never from inside its own handlers.
    if (session_ && (!processBus(session_) || sessionDone_)) closeSession();
    if (atspi_ && (!processBus(atspi_) || atspiFailed_)) drop();
    return acted || becameReady_;
}

Bridge::WindowRecord* Bridge::window(WindowId id) {
    for (auto& w : windows_)
        if (w->id == id) return w.get();
    return nullptr;
}

void Bridge::addWindow(WindowId id, WindowHost& host) {
    // The tree starts empty, so the window counts as not shown until the first publish().
    windows_.push_back(std::make_unique<WindowRecord>(WindowRecord{id, &host, {}}));
}

void Bridge::removeWindow(WindowId id) {
    WindowRecord* record = window(id);
    if (!record) return;
    if (registered_ && !record->tree.nodes.empty() && record->tree.nodes[0].has(Visible)) {
        // The frame leaves the reader's view with the window.
        WindowRecord gone{id, record->host, {}};
        // emitChanges() needs a before and an after; the after is made up here as the bare frame
        // with no states.
        gone.tree.nodes.push_back(record->tree.nodes[0]);
        gone.tree.nodes[0].states = 0;
        emitChanges(*this, *record, gone, {{AccessibleChangeKind::Hidden, 0}});
    }
    std::erase_if(windows_, [&](const auto& w) { return w.get() == record; });
}

void Bridge::publish(WindowId id, const AccessibleTree& tree, const std::vector<AccessibleChange>& changes) {
    WindowRecord* record = window(id);
    if (!record) return;
    // The old tree is moved out for comparison. The new one is stored even when no reader is
    // registered, so one that comes later finds the current state.
    WindowRecord before{record->id, record->host, std::move(record->tree)};
    record->tree = tree;
    if (registered_) emitChanges(*this, before, *record, changes);
}

std::vector<Bridge::WindowRecord*> Bridge::shownWindows() {
    std::vector<WindowRecord*> shown;
    for (auto& w : windows_)
        if (!w->tree.nodes.empty() && w->tree.nodes[0].has(Visible)) shown.push_back(w.get());
    return shown;
}

std::string Bridge::busName() const {
    const char* unique = nullptr;
    if (!atspi_ || sd().get_unique_name(atspi_, &unique) < 0 || !unique) return {};
    return unique;
}

std::string Bridge::pathOf(WindowId window, AccessibleId node) const {
    return std::string(kPrefix) + "/" + std::to_string(window) + "_" + std::to_string(node);
}

std::optional<Bridge::Target> Bridge::resolve(const char* path) {
    const std::string p = path ? path : "";
    if (p == kRootPath) return Target{};
    const std::string prefix = std::string(kPrefix) + "/";
    if (p.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string rest = p.substr(prefix.size());
    const auto cut = rest.find('_');
    if (cut == std::string::npos || cut == 0 || cut + 1 == rest.size()) return std::nullopt;
    // strtoull would accept signs and spaces, so other characters are refused first. For "3_5" cut
    // is 1, giving window 3 and node 5; "_5" and "3_" were turned away above.
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c == '_' || (c >= '0' && c <= '9'); }))
        return std::nullopt;
    const auto windowId = std::strtoull(rest.substr(0, cut).c_str(), nullptr, 10);
    const auto nodeId = std::strtoul(rest.substr(cut + 1).c_str(), nullptr, 10);
    WindowRecord* record = window(windowId);
    if (!record) return std::nullopt;
    for (std::size_t i = 0; i < record->tree.nodes.size(); ++i)
        if (record->tree.nodes[i].id == nodeId) {
            // In a hidden window the frame still resolves, its controls do not. The pointers
            // returned hold until the next publish() or removeWindow() for this window.
            if (i > 0 && !record->tree.nodes[0].has(Visible)) return std::nullopt;
            return Target{record, &record->tree.nodes[i], i};
        }
    return std::nullopt;
}

}  // namespace tk::platform::atspi
