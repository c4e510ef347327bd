#pragma once

#include <string>
#include <vector>

#include "toolkit/core/TWinControl.h"

namespace tk {

enum class TBorderStyle { bsNone, bsSingle };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line text box. Its lines are word-wrapped into the box; only whole displayed
// lines are drawn, so text below the box waits until it is scrolled into view.
class TMemo : public TWinControl {
public:
    static constexpr std::string_view ClassName = "TMemo";

    explicit TMemo(TComponent* owner);

    const std::vector<std::string>& Lines() const { return lines_; }
    void SetLines(std::vector<std::string> lines);

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s) { borderStyle_ = s; Invalidate(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; Invalidate(); }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s) { scrollBars_ = s; }
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool on) { wantReturns_ = on; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool on) { wantTabs_ = on; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool on) { hideSelection_ = on; }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }

    // The first displayed line at the top of the box.
    int topLine() const { return topLine_; }
    // How many whole displayed lines fit in the box.
    int visibleLineCount() const;

    void paint(gfx::Canvas& canvas) const override;

private:
    std::vector<std::string> lines_;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool hideSelection_ = true;
    int maxLength_ = 0;
    int topLine_ = 0;
};

}  // namespace tk
