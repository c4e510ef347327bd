/*
 * Asks the X server for a fixed list of names in one request and hands the resulting atoms out to
 * the fields of an Atoms. Names and fields are two separate lists joined only by position, so a
 * new atom goes at the same place in both.
 */
#include "toolkit/platform/x11/Atoms.h"

#include <array>
#include <stdexcept>

namespace tk::platform::x11 {

Atoms Atoms::intern(Display* display) {
    std::array names{
        "WM_PROTOCOLS",
        "WM_DELETE_WINDOW",
        "UTF8_STRING",
        "_NET_WM_NAME",
        "_NET_WM_ICON_NAME",
        "_NET_WM_ICON",
        "_NET_WM_PID",
        "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL",
        "_NET_WM_WINDOW_TYPE_DIALOG",
        "_NET_WM_STATE",
        "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_MODAL",
        "_MOTIF_WM_HINTS",
        "_NET_SUPPORTING_WM_CHECK",
        "_NET_FRAME_EXTENTS",
        "_NET_REQUEST_FRAME_EXTENTS",
        "CLIPBOARD",
        "TARGETS",
        "INCR",
        "TK_SELECTION",
    };
    std::array<Atom, names.size()> atoms{};
    // XInternAtoms takes non-const names; it does not write to them.
    std::array<char*, names.size()> mutableNames{};
    for (std::size_t i = 0; i < names.size(); ++i) mutableNames[i] = const_cast<char*>(names[i]);
    // False lets the server create names it has not seen yet, so a zero result means the request
    // failed, not that a name is unknown. Connection's constructor catches the exception, closes
    // the display and rethrows it as a DisplayError.
    if (!XInternAtoms(display, mutableNames.data(), static_cast<int>(names.size()), False, atoms.data()))
        throw std::runtime_error("the X server did not intern the window-manager atoms");
    std::size_t i = 0;
    Atoms a{};
    // Index 17, "CLIPBOARD", lands in the 18th field, clipboard. A field without a name makes at()
    // throw, but two swapped entries go unnoticed.
    for (Atom* field : {&a.wmProtocols,
                        &a.wmDeleteWindow,
                        &a.utf8String,
                        &a.netWmName,
                        &a.netWmIconName,
                        &a.netWmIcon,
                        &a.netWmPid,
                        &a.netWmWindowType,
                        &a.netWmWindowTypeNormal,
                        &a.netWmWindowTypeDialog,
                        &a.netWmState,
                        &a.netWmStateSkipTaskbar,
                        &a.netWmStateModal,
                        &a.motifWmHints,
                        &a.netSupportingWmCheck,
                        &a.netFrameExtents,
                        &a.netRequestFrameExtents,
                        &a.clipboard,
                        &a.targets,
                        &a.incr,
                        &a.selectionTransfer})
        *field = atoms.at(i++);
    return a;
}

}  // namespace tk::platform::x11
