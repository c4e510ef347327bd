// The CLIPBOARD selection between the platform and another X client, each way, including
// owners that answer badly or not at all.

#include "tests/e2e/PlatformFixture.h"
#include "tests/e2e/harness/ClipboardOwner.h"

namespace e2e {
namespace {

struct PasteCase {
    const char* name;
    std::string bytes;
    ClipboardOwner::Answer answer;
    std::optional<std::string> expected;
};

class PasteOnXvfb : public PlatformOnXvfb, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteOnXvfb, ReadsWhatAnotherOwnerOffers) {
    const PasteCase& c = GetParam();
    ClipboardOwner owner(server_.display(), c.bytes, c.answer);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(platform_->clipboardText(), c.expected);
    // An owner that never answers costs a bounded wait, not a hang.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, PasteOnXvfb,
    ::testing::Values(PasteCase{"Utf8", "riga uno\nper\xc3\xb2", ClipboardOwner::Answer::Utf8,
                                "riga uno\nper\xc3\xb2"},
                      PasteCase{"Latin1Only", "per\xf2", ClipboardOwner::Answer::Latin1Only, "per\xc3\xb2"},
                      PasteCase{"BrokenUtf8", "per\xf2", ClipboardOwner::Answer::BrokenUtf8, std::nullopt},
                      PasteCase{"Silent", "x", ClipboardOwner::Answer::Never, std::nullopt}),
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
