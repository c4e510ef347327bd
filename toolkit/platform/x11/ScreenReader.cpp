/*
 * Links one window to the accessibility bridge, when the build has TK_ATSPI and a bridge was
 * given. The constructor registers the window and the destructor removes it, so the bridge has to
 * outlive this object. In between, trees go out through publish(), and a reader's actions come in
 * through act().
 */
#include "toolkit/platform/x11/ScreenReader.h"

#include "toolkit/platform/x11/Connection.h"
#if TK_ATSPI
#include "toolkit/platform/atspi/AtspiBridge.h"
#endif

namespace tk::platform::x11 {

ScreenReader::ScreenReader(atspi::Bridge* bridge, Connection& connection, const WindowOptions& options,
                           EventSink& events)
    : bridge_(bridge), connection_(connection), id_(options.id), events_(events) {
#if TK_ATSPI
    if (!bridge_) return;
    // The application is named as its taskbar entry is.
    if (bridge_->applicationName().empty()) bridge_->setApplicationName(options.applicationTitle);
    // Comes last, once the members are set, as the bridge is handed this object itself.
    bridge_->addWindow(id_, *this);
#else
    (void)options;
#endif
}

ScreenReader::~ScreenReader() {
#if TK_ATSPI
    if (bridge_) bridge_->removeWindow(id_);
#endif
}

bool ScreenReader::serving() const {
#if TK_ATSPI
    // Stays false until setWindow() has given a window, even with the bridge ready.
    return bridge_ && bridge_->ready() && window_ != None;
#else
    return false;
#endif
}

void ScreenReader::publish(const AccessibleTree& tree, const std::vector<AccessibleChange>& changes) {
#if TK_ATSPI
    if (bridge_) bridge_->publish(id_, tree, changes);
#else
    (void)tree;
    (void)changes;
#endif
}

std::optional<gfx::Point> ScreenReader::clientOriginOnScreen() const {
    if (window_ == None || connection_.lost()) return std::nullopt;
    int x = 0, y = 0;
    ::Window child = None;
    // Maps the client area's corner to root coordinates, which waits for the server's reply.
    if (!XTranslateCoordinates(connection_.display(), window_, connection_.root(), 0, 0, &x, &y, &child))
        return std::nullopt;
    return gfx::Point{x, y};
}

void ScreenReader::act(const AccessibleAction& action) {
    // A disabled window reports no input, a reader's no more than the user's.
    if (inputEnabled_) events_.push({id_, action});
}

}  // namespace tk::platform::x11
