// The CLIPBOARD selection between the platform and another X client, each way, including
// owners that answer badly or not at all and texts too big for one request.

#include <future>

#include "tests/e2e/PlatformFixture.h"
#include "tests/e2e/harness/ClipboardOwner.h"

namespace e2e {
namespace {

using std::chrono::seconds;
using tk::gfx::Canvas;

struct PasteCase {
    const char* name;
    std::string bytes;
    ClipboardOwner::Answer answer;
    std::optional<std::string> expected;
    // The targets the owner is asked for: an owner that never answers is waited for once.
    std::vector<std::string> asked;
};

// Lines of mixed one- and two-byte characters, cut at a line end, about `size` bytes long.
std::string bigText(std::size_t size) {
    const std::string line = "riga con l'accento gi\xc3\xb9 e 0123456789\n";
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size) text += line;
    return text;
}

class PasteOnXvfb : public PlatformOnXvfb, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteOnXvfb, ReadsWhatAnotherOwnerOffers) {
    const PasteCase& c = GetParam();
    ClipboardOwner owner(server_.display(), c.bytes, c.answer);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(paste(), c.expected);
    // An owner that never answers is given up on after a few seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
    EXPECT_EQ(owner.requests(), c.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, PasteOnXvfb,
    ::testing::Values(PasteCase{"Utf8",
                                "riga uno\nper\xc3\xb2",
                                ClipboardOwner::Answer::Utf8,
                                "riga uno\nper\xc3\xb2",
                                {"UTF8_STRING"}},
                      PasteCase{"Latin1Only",
                                "per\xf2",
                                ClipboardOwner::Answer::Latin1Only,
                                "per\xc3\xb2",
                                {"UTF8_STRING", "STRING"}},
                      PasteCase{"BrokenUtf8",
                                "per\xf2",
                                ClipboardOwner::Answer::BrokenUtf8,
                                std::nullopt,
                                {"UTF8_STRING", "STRING"}},
                      PasteCase{"Silent", "x", ClipboardOwner::Answer::Never, std::nullopt, {"UTF8_STRING"}},
                      PasteCase{"InPieces",
                                "riga uno\nper\xc3\xb2",
                                ClipboardOwner::Answer::Utf8InPieces,
                                "riga uno\nper\xc3\xb2",
                                {"UTF8_STRING"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Five megabytes in pieces of 64 KB: all of it arrives, and the owner is not left waiting.
TEST_F(PlatformOnXvfb, BigTextPastesFromPieces) {
    const std::string big = bigText(5 << 20);
    ClipboardOwner owner(server_.display(), big, ClipboardOwner::Answer::Utf8InPieces);
    const auto pasted = paste();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->size(), big.size());
    EXPECT_TRUE(*pasted == big) << "the pieces were put together wrongly";
    EXPECT_TRUE(waitUntil([&] { return owner.sentWhole(); }, seconds(5))) << "the owner still waits";
}

// While a paste waits for an owner that never answers, the program goes on: the window is
// repainted where another window uncovered it and input is reported as it comes; the
// paste's answer, empty, comes in its own time.
TEST_F(PlatformOnXvfb, WaitingForASilentOwnerStillRepaintsAndReportsInput) {
    Canvas canvas({200, 100});
    canvas.fillRect({0, 0, 200, 100}, 0x0000FF);
    RecordedEvents events;
    const auto shown = show(mainWindowOptions({0, 0, 200, 100}), events, &canvas);
    tk::platform::Window& window = *shown.first;
    const ::Window id = shown.second;
    ASSERT_TRUE(pumpUntil([&] { return session_.capture(id).at(100, 50) == 0x0000FF; }));

    ClipboardOwner owner(server_.display(), "x", ClipboardOwner::Answer::Never);
    window.requestClipboardText();
    Display* display = session_.display();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0;
    const ::Window cover =
        XCreateWindow(display, session_.root(), 0, 0, 300, 200, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    XDestroyWindow(display, cover);
    XSync(display, False);
    session_.click(id, 10, 20);
    EXPECT_TRUE(pumpUntil([&] { return session_.capture(id).at(100, 50) == 0x0000FF; }, seconds(2)));
    ASSERT_TRUE(pumpUntil([&] { return events.saw("up 10,20"); }, seconds(2))) << "the click was lost";
    EXPECT_TRUE(events.pastes.empty()) << "a silent owner cannot have answered yet";
    ASSERT_TRUE(pumpUntil([&] { return !events.pastes.empty(); }, seconds(10)));
    EXPECT_EQ(events.pastes.front(), std::nullopt);
}

// A copy far bigger than one request leaves in pieces, read here by another client.
TEST_F(PlatformOnXvfb, BigCopiedTextIsServedInPieces) {
    const std::string big = bigText(5 << 20);
    platform_->setClipboardText(big);
    auto served = std::async(std::launch::async, [&] {
        XSession reader(server_.display());
        return reader.clipboardText(seconds(10));
    });
    ASSERT_TRUE(
        pumpUntil([&] { return served.wait_for(seconds(0)) == std::future_status::ready; }, seconds(30)));
    const auto text = served.get();
    ASSERT_TRUE(text) << "the copy was refused";
    EXPECT_EQ(text->size(), big.size());
    EXPECT_TRUE(*text == big) << "the pieces were sent wrongly";
}

TEST_F(PlatformOnXvfb, EmptyClipboardPastesNothing) {
    EXPECT_EQ(paste(), std::nullopt);
}

// Another client asking for the clipboard: it names a property on a window of its own and
// reads what the owner put there.
class ClipboardRequests : public PlatformOnXvfb {
protected:
    ~ClipboardRequests() override {
        if (requestor_ != None) XDestroyWindow(session_.display(), requestor_);
    }

    ::Window requestor() {
        if (requestor_ == None)
            requestor_ = XCreateSimpleWindow(session_.display(), session_.root(), 0, 0, 1, 1, 0, 0, 0);
        return requestor_;
    }

    // The type of the answer and its text (the atoms' names for a list of atoms); no text
    // when the owner refuses.
    std::pair<std::string, std::optional<std::string>> request(const char* target, Time time = CurrentTime) {
        Display* display = session_.display();
        const ::Window into = requestor();
        XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False),
                          XInternAtom(display, target, False), XInternAtom(display, "PASTE_HERE", False),
                          into, time);
        XSync(display, False);
        XEvent notify{};
        pumpUntil([&] { return XCheckTypedWindowEvent(display, into, SelectionNotify, &notify); },
                  std::chrono::seconds(1));
        if (notify.type != SelectionNotify || notify.xselection.property == None) return {"", std::nullopt};
        const std::string type = session_.typeOf(into, "PASTE_HERE");
        if (type == "ATOM") {
            std::string names;
            for (const auto& n : session_.atomNames(into, "PASTE_HERE")) names += n + " ";
            return {type, names};
        }
        return {type, session_.text(into, "PASTE_HERE")};
    }

private:
    ::Window requestor_ = None;
};

TEST_F(ClipboardRequests, CopiedTextIsServedToOtherClients) {
    platform_->setClipboardText("Sorpreso? \xc3\xa8 \xe2\x82\xac");
    EXPECT_EQ(paste(), "Sorpreso? \xc3\xa8 \xe2\x82\xac");

    Display* display = session_.display();
    const ::Window requestor = this->requestor();
    EXPECT_EQ(request("TARGETS"),
              std::pair(std::string("ATOM"),
                        std::optional<std::string>("TARGETS MULTIPLE TIMESTAMP UTF8_STRING STRING ")));
    EXPECT_EQ(request("TIMESTAMP").first, "INTEGER");
    const auto owned = session_.numbers(requestor, "PASTE_HERE");
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_NE(owned[0], static_cast<unsigned long>(CurrentTime)) << "ownership must be taken at a real time";
    EXPECT_EQ(
        request("UTF8_STRING"),
        std::pair(std::string("UTF8_STRING"), std::optional<std::string>("Sorpreso? \xc3\xa8 \xe2\x82\xac")));
    EXPECT_EQ(request("STRING"),
              std::pair(std::string("STRING"), std::optional<std::string>("Sorpreso? \xe8 ?")));
    EXPECT_EQ(request("image/png").second, std::nullopt);

    // MULTIPLE: each pair is converted on its own; one that cannot be gets None for its property.
    auto atom = [&](const char* name) { return static_cast<long>(XInternAtom(display, name, False)); };
    const long pairs[] = {atom("UTF8_STRING"), atom("PIECE_ONE"), atom("image/png"), atom("PIECE_TWO")};
    XChangeProperty(display, requestor, static_cast<Atom>(atom("PASTE_HERE")),
                    static_cast<Atom>(atom("ATOM_PAIR")), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs), 4);
    EXPECT_EQ(request("MULTIPLE").first, "ATOM_PAIR");
    EXPECT_EQ(session_.numbers(requestor, "PASTE_HERE"),
              (std::vector<unsigned long>{static_cast<unsigned long>(pairs[0]),
                                          static_cast<unsigned long>(pairs[1]),
                                          static_cast<unsigned long>(pairs[2]), None}));
    EXPECT_EQ(session_.text(requestor, "PIECE_ONE"), "Sorpreso? \xc3\xa8 \xe2\x82\xac");

    // Another program copies: ours no longer answers for the clipboard.
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), requestor, CurrentTime);
    XSync(display, False);
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(request("UTF8_STRING").second, std::nullopt) << "the new owner (the test) does not answer";
}

