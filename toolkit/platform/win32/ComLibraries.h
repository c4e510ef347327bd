#pragma once

// What serving a screen reader needs of COM (ole32, oleaut32, oleacc), loaded at the first
// reader's first question: a program that no reader asks never loads them or joins an
// apartment, so its start-up stays as it was.

#include <string>

#include "toolkit/platform/win32/Windows.h"
// Windows.h leaves COM out; these are the declarations alone, the DLLs are loaded below.
#include <ole2.h>
#include <oleacc.h>

namespace tk::platform::win32 {

class ComLibraries {
public:
    ComLibraries() = default;
    // Leaves the apartment it joined.
    ~ComLibraries();
    ComLibraries(const ComLibraries&) = delete;
    ComLibraries& operator=(const ComLibraries&) = delete;

    // Loads the libraries and joins a single-threaded apartment, once: a reader's calls then
    // come as messages of the program's own thread. False when Windows lacks any of them.
    bool load();

    LRESULT resultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const;
    // The system's object for the window's frame (the client's parent); null when none.
    IDispatch* windowObject(HWND window) const;
    // Cuts a gone window's object from the readers that still hold it.
    void disconnect(IUnknown* object) const;
    // Null when `utf8` is empty, as a missing name is told.
    BSTR string(const std::string& utf8) const;

private:
    bool tried_ = false;
    bool loaded_ = false;
    bool joined_ = false;
    HMODULE ole32_ = nullptr;
    HMODULE oleaut32_ = nullptr;
    HMODULE oleacc_ = nullptr;
    decltype(&::CoInitializeEx) coInitializeEx_ = nullptr;
    decltype(&::CoUninitialize) coUninitialize_ = nullptr;
    decltype(&::CoDisconnectObject) coDisconnectObject_ = nullptr;
    decltype(&::SysAllocStringLen) sysAllocStringLen_ = nullptr;
    decltype(&::LresultFromObject) lresultFromObject_ = nullptr;
    decltype(&::AccessibleObjectFromWindow) accessibleObjectFromWindow_ = nullptr;
};

}  // namespace tk::platform::win32
