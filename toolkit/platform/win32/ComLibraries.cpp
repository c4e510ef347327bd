/*
 * Resolves six COM and MSAA functions from their DLLs at run time and forwards calls through the
 * stored pointers. load() does this once, joins the apartment and remembers the outcome. The other
 * methods call through the pointers without testing them, so they may be used only after load()
 * has returned true.
 */
#include "toolkit/platform/win32/ComLibraries.h"

#include "toolkit/unicode/Utf16.h"

namespace tk::platform::win32 {
namespace {

// A library that did not load yields a null pointer here, so load() has to test only the
// functions, not the three handles.
template <typename Function>
void find(HMODULE library, const char* name, Function& function) {
    function = library
                   ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                   : nullptr;
}

}  // namespace

ComLibraries::~ComLibraries() {
    // joined_ is true only after CoInitializeEx succeeded, so the pointer is set. An apartment
    // belongs to a thread: this must run on the one that called load().
    if (joined_) coUninitialize_();
    // The libraries stay: a reader may still hold objects whose code lies in them.
}

bool ComLibraries::load() {
    // A failed first try is final: later calls return false without touching the libraries again.
    if (tried_) return loaded_;
    tried_ = true;
    ole32_ = LoadLibraryW(L"ole32.dll");
    oleaut32_ = LoadLibraryW(L"oleaut32.dll");
    oleacc_ = LoadLibraryW(L"oleacc.dll");
    find(ole32_, "CoInitializeEx", coInitializeEx_);
    find(ole32_, "CoUninitialize", coUninitialize_);
    find(ole32_, "CoDisconnectObject", coDisconnectObject_);
    find(oleaut32_, "SysAllocStringLen", sysAllocStringLen_);
    find(oleacc_, "LresultFromObject", lresultFromObject_);
    find(oleacc_, "AccessibleObjectFromWindow", accessibleObjectFromWindow_);
    if (!coInitializeEx_ || !coUninitialize_ || !coDisconnectObject_ || !sysAllocStringLen_ ||
        !lresultFromObject_ || !accessibleObjectFromWindow_)
        return false;
    // S_FALSE: the thread had joined one already, which counts the same (and is left as often).
    const HRESULT joined = coInitializeEx_(nullptr, COINIT_APARTMENTTHREADED);
    // A thread already in a multithreaded apartment gets a failure code here, so there is nothing
    // to leave and load() reports false.
    joined_ = SUCCEEDED(joined);
    loaded_ = joined_;
    return loaded_;
}

LRESULT ComLibraries::resultFromObject(REFIID iid, WPARAM wParam, IUnknown* object) const {
    return lresultFromObject_(iid, wParam, object);
}

IDispatch* ComLibraries::windowObject(HWND window) const {
    void* object = nullptr;
    if (FAILED(accessibleObjectFromWindow_(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                           &object)))
        return nullptr;
    // The reference comes with the object: the caller has to release it.
    return static_cast<IDispatch*>(object);
}

void ComLibraries::disconnect(IUnknown* object) const {
    coDisconnectObject_(object, 0);
}

BSTR ComLibraries::string(const std::string& utf8) const {
    if (utf8.empty()) return nullptr;
    const std::wstring wide = unicode::utf8ToWide(utf8);
    // The length is passed explicitly, so a null character inside the text does not cut it. The
    // caller owns the BSTR.
    return sysAllocStringLen_(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace tk::platform::win32
