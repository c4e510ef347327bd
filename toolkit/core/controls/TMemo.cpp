/*
 * Turns keys, mouse events and clipboard text into edits and caret moves on the document, then
 * paints the result. Work on rows needs the text wrapped for the current font and width, so
 * commands call syncLayout first, change the document, and finish with caretChanged to scroll and
 * repaint. Painting, hit testing and caret bounds share topRow_ and scrollX_ as the view's
 * position. A drag lasts from mouseDown, through moves or timer ticks, until endDrag.
 */
#include "toolkit/core/controls/TMemo.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/core/text/DocumentPainter.h"
#include "toolkit/core/text/TextConversions.h"
#include "toolkit/graphics/StylePainter.h"

namespace tk {

using platform::Key;
using text::CaretPlace;
using text::Motion;

namespace {

// While a drag holds the pointer outside the box, the text scrolls one row per tick.
constexpr std::chrono::milliseconds kDragScrollInterval{100};

// Rounds towards minus infinity, where C++ division rounds towards zero. With 16-pixel rows, a
// point 1 pixel above the text gives -1 / 16 = 0, less 1 for the remainder with differing signs,
// so it lands in row -1 and not in row 0.
int floorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
    SetColor(clWindow);
    SetParentColor(false);
}

// --- properties ---------------------------------------------------------------------

void TMemo::SetLines(std::vector<std::string> lines) {
    document_.setLines(lines);
    // The old scroll position could lie beyond the end of the new text.
    topRow_ = 0;
    scrollX_ = 0;
    Invalidate();
}

void TMemo::SetText(const std::string& win1252) {
    document_.setText(win1252);
    topRow_ = 0;
    scrollX_ = 0;
    Invalidate();
}

void TMemo::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    Invalidate();
}

void TMemo::SetWordWrap(bool on) {
    wordWrap_ = on;
    // scrollToCaret leaves scrollX_ alone while wrapping is on, so an old sideways offset would
    // otherwise stay and shift the wrapped rows.
    scrollX_ = 0;
    Invalidate();
}

void TMemo::SetHideSelection(bool on) {
    hideSelection_ = on;
    Invalidate();
}

void TMemo::SetMaxLength(int n) {
    // Must come before the cast below, which would turn a negative number into a huge limit.
    if (n < 0)
        throw std::invalid_argument("TMemo '" + Name() + "': MaxLength " + std::to_string(n) +
                                    " is negative");
    maxLength_ = n;
    document_.setMaxLength(static_cast<std::size_t>(n));
}

void TMemo::SetSelStart(std::size_t start) {
    syncLayout();
    document_.select({start, start});
    caretChanged();
}

std::size_t TMemo::SelLength() const {
    const text::TextRange range = document_.selection();
    return range.end - range.start;
}

void TMemo::SetSelLength(std::size_t length) {
    syncLayout();
    const std::size_t start = SelStart();
    // The length is cut to what is left after start, which also keeps the sum from overflowing.
    // With 10 bytes of text, start 7 and length 50, the selection is 7 to 10.
    document_.select({start, start + std::min(length, document_.size() - start)});
    caretChanged();
}

void TMemo::fontChanged() {
    // The table measures the old font. It is dropped before the base class reacts, and syncLayout
    // makes a new one on next use.
    advances_.reset();
    TWinControl::fontChanged();
}

void TMemo::visibilityChanged() {
    if (!Visible()) endDrag();
}

// --- geometry and scrolling ---------------------------------------------------------

gfx::Rect TMemo::textArea() const {
    const gfx::Rect box{0, 0, Width(), Height()};
    return borderStyle_ == TBorderStyle::bsSingle ? box.inflated(-2) : box;
}

int TMemo::lineHeight() const {
    // At least 1, because row numbers are found by dividing by this height.
    return std::max(1, Font().face().height());
}

int TMemo::visibleLineCount() const {
    return std::max(0, textArea().height) / lineHeight();
}

