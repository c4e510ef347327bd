#pragma once

#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

// Every atom the platform uses, interned in one round trip when the display opens.
struct Atoms {
    Atom wmProtocols;
    Atom wmDeleteWindow;
    Atom utf8String;
    Atom netWmName;
    Atom netWmIconName;
    Atom netWmIcon;
    Atom netWmPid;
    Atom netWmWindowType;
    Atom netWmWindowTypeNormal;
    Atom netWmWindowTypeDialog;
    Atom netWmState;
    Atom netWmStateSkipTaskbar;
    Atom netWmStateModal;
    Atom motifWmHints;
    Atom netSupportingWmCheck;
    Atom netFrameExtents;
    Atom netRequestFrameExtents;
    Atom clipboard;
    Atom targets;
    Atom incr;
    Atom selectionTransfer;  // the property on our own window that a clipboard owner writes to

    static Atoms intern(Display* display);
};

}  // namespace tk::platform::x11