// A request dated before the copy was meant for an earlier owner and is refused (ICCCM);
// one dated at the copy or later, or at CurrentTime, is served.
TEST_F(ClipboardRequests, RequestsDatedBeforeTheCopyAreRefused) {
    platform_->setClipboardText("Sorpreso?");
    ASSERT_EQ(request("TIMESTAMP").first, "INTEGER");
    const auto owned = session_.numbers(requestor(), "PASTE_HERE");
    ASSERT_EQ(owned.size(), 1u);
    const Time since = owned[0];
    struct Case {
        const char* when;
        const char* target;
        Time time;
        std::optional<std::string> answer;
    };
    const std::optional<std::string> refused;
    for (const Case& c : {Case{"a minute before", "UTF8_STRING", since - 60000, refused},
                          Case{"a millisecond before", "UTF8_STRING", since - 1, refused},
                          Case{"a millisecond before", "STRING", since - 1, refused},
                          Case{"a millisecond before", "TARGETS", since - 1, refused},
                          Case{"at the copy", "UTF8_STRING", since, "Sorpreso?"},
                          Case{"after the copy", "UTF8_STRING", since + 1000, "Sorpreso?"},
                          Case{"at CurrentTime", "UTF8_STRING", CurrentTime, "Sorpreso?"}})
        EXPECT_EQ(request(c.target, c.time).second, c.answer) << c.target << " " << c.when;
}

}  // namespace
}  // namespace e2e