std::size_t TMemo::pageRows() const {
    // At least one row, so paging still moves and scrollToCaret has a valid page even in a box too
    // low for a whole row.
    return static_cast<std::size_t>(std::max(1, visibleLineCount()));
}

// Const so that painting and queries can bring the wrap up to date, which is why the document and
// the table are mutable. Row numbers taken before a change of width or font may name other rows
// afterwards.
void TMemo::syncLayout() const {
    if (!advances_) advances_.emplace(Font().face());
    document_.setWrap(*advances_, wordWrap_ ? std::max(0, textArea().width) : text::TextLayout::kNoWrap);
}

const text::TextDocument& TMemo::document() const {
    syncLayout();
    return document_;
}

// Scrolls no further than needed to show the caret's row, and expects a synced layout. With
// topRow_ 10 and 5 rows to a page, a caret on row 17 is past row 14, the last in view, so topRow_
// becomes 17 + 1 - 5 = 13.
void TMemo::scrollToCaret() {
    const std::size_t row = document_.caretRow();
    const std::size_t page = pageRows();
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + page)
        topRow_ = row + 1 - page;
    if (wordWrap_) return;
    // Without word wrap a long line scrolls sideways, a third of the box at a time.
    const int x = document_.layout().xOf(row, document_.caret().position);
    const int width = std::max(1, textArea().width);
    // For a width of 300 and scrollX_ 320, a caret at x 290 moves the view to 290 - 100 = 190, and
    // one at x 650 moves it to 650 - 300 + 100 = 450. Either way a third of the box lies beyond
    // the caret in the direction it went.
    if (x < scrollX_)
        scrollX_ = std::max(0, x - width / 3);
    else if (x >= scrollX_ + width)
        scrollX_ = x - width + width / 3;
}

void TMemo::caretChanged(bool keepGoal) {
    // Vertical moves keep the goal so that a run of them shares one x; after anything else the
    // next vertical move takes a fresh one.
    if (!keepGoal) goalX_.reset();
    scrollToCaret();
    if (caretWanted())
        if (TApplication* app = application()) blink_.restart(*app);
    Invalidate();
}

TApplication* TMemo::application() const {
    TForm* f = form();
    return f ? &f->Application() : nullptr;
}

// --- editing commands ---------------------------------------------------------------

void TMemo::move(Motion motion, bool extend) {
    syncLayout();
    const bool vertical = text::isVertical(motion);
    // The first vertical move of a run records the caret's x. Going down from x 80 across a row
    // only 30 wide can then return to about 80 on a longer row, where the caret's own x would have
    // become 30.
    if (vertical && !goalX_) {
        const std::size_t row = document_.caretRow();
        goalX_ = document_.layout().xOf(row, document_.caret().position);
    }
    document_.moveCaret(text::caretTarget(document_, motion, goalX_.value_or(0), pageRows()), extend);
    caretChanged(vertical);
}

void TMemo::pageBy(int direction, bool extend) {
    // The view moves a page and the caret with it, keeping its place in the box.
    const std::size_t page = pageRows();
    // Reads the row count before move() syncs the layout, so the caller must have synced it
    // already, as keyDown does.
    const std::size_t rows = document_.layout().rowCount();
    const std::size_t lastTop = rows > page ? rows - page : 0;
    // With 20 rows and 6 to a page, lastTop is 14: paging down from 10 stops at 14, not 16. Paging
    // up from 4 goes to 0, since the unsigned 4 - 6 would wrap to a huge row.
    topRow_ = direction > 0 ? std::min(topRow_ + page, lastTop) : (topRow_ > page ? topRow_ - page : 0);
    move(direction > 0 ? Motion::PageDown : Motion::PageUp, extend);
}

void TMemo::type(std::string_view win1252) {
    if (readOnly_ || win1252.empty()) return;
    syncLayout();
    // Typing is marked as its own kind of edit, while cut and paste pass none. When the document
    // reports no change, the view and the goal x stay as they are.
    if (document_.replaceSelection(win1252, text::EditKind::Typing)) caretChanged();
}

