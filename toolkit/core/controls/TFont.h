#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/core/controls/TColor.h"
#include "toolkit/graphics/FontCache.h"

namespace tk {

enum class FontStyle : unsigned { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

constexpr int DEFAULT_CHARSET = 1;
constexpr int ANSI_CHARSET = 0;

// A control's font settings. The face itself comes from the application's font cache on
// first use and is looked up again only after a change.
class TFont {
public:
    // Without a cache (a control outside any application) the settings work, faces do not.
    explicit TFont(gfx::FontCache* cache) : cache_(cache) {}

    const std::string& Name() const { return name_; }
    int Height() const { return height_; }
    int Charset() const { return charset_; }
    TColor Color() const { return color_; }
    unsigned Style() const { return style_; }

    void SetName(std::string name);
    void SetHeight(int height);
    void SetCharset(int charset);
    void SetColor(TColor color);
    void SetStyle(unsigned style);
    // The settings only; each font keeps its own cache.
    void Assign(const TFont& other);

    const gfx::Font& face() const;

    // Called after every change; the owning control re-measures and repaints.
    std::function<void()> OnChange;

    friend bool operator==(const TFont& a, const TFont& b) {
        return a.name_ == b.name_ && a.height_ == b.height_ && a.charset_ == b.charset_ &&
               a.color_ == b.color_ && a.style_ == b.style_;
    }

private:
    void changed();

    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    int charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    unsigned style_ = 0;
    gfx::FontCache* cache_;
    mutable std::shared_ptr<const gfx::Font> face_;
};

}  // namespace tk
