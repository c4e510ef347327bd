#pragma once

// A multi-line text box that edits like the classic edit control. The text, its rows, the
// caret and undo live in text::TextDocument; this control maps keys and the mouse onto it,
// keeps the caret's row in view by scrolling whole rows (there are no scroll bars), paints,
// blinks the caret while focused and talks to the clipboard.

#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/application/ScopedTimer.h"
#include "toolkit/core/controls/CaretBlink.h"
#include "toolkit/core/controls/TWinControl.h"
#include "toolkit/core/text/CaretMotion.h"
#include "toolkit/core/text/DocumentPainter.h"
#include "toolkit/core/text/TextDocument.h"
#include "toolkit/core/text/TextWrap.h"

namespace tk {

enum class TBorderStyle { bsNone, bsSingle };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TWinControl {
public:
    static constexpr std::string_view ClassName = "TMemo";

    explicit TMemo(TComponent* owner);

    // The lines between the line breaks (Windows-1252).
    std::vector<std::string> Lines() const { return document_.lines(); }
    void SetLines(std::vector<std::string> lines);
    // The whole text with CR LF line breaks.
    std::string Text() const { return document_.text(); }
    void SetText(const std::string& win1252);

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    // Stored and reported; the box never shows scroll bars.
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s) { scrollBars_ = s; }
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool on) { wantReturns_ = on; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool on) { wantTabs_ = on; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool on);
    // 0: no limit. Throws std::invalid_argument for a negative length.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);

    // The selection in bytes of Text(). Setting the start drops the selection; setting the
    // length selects from the start, with the caret at the end.
    std::size_t SelStart() const { return document_.selection().start; }
    void SetSelStart(std::size_t start);
    std::size_t SelLength() const;
    void SetSelLength(std::size_t length);
    std::string SelText() const { return document_.selectedText(); }
    void SelectAll();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();
    // A screen reader's edit: characters [start, end) of the text as a reader counts them
    // (LF line ends), replaced by UTF-8 text as a paste over their selection would.
    void replaceForReader(std::size_t start, std::size_t end, const std::string& utf8);

    // The first displayed row at the top of the box.
    int topLine() const { return static_cast<int>(topRow_); }
    // How many whole displayed rows fit in the box.
    int visibleLineCount() const;
    // The text model, wrapped for the box as it is now.
    const text::TextDocument& document() const;
    bool caretShown() const { return blink_.caretShown(); }
    // Where the caret is in the box's coordinates, shown or not; none when its row is
    // scrolled out of view.
    std::optional<gfx::Rect> caretBounds() const;
    // Where each byte of Text() is, in the memo's coordinates (see text::characterBoxes).
    std::vector<gfx::Rect> characterBounds() const;

    void paint(gfx::Canvas& canvas) const override;
    void mouseDown(const MouseEvent&) override;
    void mouseMove(const MouseEvent&) override;
    void mouseUp(const MouseEvent&) override;
    bool wantsKey(const KeyEvent& e) const override;
    void keyDown(const KeyEvent& e) override;
    void focusChanged() override;

protected:
    void fontChanged() override;
    void visibilityChanged() override;

private:
    // Focused in the active window: only then does the caret show and blink.
    bool caretWanted() const;
    // The part of the box that shows text: inside the border, if any.
    gfx::Rect textArea() const;
    // The rows in view as the box paints them, in textArea()'s coordinates.
    text::DocumentView view() const;
    int lineHeight() const;
    std::size_t pageRows() const;
    // Wraps the text again when the box's width or font changed since the last time.
    void syncLayout() const;

    void move(text::Motion motion, bool extend);
    void pageBy(int direction, bool extend);
    void type(std::string_view win1252);
    // After every change of text or caret: scrolls the caret into view and repaints.
    void caretChanged(bool keepGoal = false);
    void scrollToCaret();

    text::CaretPlace placeAt(gfx::Point p, bool oneRowBeyond) const;
    void dragTo(gfx::Point p);
    void endDrag();
    TApplication* application() const;

    mutable text::TextDocument document_;
    mutable std::optional<AdvanceTable> advances_;  // of the current font, made on first use
    std::size_t topRow_ = 0;
    int scrollX_ = 0;  // only without word wrap
    std::optional<int> goalX_;
    bool dragging_ = false;
    std::optional<text::TextRange> wordDrag_;  // after a double click a drag selects whole words
    gfx::Point dragPoint_;
    ScopedTimer dragScroll_;
    CaretBlink blink_{[this] { Invalidate(); }};

    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool hideSelection_ = true;
    int maxLength_ = 0;
};

}  // namespace tk