void TMemo::SelectAll() {
    syncLayout();
    document_.selectAll();
    caretChanged();
}

void TMemo::CopyToClipboard() {
    TApplication* app = application();
    if (!app || !document_.hasSelection()) return;
    app->platform().setClipboardText(text::toClipboard(document_.selectedText()));
}

void TMemo::CutToClipboard() {
    if (readOnly_ || !document_.hasSelection()) return;
    CopyToClipboard();
    syncLayout();
    if (document_.replaceSelection({})) caretChanged();
}

void TMemo::PasteFromClipboard() {
    TForm* owner = form();
    if (readOnly_ || !owner) return;
    owner->requestClipboardText([this](const std::optional<std::string>& utf8) {
        // Nothing usable, or an owner that did not answer in time: the text stays as it was.
        if (readOnly_ || !utf8 || utf8->empty()) return;
        // This runs when the answer arrives, so read-only and the wrap are checked as they are
        // now, not as they were when the paste was requested.
        syncLayout();
        if (document_.replaceSelection(text::fromClipboard(*utf8))) caretChanged();
    });
}

void TMemo::replaceForReader(std::size_t start, std::size_t end, const std::string& utf8) {
    if (readOnly_) return;
    const std::string text = Text();
    // A reader's characters count each CR LF once.
    const auto byteOf = [&](std::size_t characters) {
        // Steps over CR without counting it. In the text ab, CR LF, cd, a count of 3 covers a, b
        // and LF and gives byte 4, the start of cd. A count past the end gives the text's size.
        std::size_t at = 0;
        for (; at < text.size() && characters > 0; ++at)
            if (text[at] != '\r') --characters;
        return at;
    };
    // Taking the smaller and larger value accepts a range given backwards and keeps to - from from
    // wrapping.
    const std::size_t from = byteOf(std::min(start, end));
    const std::size_t to = byteOf(std::max(start, end));
    SetSelStart(from);
    SetSelLength(to - from);
    syncLayout();
    if (document_.replaceSelection(text::fromClipboard(utf8))) caretChanged();
}

void TMemo::Undo() {
    if (readOnly_) return;
    syncLayout();
    if (document_.undo()) caretChanged();
}

// --- keys ---------------------------------------------------------------------------

bool TMemo::wantsKey(const KeyEvent& e) const {
    // keyDown repeats this test, so a key refused here never edits the text. Read-only plays no
    // part: the box still claims its editing keys, and the commands then ignore them.
    const bool ctrl = (e.modifiers & platform::Ctrl) != 0;
    if (e.modifiers & platform::Alt) return false;
    switch (e.key) {
        case Key::Tab:
            return wantTabs_ && !ctrl;
        case Key::Escape:
            return false;
        case Key::Enter:
            // Ctrl+Enter breaks the line even where Enter belongs to the form.
            return wantReturns_ || ctrl;
        case Key::Backspace:
        case Key::Delete:
        case Key::Insert:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
        case Key::Home:
        case Key::End:
        case Key::PageUp:
        case Key::PageDown:
            return true;
        case Key::A:
        case Key::C:
        case Key::V:
        case Key::X:
        case Key::Z:
            if (ctrl) return true;
            break;
        default:
            break;
    }
    // Other keys count only if they produced text, and with Ctrl held they go to the form even
    // then.
    return !ctrl && !e.text.empty();
}

