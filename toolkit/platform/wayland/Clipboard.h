#pragma once

// The clipboard through wl_data_device, both ways, without ever waiting inside a call: the
// text we offer is written to each reader's pipe as it drains, the text we ask for is read
// from a pipe as it arrives. Both run from the platform's wait, beside the compositor's
// connection.

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct wl_data_device;
struct wl_data_device_manager;
struct wl_data_offer;
struct wl_data_source;
struct wl_seat;

namespace tk::platform::wayland {

class Clipboard {
public:
    using Answer = std::function<void(std::optional<std::string>)>;
    using Clock = std::chrono::steady_clock;

    Clipboard() = default;
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // Needs both; until then the clipboard holds nothing and setting it does nothing.
    void attach(wl_data_device_manager* manager, wl_seat* seat);

    // Offers `utf8` (LF line ends) as the selection, on the strength of input event `serial`.
    void setText(const std::string& utf8, std::uint32_t serial);
    // Asks for the selection's text; `answer` runs once, from service() or at once when there
    // is no text to read. `owner` tags the request so that cancel() can drop it.
    void requestText(const void* owner, Answer answer);
    void cancel(const void* owner);

    // The pipes to wait on, and the time by which something must be given up.
    std::vector<pollfd> pollFds() const;
    std::optional<Clock::time_point> nextDeadline() const;
    // Moves the pipes that `ready` (pollFds with their revents) says are ready, and gives
    // up what is past its time.
    void service(const std::vector<pollfd>& ready);

private:
    // A data offer and the types it carries, as the compositor announces them.
    struct Offer {
        wl_data_offer* offer;
        std::vector<std::string> types;
        std::optional<std::string> bestTextType() const;
    };
    struct Writer {
        int fd;
        std::shared_ptr<const std::string> text;
        std::size_t written = 0;
        Clock::time_point deadline;
    };
    struct Reader {
        int fd;
        const void* owner;
        Answer answer;
        std::string received;
        Clock::time_point deadline;
    };

    static void onDataOffer(void* self, wl_data_device*, wl_data_offer* offer);
    static void onSelection(void* self, wl_data_device*, wl_data_offer* offer);
    static void onSend(void* self, wl_data_source*, const char* mime, std::int32_t fd);
    static void onCancelled(void* self, wl_data_source* source);
    void pump(Writer& writer, bool& done);
    void finish(Reader& reader, bool complete);

    wl_data_device_manager* manager_ = nullptr;
    wl_data_device* device_ = nullptr;
    wl_data_source* source_ = nullptr;
    std::shared_ptr<const std::string> offered_;
    wl_data_offer* selection_ = nullptr;
    std::vector<std::unique_ptr<Offer>> offers_;
    std::vector<Writer> writers_;
    std::vector<Reader> readers_;
};

}  // namespace tk::platform::wayland
