// A main window that cannot be built: the error box, exit code 1, no main window shown.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "tests/unit/core/TrickFixture.h"
#include "toolkit/core/binding/LayoutBinder.h"
#include "toolkit/core/layout/LayoutBinary.h"
#include "toolkit/core/layout/LayoutError.h"
#include "ui/StoredLayout.h"

namespace corvalina::test {
namespace {

// Damages copies of the stored layout, either as raw bytes or by parsing, changing and rewriting
// its tree, and starts the program on each copy as its TFORM1 resource. The fixture's runWith
// queues the look at the error box and the Enter that answers it before the start-up begins, then
// returns the exit code along with the box's caption and the exception's text. The last test skips
// the start-up and hands altered trees straight to checkLayout.
struct BrokenLayout {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* messagePart;
};

std::vector<std::uint8_t> storedBytes() {
    const auto s = Unit1::storedLayout();
    return {s.begin(), s.end()};
}

// Every caller passes less than the stored size; a larger one would pad the layout with zero bytes
// instead of cutting it.
std::vector<std::uint8_t> truncated(std::size_t size) {
    auto bytes = storedBytes();
    bytes.resize(size);
    return bytes;
}

// Copies exactly four characters and no terminator, so the signature must have at least four.
std::vector<std::uint8_t> withSignature(const char* signature) {
    auto bytes = storedBytes();
    std::copy(signature, signature + 4, bytes.begin());
    return bytes;
}

// The first picture's file no longer starts with "BM".
std::vector<std::uint8_t> withoutBitmapSignature() {
    auto bytes = storedBytes();
    const std::string tag = "TBitmap";
    // The search stops at the first match, so a later picture stays intact. The 7 letters of the
    // name are followed by a four-byte size, which puts the first byte of the file 7 + 4 = 11
    // bytes after the match.
    const auto at = std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end());
    EXPECT_NE(at, bytes.end());
    *(at + static_cast<std::ptrdiff_t>(tag.size()) + 4) = 'X';
    return bytes;
}

// The stored layout with some of the window's own values replaced.
std::vector<std::uint8_t> withFormValues(std::initializer_list<tk::layout::Property> values) {
    tk::layout::ObjectNode root = tk::layout::readLayoutBinary(Unit1::storedLayout());
    // Only properties the window itself already has are replaced. A name that is not among them
    // changes nothing, and children are not searched.
    for (const tk::layout::Property& value : values)
        for (tk::layout::Property& p : root.properties)
            if (p.name == value.name) p.value = value.value;
    return tk::layout::writeLayoutBinary(root);
}

tk::layout::Property integer(const char* name, std::int32_t value) {
    return {name, tk::layout::Value::integer(value)};
}

tk::layout::Property identifier(const char* name, const char* value) {
    return {name, tk::layout::Value::identifier(value)};
}

class FailurePathTest : public TrickFixture {
protected:
    // Runs the entry's steps over the given resources, answering the error box with Enter.
    int runWith(tk::ResourceTable resources, std::string& boxCaption, std::string& boxText) {
        platform.setExecutablePath(kExecutable);
        app = std::make_unique<tk::TApplication>(platform, fontEngine, resources);
        // Queued ahead of the Enter below, so the caption is read while the box is still open. A
        // failed ASSERT leaves only this lambda; the caption then stays empty and the caller's
        // comparison fails too.
        platform.call([&] {
            HeadlessWindow* box = messageWindow();
            ASSERT_NE(box, nullptr);
            boxCaption = box->caption();
        });
        platform.pressKey(Key::Enter);
        return tk::runGuarded(*app, [&] {
            app->Initialize();
            // The text comes from the exception, not from the box. Rethrowing matters: runGuarded
            // has to see the failure to turn it into the exit code, and Run is never reached.
            try {
                app->CreateForm(Unit1::Form1);
            } catch (const std::exception& e) {
                boxText = e.what();
                throw;
            }
            app->Run();
        });
    }
};

TEST_F(FailurePathTest, ABrokenLayoutShowsTheErrorAndExitsWithOne) {
    // The smallest damage is the loss of the last byte alone. The final case has to change two
    // values together: a height of -1000 designed at 24 dots per inch becomes -1000 * 96 / 24 =
    // -4000 at 96.
    const std::array cases{
        BrokenLayout{"empty", {}, "missing"},
        BrokenLayout{"signature", withSignature("XPF0"), "TPF0"},
        BrokenLayout{"cut among the labels", truncated(100), "truncated"},
        BrokenLayout{"cut inside a picture", truncated(storedBytes().size() / 2), "Image1.Picture.Data"},
        BrokenLayout{"picture that is no bitmap", withoutBitmapSignature(), "BM"},
        BrokenLayout{"cut before the end", truncated(storedBytes().size() - 1), "truncated"},
        // The window's own values, read before anything is scaled or shown.
        BrokenLayout{"position", withFormValues({identifier("Position", "poBogus")}),
                     "Form1.Position: unknown position 'poBogus'"},
        BrokenLayout{"colour", withFormValues({identifier("Color", "clBogus")}),
                     "Form1.Color: unknown colour 'clBogus'"},
        BrokenLayout{"density of 0", withFormValues({integer("PixelsPerInch", 0)}),
                     "Form1.PixelsPerInch: density 0 is outside"},
        BrokenLayout{"negative density", withFormValues({integer("PixelsPerInch", -96)}),
                     "Form1.PixelsPerInch: density -96 is outside"},
        BrokenLayout{"font height of 0", withFormValues({integer("Font.Height", 0)}),
                     "Form1.Font.Height: font height 0 is outside"},
        BrokenLayout{"text height of 0", withFormValues({integer("TextHeight", 0)}),
                     "Form1.TextHeight: text height 0 is not"},
        // Each value is fine alone; together they ask for a 4000-pixel font on this screen.
        BrokenLayout{"font too large for the screen",
                     withFormValues({integer("PixelsPerInch", 24), integer("Font.Height", -1000)}),
                     "Form1, designed at 24 dots per inch with text height 13, cannot be fitted to 96: font "
                     "height -1000 becomes -4000"},
    };
    for (const BrokenLayout& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array resources{tk::Resource{"TFORM1", c.bytes}};
        std::string caption, text;
        EXPECT_EQ(runWith(tk::ResourceTable(resources), caption, text), 1);
        EXPECT_EQ(caption, "Application Error");
        EXPECT_NE(text.find(c.messagePart), std::string::npos) << text;
        // No main window ever reached the screen.
        for (HeadlessWindow* w : platform.windows()) EXPECT_EQ(w->showCount(), 0);
        // Clears away this case's run before the next one starts on the same platform. GoogleTest
        // calls TearDown once more after the test body, so it has to bear being called repeatedly.
        TearDown();
    }
}

TEST_F(FailurePathTest, AMissingLayoutResourceIsNamed) {
    std::string caption, text;
    // Here the table has no entry at all, while the "empty" case above has a TFORM1 entry of zero
    // bytes.
    EXPECT_EQ(runWith(tk::ResourceTable(), caption, text), 1);
    EXPECT_EQ(caption, "Application Error");
    EXPECT_NE(text.find("TFORM1"), std::string::npos) << text;
}

TEST_F(FailurePathTest, ABrokenIconIsAnErrorOfTheStartUpToo) {
    // An icon file begins with two zero bytes, and these begin with "BM". The layout beside them
    // is intact, so only the icon can make the start fail.
    const std::vector<std::uint8_t> notAnIcon{'B', 'M', 0, 0, 1, 0};
    const auto layout = storedBytes();
    const std::array resources{tk::Resource{"TFORM1", layout}, tk::Resource{"MAINICON", notAnIcon}};
    std::string caption, text;
    // The text is not checked here, because runWith records it only for exceptions thrown by
    // CreateForm.
    EXPECT_EQ(runWith(tk::ResourceTable(resources), caption, text), 1);
    EXPECT_EQ(caption, "Application Error");
    for (HeadlessWindow* w : platform.windows()) EXPECT_EQ(w->showCount(), 0);
}

TEST(LayoutCheck, UnknownNamesAreRejectedBeforeAnythingIsBuilt) {
    HeadlessPlatform platform;
    tk::TApplication app(platform, tk::gfx::openDefaultFontEngine(), tk::ResourceTable());
    const auto good = tk::layout::readLayoutBinary(Unit1::storedLayout());
    // The unchanged tree has to pass first; otherwise a rejection below would not show that the
    // mutation caused it.
    EXPECT_NO_THROW(tk::checkLayout(good, Unit1::TForm1::bindings(), app));

    // The function pointer takes only lambdas without captures, so each mutation must find what it
    // changes from the root it is given.
    struct Mutation {
        const char* what;
        void (*apply)(tk::layout::ObjectNode&);
        const char* messagePart;
    };
    const std::array mutations{
        Mutation{"class", [](tk::layout::ObjectNode& r) { r.children[0].className = "TPanel"; }, "TPanel"},
        Mutation{"property", [](tk::layout::ObjectNode& r) { r.children[0].properties[0].name = "Lefty"; },
                 "Lefty"},
        Mutation{"field", [](tk::layout::ObjectNode& r) { r.children[0].name = "Label9"; }, "Label9"},
        Mutation{"handler",
                 [](tk::layout::ObjectNode& r) {
                     for (auto& child : r.children)
                         for (auto& p : child.properties)
                             if (p.name == "OnClick") p.value = tk::layout::Value::identifier("Button9Click");
                 },
                 "Button9Click"},
        Mutation{"form class", [](tk::layout::ObjectNode& r) { r.className = "TForm2"; }, "TForm2"},
        Mutation{"identifier value",
                 [](tk::layout::ObjectNode& r) {
                     for (auto& child : r.children)
                         for (auto& p : child.properties)
                             if (p.name == "BorderStyle") p.value = tk::layout::Value::identifier("bsFancy");
                 },
                 "bsFancy"},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(m.what);
        // Each mutation gets a fresh copy; changes left over from an earlier one could be rejected
        // in its place.
        auto tree = good;
        m.apply(tree);
        try {
            tk::checkLayout(tree, Unit1::TForm1::bindings(), app);
            // Reached only when checkLayout did not throw. It records the failure and lets the
            // remaining mutations run, whereas an exception other than LayoutError would leave the
            // loop and fail the test.
            ADD_FAILURE() << "accepted";
        } catch (const tk::layout::LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(m.messagePart), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace corvalina::test