void TMemo::keyDown(const KeyEvent& e) {
    if (!wantsKey(e)) return;
    const bool shift = (e.modifiers & platform::Shift) != 0;
    const bool ctrl = (e.modifiers & platform::Ctrl) != 0;
    syncLayout();
    switch (e.key) {
        case Key::Left:
            return move(ctrl ? Motion::WordLeft : Motion::CharLeft, shift);
        case Key::Right:
            return move(ctrl ? Motion::WordRight : Motion::CharRight, shift);
        case Key::Up:
            return move(Motion::RowUp, shift);
        case Key::Down:
            return move(Motion::RowDown, shift);
        case Key::PageUp:
            return pageBy(-1, shift);
        case Key::PageDown:
            return pageBy(1, shift);
        case Key::Home:
            return move(ctrl ? Motion::TextStart : Motion::RowStart, shift);
        case Key::End:
            return move(ctrl ? Motion::TextEnd : Motion::RowEnd, shift);
        case Key::Backspace:
            // Backspace and Delete edit the document directly, so read-only is tested here;
            // typing, cut, paste and undo test it themselves.
            if (!readOnly_ && (ctrl ? document_.deleteWordBackward() : document_.deleteBackward()))
                caretChanged();
            return;
        case Key::Delete:
            if (shift) return CutToClipboard();
            if (!readOnly_ && document_.deleteForward()) caretChanged();
            return;
        case Key::Insert:
            if (ctrl) return CopyToClipboard();
            if (shift) return PasteFromClipboard();
            return;
        case Key::Enter:
            return type("\r\n");
        case Key::Tab:
            return type("\t");
        case Key::A:
        case Key::C:
        case Key::V:
        case Key::X:
        case Key::Z:
            // Without Ctrl these are ordinary letters and go on to type() below.
            if (!ctrl) break;
            if (e.key == Key::A) return SelectAll();
            if (e.key == Key::C) return CopyToClipboard();
            if (e.key == Key::V) return PasteFromClipboard();
            if (e.key == Key::X) return CutToClipboard();
            return Undo();
        default:
            break;
    }
    type(text::fromKeyboard(e.text));
}

bool TMemo::caretWanted() const {
    const TForm* f = form();
    return Focused() && f && f->WindowActive();
}

void TMemo::focusChanged() {
    // Losing the focus also ends a drag. A box that keeps the focus in an inactive window only
    // stops blinking.
    if (!Focused()) {
        blink_.stop();
        endDrag();
    } else if (!caretWanted()) {
        blink_.stop();
    } else if (TApplication* app = application()) {
        blink_.restart(*app);
    }
    Invalidate();
}

// --- mouse --------------------------------------------------------------------------

CaretPlace TMemo::placeAt(gfx::Point p, bool oneRowBeyond) const {
    const gfx::Rect area = textArea();
    const text::TextLayout& layout = document_.layout();
    int slot = floorDiv(p.y - area.top, lineHeight());
    // A drag beyond the box's edges reaches the row just outside it, so the text scrolls
    // a row at a time rather than jumping with the pointer.
    if (oneRowBeyond) slot = std::clamp(slot, -1, visibleLineCount());
    const auto last = static_cast<std::ptrdiff_t>(layout.rowCount()) - 1;
    // Signed arithmetic, because slot may be -1 while topRow_ is 0. Points above the text land on
    // row 0 and points below it on the last row. The clamp needs at least one row, or its upper
    // bound would be -1.
    const auto row = std::clamp(static_cast<std::ptrdiff_t>(topRow_) + slot, std::ptrdiff_t{0}, last);
    return layout.placeAt(static_cast<std::size_t>(row), p.x - area.left + scrollX_);
}

void TMemo::mouseDown(const MouseEvent& e) {
    if (e.button != platform::MouseButton::Left) return;
    syncLayout();
    const CaretPlace place = placeAt(e.position, false);
    wordDrag_.reset();
    // A double click fixes the word that a following drag grows from. Any other count, a third
    // click included, places the caret, or extends the selection when Shift is held.
    if (e.clickCount == 2) {
        wordDrag_ = text::wordAt(document_.buffer(), place.position);
        document_.select(*wordDrag_);
    } else {
        document_.moveCaret(place, (e.modifiers & platform::Shift) != 0);
    }
    dragging_ = true;
    dragPoint_ = e.position;
    caretChanged();
}

