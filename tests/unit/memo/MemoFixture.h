#pragma once

// One text box on a form of its own on the headless platform, focused, and a notation for
// its state: the text with "|" at the caret and "^" at the selection's anchor when there is
// a selection; "\n" stands for the CR LF line break.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TMemo.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/headless/HeadlessPlatform.h"

namespace corvalina::test {

using tk::gfx::Point;
using tk::platform::Key;
using tk::platform::headless::HeadlessPlatform;
using tk::platform::headless::HeadlessWindow;

struct MemoState {
    std::string text;  // CR LF line breaks
    std::size_t anchor = 0;
    std::size_t caret = 0;
};

inline MemoState parseState(std::string_view notation) {
    MemoState state;
    bool anchorSeen = false;
    for (char c : notation) {
        if (c == '|') {
            state.caret = state.text.size();
        } else if (c == '^') {
            state.anchor = state.text.size();
            anchorSeen = true;
        } else if (c == '\n') {
            state.text += "\r\n";
        } else {
            state.text += c;
        }
    }
    if (!anchorSeen) state.anchor = state.caret;
    return state;
}

inline std::string renderState(const tk::TMemo& memo) {
    const tk::text::TextDocument& doc = memo.document();
    const std::string text = memo.Text();
    std::string out;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == doc.anchor() && doc.hasSelection()) out += '^';
        if (i == doc.caret().position) out += '|';
        if (i == text.size()) break;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

class MemoFixture : public ::testing::Test {
protected:
    static constexpr int kMemoLeft = 20;
    static constexpr int kMemoTop = 30;
    static constexpr int kRows = 5;

    void SetUp() override {
        platform.setExecutablePath("/usr/local/bin/memo_tests");
        app = std::make_unique<tk::TApplication>(platform, tk::gfx::openDefaultFontEngine(),
                                                 tk::ResourceTable{});
        form = &app->create<tk::TForm>();
        form->SetBounds({100, 100, 420, 300});
        memo = &form->create<tk::TMemo>();
        memo->SetParent(form);
        memo->SetBorderStyle(tk::TBorderStyle::bsNone);
        lineHeight = memo->Font().face().height();
        advances = std::make_unique<tk::AdvanceTable>(memo->Font().face());
        // "one two three" wraps after the blank of "one two ".
        memo->SetBounds(
            {kMemoLeft, kMemoTop, advances->width("one two ") + (*advances)['t'] - 1, kRows * lineHeight});
        form->Show();
        memo->SetFocus();
        drain();
    }

    void TearDown() override { app.reset(); }

    HeadlessWindow& window() { return *static_cast<HeadlessWindow*>(form->window()); }

    void drain() {
        while (platform.pendingEvents() > 0) app->handleMessage();
        app->processMessages();
    }

    void setState(std::string_view notation) {
        const MemoState state = parseState(notation);
        ASSERT_LE(state.anchor, state.caret) << "a starting state has its caret at the selection's end";
        memo->SetText(state.text);
        memo->SetSelStart(state.anchor);
        memo->SetSelLength(state.caret - state.anchor);
        drain();
    }

    // The window point over the left edge of the byte at `position`, or `dx` past the end of
    // its row when `position` ends one.
    Point pointAt(std::size_t position, int dx = 0) {
        const tk::text::TextLayout& layout = memo->document().layout();
        const std::size_t row = layout.rowOf({position, false});
        const int x = layout.xOf(row, position) + dx;
        const int y = (static_cast<int>(row) - memo->topLine()) * lineHeight + lineHeight / 2;
        return {kMemoLeft + x, kMemoTop + y};
    }

    HeadlessPlatform platform;
    std::unique_ptr<tk::TApplication> app;
    tk::TForm* form = nullptr;
    tk::TMemo* memo = nullptr;
    int lineHeight = 0;
    std::unique_ptr<tk::AdvanceTable> advances;
};

}  // namespace corvalina::test
