#pragma once

// The window's client area as MSAA's IAccessible, the object a reader gets for WM_GETOBJECT.
// Its controls are simple elements of it, named by child ids (their node ids: stable while
// they stay in view), listed in reading order through IEnumVARIANT. It answers from the
// window's last description on the program's thread (the apartment's calls arrive as its
// messages); a press or an edit goes back as the window's AccessibleAction event. Once the
// window is gone it answers that it is no longer connected.

#include <atomic>

#include "toolkit/platform/Accessibility.h"
#include "toolkit/platform/Event.h"
#include "toolkit/platform/win32/ComLibraries.h"

namespace tk::platform::win32 {

// What the object needs of its window.
class AccessibleSource {
public:
    virtual ~AccessibleSource() = default;
    virtual HWND accessibleWindow() const = 0;
    // The last description; its window node at least.
    virtual const AccessibleTree& accessibleTree() const = 0;
    // A reader's action as the window's event; false while the window takes no input.
    virtual bool act(const AccessibleAction& action) = 0;
    virtual const ComLibraries& com() const = 0;
};

class AccessibleClient final : public IAccessible, public IEnumVARIANT {
public:
    // Starts with one reference, its window's.
    explicit AccessibleClient(AccessibleSource& source) : source_(&source) {}
    AccessibleClient(const AccessibleClient&) = delete;
    AccessibleClient& operator=(const AccessibleClient&) = delete;
    // The window is going: every later call fails.
    void disconnect() { source_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: readers call the methods themselves.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;
    // IEnumVARIANT: the children's ids in reading order.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* ids, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT**) override { return E_NOTIMPL; }

private:
    ~AccessibleClient() = default;
    // The node a reader's child id names, or null: not connected, or no such child in view.
    const AccessibleNode* node(const VARIANT& child) const;
    // What a call about a child that node() did not find answers.
    HRESULT missing() const;
    // A string property as Windows gives it: S_FALSE and null when it is empty.
    HRESULT answer(const std::string& utf8, BSTR* out) const;

    std::atomic<ULONG> references_{1};
    AccessibleSource* source_;
    std::size_t cursor_ = 0;  // IEnumVARIANT's, over the children
};

}  // namespace tk::platform::win32