void TMemo::mouseMove(const MouseEvent& e) {
    if (!dragging_) return;
    dragPoint_ = e.position;
    dragTo(e.position);
    const gfx::Rect area = textArea();
    // Measured in whole rows, like the limit in placeAt. An inner height of 100 with 16-pixel rows
    // holds 6, so from 96 pixels down the pointer counts as outside and the text scrolls.
    const bool outside =
        e.position.y < area.top || e.position.y >= area.top + visibleLineCount() * lineHeight();
    if (!outside) {
        dragScroll_.stop();
    } else if (!dragScroll_.running()) {
        // A pointer held still sends no moves, so the timer repeats the drag to the last point.
        // Each repeat can reach one row further, because caretChanged has scrolled meanwhile. A
        // running timer is left alone, so that frequent moves do not put off its next tick.
        if (TApplication* app = application())
            dragScroll_.start(*app, kDragScrollInterval, [this] { dragTo(dragPoint_); });
    }
}

void TMemo::mouseUp(const MouseEvent& e) {
    if (!dragging_ || e.button != platform::MouseButton::Left) return;
    dragTo(e.position);
    endDrag();
}

void TMemo::dragTo(gfx::Point p) {
    syncLayout();
    const CaretPlace place = placeAt(p, true);
    if (!wordDrag_) {
        document_.moveCaret(place, true);
    } else {
        // The double-clicked word stays selected; the selection grows a word at a time.
        const text::TextRange word = text::wordAt(document_.buffer(), place.position);
        const bool forward = place.position >= wordDrag_->start;
        // The first call sets the fixed end and the second extends to the caret. With the word 10
        // to 14 double-clicked, dragging to a word at 20 to 25 selects from 10 to 25; dragging
        // back to one at 3 to 7 fixes 14 and puts the caret at 3.
        document_.moveCaret({forward ? wordDrag_->start : wordDrag_->end, false}, false);
        document_.moveCaret(
            {forward ? std::max(word.end, wordDrag_->end) : std::min(word.start, wordDrag_->start), false},
            true);
    }
    caretChanged();
}

void TMemo::endDrag() {
    // Hiding the box or losing the focus calls this even when no drag is under way.
    dragging_ = false;
    wordDrag_.reset();
    dragScroll_.stop();
}

// --- painting -----------------------------------------------------------------------

void TMemo::paint(gfx::Canvas& canvas) const {
    syncLayout();
    const gfx::Rect box{0, 0, Width(), Height()};
    canvas.fillRect(box, colorToRgb(Color()));
    if (borderStyle_ == TBorderStyle::bsSingle) gfx::paintEdge(canvas, box, gfx::Edge::Sunken);

    const gfx::Rect area = textArea();
    // Keeps partly visible rows and sideways-scrolled text off the border painted just before; the
    // document is drawn in the text area's own coordinates.
    gfx::ClipScope clip(canvas, {area.left, area.top}, {0, 0, area.width, area.height});
    text::paintDocument(canvas, document_, view());
}

text::DocumentView TMemo::view() const {
    text::DocumentView view;
    // A plain pointer to a face that a font change releases, so the view is built afresh for each
    // use and must not be kept.
    view.font = &Font().face();
    view.ink = colorToRgb(Font().Color());
    view.topRow = topRow_;
    view.rows = static_cast<std::size_t>(visibleLineCount());
    view.rowHeight = lineHeight();
    view.width = textArea().width;
    view.scrollX = scrollX_;
    view.showSelection = Focused() || !hideSelection_;
    view.showCaret = Focused() && blink_.caretShown();
    return view;
}

std::optional<gfx::Rect> TMemo::caretBounds() const {
    syncLayout();
    const gfx::Rect area = textArea();
    const auto caret = text::caretBox(document_, view());
    return caret ? std::optional(caret->translated(area.left, area.top)) : std::nullopt;
}

std::vector<gfx::Rect> TMemo::characterBounds() const {
    syncLayout();
    const gfx::Rect area = textArea();
    std::vector<gfx::Rect> boxes = text::characterBoxes(document_, view());
    // An empty box is left as it is, since moving it would make it look like a real position.
    for (gfx::Rect& box : boxes)
        if (box != gfx::Rect{}) box = box.translated(area.left, area.top);
    return boxes;
}

}  // namespace tk
