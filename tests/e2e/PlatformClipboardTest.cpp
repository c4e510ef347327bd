// The CLIPBOARD selection between the platform and another X client, each way, including
// owners that answer badly or not at all.

#include <X11/Xatom.h>

#include <atomic>
#include <thread>

#include "tests/e2e/PlatformFixture.h"

namespace e2e {
namespace {

// Another program's side of the clipboard, on its own connection and thread, because the
// platform blocks in clipboardText() while it waits for the owner's answer.
class OtherOwner {
public:
    enum class Answer { Utf8, Latin1Only, BrokenUtf8, Never };

    OtherOwner(const std::string& display, std::string bytes, Answer answer)
        : session_(display), bytes_(std::move(bytes)), answer_(answer) {
        window_ = XCreateSimpleWindow(session_.display(), session_.root(), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(session_.display(), atom("CLIPBOARD"), window_, CurrentTime);
        XSync(session_.display(), False);
        thread_ = std::thread([this] { serve(); });
    }
    ~OtherOwner() {
        stop_ = true;
        thread_.join();
    }

private:
    Atom atom(const char* name) { return XInternAtom(session_.display(), name, False); }

    void serve() {
        Display* display = session_.display();
        while (!stop_) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == SelectionRequest) reply(event.xselectionrequest);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void reply(const XSelectionRequestEvent& request) {
        if (answer_ == Answer::Never) return;
        Display* display = session_.display();
        const Atom utf8 = atom("UTF8_STRING");
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        notify.xselection.time = request.time;
        notify.xselection.property = None;
        const bool asUtf8 = request.target == utf8 && answer_ != Answer::Latin1Only;
        const bool asLatin1 = request.target == XA_STRING && answer_ == Answer::Latin1Only;
        if (asUtf8 || asLatin1) {
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(bytes_.data()),
                            static_cast<int>(bytes_.size()));
            notify.xselection.property = request.property;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &notify);
        XSync(display, False);
    }

    XSession session_;
    std::string bytes_;
    Answer answer_;
    ::Window window_ = None;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct PasteCase {
    const char* name;
    std::string bytes;
    OtherOwner::Answer answer;
    std::optional<std::string> expected;
};

class PasteOnXvfb : public PlatformOnXvfb, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteOnXvfb, ReadsWhatAnotherOwnerOffers) {
    const PasteCase& c = GetParam();
    OtherOwner owner(server_.display(), c.bytes, c.answer);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(platform_->clipboardText(), c.expected);
    // An owner that never answers costs a bounded wait, not a hang.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, PasteOnXvfb,
    ::testing::Values(PasteCase{"Utf8", "riga uno\nper\xc3\xb2", OtherOwner::Answer::Utf8,
                                "riga uno\nper\xc3\xb2"},
                      PasteCase{"Latin1Only", "per\xf2", OtherOwner::Answer::Latin1Only, "per\xc3\xb2"},
                      PasteCase{"BrokenUtf8", "per\xf2", OtherOwner::Answer::BrokenUtf8, std::nullopt},
                      PasteCase{"Silent", "x", OtherOwner::Answer::Never, std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlatformOnXvfb, EmptyClipboardPastesNothing) {
    EXPECT_EQ(platform_->clipboardText(), std::nullopt);
}

TEST_F(PlatformOnXvfb, CopiedTextIsServedToOtherClients) {
    platform_->setClipboardText("Sorpreso? \xc3\xa8 \xe2\x82\xac");
    EXPECT_EQ(platform_->clipboardText(), "Sorpreso? \xc3\xa8 \xe2\x82\xac");

    Display* display = session_.display();
    const ::Window requestor = XCreateSimpleWindow(display, session_.root(), 0, 0, 1, 1, 0, 0, 0);
    auto request = [&](const char* target) -> std::pair<std::string, std::optional<std::string>> {
        const Atom targetAtom = XInternAtom(display, target, False);
        XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), targetAtom,
                          XInternAtom(display, "PASTE_HERE", False), requestor, CurrentTime);
        XSync(display, False);
        XEvent notify{};
        pumpUntil([&] { return XCheckTypedWindowEvent(display, requestor, SelectionNotify, &notify); },
                  std::chrono::seconds(1));
        if (notify.type != SelectionNotify || notify.xselection.property == None) return {"", std::nullopt};
        const std::string type = session_.typeOf(requestor, "PASTE_HERE");
        if (type == "ATOM") {
            std::string names;
            for (const auto& n : session_.atomNames(requestor, "PASTE_HERE")) names += n + " ";
            return {type, names};
        }
        return {type, session_.text(requestor, "PASTE_HERE")};
    };
    EXPECT_EQ(request("TARGETS"),
              std::pair(std::string("ATOM"), std::optional<std::string>("TARGETS UTF8_STRING STRING ")));
    EXPECT_EQ(
        request("UTF8_STRING"),
        std::pair(std::string("UTF8_STRING"), std::optional<std::string>("Sorpreso? \xc3\xa8 \xe2\x82\xac")));
    EXPECT_EQ(request("STRING"),
              std::pair(std::string("STRING"), std::optional<std::string>("Sorpreso? \xe8 ?")));
    EXPECT_EQ(request("image/png").second, std::nullopt);

    // Another program copies: ours no longer answers for the clipboard.
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), requestor, CurrentTime);
    XSync(display, False);
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(request("UTF8_STRING").second, std::nullopt) << "the new owner (the test) does not answer";
}

}  // namespace
}  // namespace e2e
