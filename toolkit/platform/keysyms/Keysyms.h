#pragma once

// The keysyms the toolkit gives a meaning to, by the numbers the X protocol fixed for them
// (X11/keysymdef.h and xkbcommon-keysyms.h name the same values).

#include <cstdint>

namespace tk::platform::keysyms {

using Keysym = std::uint32_t;

inline constexpr Keysym BackSpace = 0xff08;
inline constexpr Keysym Tab = 0xff09;
inline constexpr Keysym Return = 0xff0d;
inline constexpr Keysym Escape = 0xff1b;
inline constexpr Keysym Home = 0xff50;
inline constexpr Keysym Left = 0xff51;
inline constexpr Keysym Up = 0xff52;
inline constexpr Keysym Right = 0xff53;
inline constexpr Keysym Down = 0xff54;
inline constexpr Keysym Prior = 0xff55;  // Page Up
inline constexpr Keysym Next = 0xff56;   // Page Down
inline constexpr Keysym End = 0xff57;
inline constexpr Keysym Insert = 0xff63;
inline constexpr Keysym Delete = 0xffff;
inline constexpr Keysym ISO_Left_Tab = 0xfe20;  // Shift+Tab

inline constexpr Keysym KP_Space = 0xff80;
inline constexpr Keysym KP_Tab = 0xff89;
inline constexpr Keysym KP_Enter = 0xff8d;
inline constexpr Keysym KP_Home = 0xff95;
inline constexpr Keysym KP_Left = 0xff96;
inline constexpr Keysym KP_Up = 0xff97;
inline constexpr Keysym KP_Right = 0xff98;
inline constexpr Keysym KP_Down = 0xff99;
inline constexpr Keysym KP_Prior = 0xff9a;
inline constexpr Keysym KP_Next = 0xff9b;
inline constexpr Keysym KP_End = 0xff9c;
inline constexpr Keysym KP_Insert = 0xff9e;
inline constexpr Keysym KP_Delete = 0xff9f;

// Latin-1 keysyms are the characters' own code points.
inline constexpr Keysym space = 0x0020;
inline constexpr Keysym A = 0x0041;
inline constexpr Keysym Z = 0x005a;
inline constexpr Keysym a = 0x0061;
inline constexpr Keysym z = 0x007a;

}  // namespace tk::platform::keysyms
