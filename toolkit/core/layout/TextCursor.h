#pragma once

// A read position in a layout's text that knows its line and column, so that every error the text
// parser raises can point at the place as "file:line:column".

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/core/layout/LayoutTree.h"

namespace tk::layout {

class TextCursor {
public:
    struct Mark {
        std::size_t offset = 0;
        SourceLocation location{1, 1};
    };

    TextCursor(std::string_view text, std::string_view sourceName) : text_(text), sourceName_(sourceName) {}

    bool atEnd() const { return here_.offset >= text_.size(); }
    bool atLineEnd() const { return atEnd() || peek() == '\n' || peek() == '\r'; }
    // '\0' past the end; callers that care test atEnd() first.
    char peek(std::size_t ahead = 0) const;
    void advance();

    SourceLocation location() const { return here_.location; }
    Mark mark() const { return here_; }
    void rewind(Mark to) { here_ = to; }

    void skipBlanks();      // spaces and tabs
    void skipWhitespace();  // blanks and line breaks

    // What stands at the cursor, for "found ..." in messages: "end of file", "'Caption'", "byte 0xC3".
    std::string describeHere() const;

    [[noreturn]] void fail(SourceLocation at, std::string_view message) const;
    [[noreturn]] void failHere(std::string_view message) const { fail(here_.location, message); }

private:
    std::string_view text_;
    std::string_view sourceName_;
    Mark here_;
};

}  // namespace tk::layout
