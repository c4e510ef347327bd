/*
 * Trades text with other Wayland clients over pipes, without blocking on them. Outgoing, setText
 * announces a source, and each send event then queues a writer that shares the text; incoming, the
 * compositor's offers are collected until a selection event picks one, and requestText opens a
 * pipe on it and queues a reader. The platform's wait polls the descriptors from pollFds up to
 * nextDeadline and hands the results to service, which moves bytes, drops what has stalled and
 * runs the answers. Nothing happens before attach has supplied the manager and device.
 */
#include "toolkit/platform/wayland/Clipboard.h"

#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "toolkit/unicode/Latin1.h"
#include "toolkit/unicode/Utf8.h"

namespace tk::platform::wayland {
namespace {

// What we offer and, in order of preference, what we take.
constexpr std::array<const char*, 3> kTextTypes = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};

// An owner that does not answer within this loses only the paste; a reader that stops
// reading is let go of.
constexpr std::chrono::seconds kPatience{5};

// Turns CR LF and lone CR into LF, so "a\r\nb\rc" becomes "a\nb\nc". It works on bytes before the
// encoding is known, which holds for UTF-8 and Latin-1 alike, since 0x0D is a carriage return in
// both and never part of a longer UTF-8 sequence.
std::string withLineFeeds(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// The order of kTextTypes decides, not the order in which the owner announced its types. The match
// must be exact, so a type with a different charset spelling is not found.
std::optional<std::string> Clipboard::Offer::bestTextType() const {
    for (const char* wanted : kTextTypes)
        if (std::find(types.begin(), types.end(), wanted) != types.end()) return wanted;
    return std::nullopt;
}

namespace {

// The data pointer is the types vector inside one Offer, not the Clipboard. That is why offers_
// holds unique_ptrs: the vector's address must survive offers_ growing or being erased from.
const wl_data_offer_listener offerListener = {
    .offer = [](void* data, wl_data_offer*,
                const char* type) { static_cast<std::vector<std::string>*>(data)->push_back(type); },
    .source_actions = [](void*, wl_data_offer*, std::uint32_t) {},
    .action = [](void*, wl_data_offer*, std::uint32_t) {},
};

}  // namespace

// Requests still waiting are dropped without their answers being run; only the descriptors and
// protocol objects are released.
Clipboard::~Clipboard() {
    for (const Writer& w : writers_) close(w.fd);
    for (const Reader& r : readers_) close(r.fd);
    for (const auto& o : offers_) wl_data_offer_destroy(o->offer);
    if (source_) wl_data_source_destroy(source_);
    if (device_) wl_data_device_release(device_);
}

void Clipboard::attach(wl_data_device_manager* manager, wl_seat* seat) {
    // A second call changes nothing, so the first seat keeps the clipboard. manager_ and device_
    // are set together, which lets setText test only the manager.
    if (device_ || !manager || !seat) return;
    static const wl_data_device_listener listener = {
        .data_offer = onDataOffer,
        .enter = [](void*, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                    wl_data_offer*) {},
        .leave = [](void*, wl_data_device*) {},
        .motion = [](void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
        .drop = [](void*, wl_data_device*) {},
        .selection = onSelection,
    };
    manager_ = manager;
    device_ = wl_data_device_manager_get_data_device(manager, seat);
    wl_data_device_add_listener(device_, &listener, this);
}

void Clipboard::onDataOffer(void* self, wl_data_device*, wl_data_offer* offer) {
    auto& clipboard = *static_cast<Clipboard*>(self);
    clipboard.offers_.push_back(std::make_unique<Offer>(Offer{offer, {}}));
    wl_data_offer_add_listener(offer, &offerListener, &clipboard.offers_.back()->types);
}

void Clipboard::onSelection(void* self, wl_data_device*, wl_data_offer* offer) {
    auto& clipboard = *static_cast<Clipboard*>(self);
    // Every other offer (the previous selection, drags) is over.
    std::erase_if(clipboard.offers_, [&](const std::unique_ptr<Offer>& o) {
        // A null offer means the selection is empty: it matches no entry, so all offers are
        // destroyed and selection_ becomes null, and requestText then answers with nothing.
        if (o->offer == offer) return false;
        wl_data_offer_destroy(o->offer);
        return true;
    });
    clipboard.selection_ = offer;
}

void Clipboard::setText(const std::string& utf8, std::uint32_t serial) {
    if (!manager_) return;
    // Writers still busy with the earlier text are not disturbed: each holds its own share of the
    // string, so replacing the source and offered_ leaves their data alive.
    if (source_) wl_data_source_destroy(source_);
    static const wl_data_source_listener listener = {
        .target = [](void*, wl_data_source*, const char*) {},
        .send = onSend,
        .cancelled = onCancelled,
        .dnd_drop_performed = [](void*, wl_data_source*) {},
        .dnd_finished = [](void*, wl_data_source*) {},
        .action = [](void*, wl_data_source*, std::uint32_t) {},
    };
    source_ = wl_data_device_manager_create_data_source(manager_);
    offered_ = std::make_shared<const std::string>(utf8);
    wl_data_source_add_listener(source_, &listener, this);
    for (const char* type : kTextTypes) wl_data_source_offer(source_, type);
    wl_data_device_set_selection(device_, source_, serial);
}

void Clipboard::onSend(void* self, wl_data_source*, const char* mime, std::int32_t fd) {
    auto& clipboard = *static_cast<Clipboard*>(self);
    // A reader of plain "text/plain" gets Latin-1 where the text has it; everyone else UTF-8.
    auto text = clipboard.offered_;
    if (std::string_view(mime) == "text/plain")
        text = std::make_shared<const std::string>(unicode::utf8ToLatin1Lossy(*text));
    // The descriptor comes from the reading client and may be in blocking mode; without this flag
    // a slow reader would stall the event loop inside write.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    clipboard.writers_.push_back({fd, std::move(text), 0, Clock::now() + kPatience});
    bool done = false;
    // The first write is tried at once, so a text that fits into the pipe is finished here and
    // never reaches the poll loop. What is left waits in writers_ for service.
    clipboard.pump(clipboard.writers_.back(), done);
    if (done) {
        close(clipboard.writers_.back().fd);
        clipboard.writers_.pop_back();
    }
}

void Clipboard::onCancelled(void* self, wl_data_source* source) {
    auto& clipboard = *static_cast<Clipboard*>(self);
    wl_data_source_destroy(source);
    // offered_ is kept: only the source is gone, and setText replaces the text when it next makes
    // one.
    if (clipboard.source_ == source) clipboard.source_ = nullptr;
}

void Clipboard::requestText(const void* owner, Answer answer) {
    const auto found = std::find_if(offers_.begin(), offers_.end(),
                                    [&](const std::unique_ptr<Offer>& o) { return o->offer == selection_; });
    const std::optional<std::string> type = found != offers_.end() ? (*found)->bestTextType() : std::nullopt;
    int fds[2];
    // pipe2 is reached only when a type was found, so a missing selection or one without text
    // opens no descriptors. In either failure the answer runs inside this call, before it returns.
    if (!type || pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        answer(std::nullopt);
        return;
    }
    wl_data_offer_receive(selection_, type->c_str(), fds[1]);
    // Our copy of the write end must go, or the read end would never report end of file and each
    // paste would run into its deadline. libwayland has duplicated the descriptor for the queued
    // request.
    close(fds[1]);
    readers_.push_back({fds[0], owner, std::move(answer), {}, Clock::now() + kPatience});
}

// Drops every waiting request of this owner without running its answer.
void Clipboard::cancel(const void* owner) {
    std::erase_if(readers_, [&](const Reader& r) {
        if (r.owner != owner) return false;
        close(r.fd);
        return true;
    });
}

std::vector<pollfd> Clipboard::pollFds() const {
    std::vector<pollfd> fds;
    for (const Writer& w : writers_) fds.push_back({w.fd, POLLOUT, 0});
    for (const Reader& r : readers_) fds.push_back({r.fd, POLLIN, 0});
    return fds;
}

std::optional<Clipboard::Clock::time_point> Clipboard::nextDeadline() const {
    std::optional<Clock::time_point> next;
    for (const Writer& w : writers_) next = next ? std::min(*next, w.deadline) : w.deadline;
    for (const Reader& r : readers_) next = next ? std::min(*next, r.deadline) : r.deadline;
    return next;
}

// Writes until the text is out or the pipe is full. done stays false when the writer has to wait
// for another poll, and becomes true both on completion and on a lasting error such as EPIPE; the
// caller closes the descriptor. An empty text is done at once.
void Clipboard::pump(Writer& writer, bool& done) {
    while (writer.written < writer.text->size()) {
        const ssize_t n =
            write(writer.fd, writer.text->data() + writer.written, writer.text->size() - writer.written);
        if (n < 0) {
            done = errno != EAGAIN && errno != EINTR;
            return;
        }
        writer.written += static_cast<std::size_t>(n);
        // Progress renews the deadline, so the five seconds measure a stall and not the whole
        // transfer; a long text may take longer.
        writer.deadline = Clock::now() + kPatience;
    }
    done = true;
}

// Closes the pipe and answers. The bytes are judged by content, not by the type requested: a lone
// 0xE9 is not valid UTF-8, so it is taken as Latin-1 and becomes the two bytes of é.
void Clipboard::finish(Reader& reader, bool complete) {
    close(reader.fd);
    if (!complete) {
        reader.answer(std::nullopt);
        return;
    }
    std::string text = withLineFeeds(std::move(reader.received));
    if (!unicode::isUtf8(text)) text = unicode::latin1ToUtf8(text);
    reader.answer(std::move(text));
}

void Clipboard::service(const std::vector<pollfd>& ready) {
    const auto now = Clock::now();
    // By descriptor: pipes may have come and gone while the compositor's events ran.
    const auto reventsOf = [&](int fd) -> short {
        for (const pollfd& p : ready)
            if (p.fd == fd) return p.revents;
        return 0;
    };
    std::vector<Writer> writers;
    for (Writer& w : writers_) {
        const short revents = reventsOf(w.fd);
        bool done = false;
        // Any event bit counts, errors and hang-ups included: the write then fails and ends the
        // writer, where testing for POLLOUT alone would leave it until its deadline.
        if (revents) pump(w, done);
        if (done || now >= w.deadline) {
            close(w.fd);
            continue;
        }
        writers.push_back(w);
    }
    // Readers answer only once they are out of the list: an answer may ask for the clipboard again.
    std::vector<Reader> finished;
    std::vector<bool> complete;
    std::vector<Reader> readers;
    for (Reader& r : readers_) {
        const short revents = reventsOf(r.fd);
        bool ended = false, failed = false;
        if (revents) {
            char chunk[65536];
            // Reads until the pipe is empty or closed. The descriptor is non-blocking, so an empty
            // pipe gives EAGAIN and leaves the loop with both flags false, which keeps the reader
            // waiting.
            for (;;) {
                const ssize_t n = read(r.fd, chunk, sizeof chunk);
                if (n > 0) {
                    r.received.append(chunk, static_cast<std::size_t>(n));
                    r.deadline = now + kPatience;
                    continue;
                }
                if (n == 0)
                    ended = true;
                else if (errno != EAGAIN && errno != EINTR)
                    failed = true;
                break;
            }
        }
        if (ended || failed || now >= r.deadline) {
            // Only end of file counts as complete. On an error or a timeout, the part already
            // received is discarded and the answer gets nothing.
            complete.push_back(ended);
            finished.push_back(std::move(r));
        } else {
            readers.push_back(std::move(r));
        }
    }
    // Both lists are put in place before any answer runs, so a request made from an answer is
    // appended to the new readers_ and not overwritten.
    writers_ = std::move(writers);
    readers_ = std::move(readers);
    for (std::size_t i = 0; i < finished.size(); ++i) finish(finished[i], complete[i]);
}

}  // namespace tk::platform::wayland
