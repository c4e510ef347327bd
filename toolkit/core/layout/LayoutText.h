#pragma once

// The layout's text form, as written by hand in ui/*.layout:
//
//   object Form1: TForm1
//     Left = 192
//     Caption = 'Corvalina'#242' '+
//       'more'
//     Font.Style = []
//     object Memo1: TMemo
//       Lines.Strings = (
//         'first line '
//         '')
//       OnClick = Button1Click
//     end
//   end
//
// Values: signed decimal integers; strings of '...' pieces ('' is a quote) and #nnn Windows-1252 byte
// codes, joined by '+' across lines; identifiers; True and False; [a, b] sets of identifiers;
// ( ... ) lists of strings; { ... } binary data as hex digits, or {TBitmap 'cards.bmp'}, which stores
// that BMP file as a picture. The file is ASCII only. Properties of an object come before its child
// objects.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "toolkit/core/layout/LayoutTree.h"

namespace tk::layout {

// Reads the picture file named in a {TBitmap 'name'} value. Throws any std::exception when it cannot;
// the parser reports that at the file name's place.
using PictureLoader = std::function<std::vector<std::uint8_t>(std::string_view fileName)>;

// Throws LayoutError "sourceName:line:column: what was expected, found what" on the first fault.
ObjectNode parseLayoutText(std::string_view text, std::string_view sourceName,
                           const PictureLoader& loadPicture);

}  // namespace tk::layout
