/*
 * Turns the compositor's key codes into key events and typed text with xkbcommon. setKeymap must
 * succeed first; until then presses give nothing and releases an empty event. setModifiers keeps
 * the state in step with the compositor, and press and release only read it. A press also passes
 * through the Compose state, which may hold back, replace or swallow its text.
 */
#include "toolkit/platform/wayland/Keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/platform/keysyms/KeysymMeaning.h"

namespace tk::platform::wayland {
namespace {

// xkbcommon numbers keys as X does: the kernel's code plus 8.
constexpr std::uint32_t kEvdevOffset = 8;

// The locale whose Compose table the user expects: the one that decides characters.
const char* characterLocale() {
    // The first variable that is set and not empty wins, so an empty LC_ALL falls through to
    // LC_CTYPE.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "C";
}

// Asks for the length first, then fills the buffer. The length leaves out the terminating NUL that
// xkbcommon writes, hence one byte more and the final resize.
std::string utf8Of(xkb_state* state, xkb_keycode_t code) {
    const int length = xkb_state_key_get_utf8(state, code, nullptr, 0);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    xkb_state_key_get_utf8(state, code, text.data(), text.size());
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

Keyboard::Keyboard() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

// The unref functions accept null, so objects that were never created need no test.
Keyboard::~Keyboard() {
    xkb_compose_state_unref(compose_);
    xkb_compose_table_unref(composeTable_);
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

// Replaces the layout only once the new one has compiled; on failure the old keymap and state stay
// in use. The descriptor is not closed here. The fresh state has no modifiers until setModifiers
// is called.
bool Keyboard::setKeymap(int fd, std::uint32_t size) {
    if (!context_ || size == 0) return false;
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text == MAP_FAILED) return false;
    // The text ends with a NUL that is counted in size.
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text), size - 1,
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (!keymap) return false;
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = xkb_state_new(keymap_);
    return true;
}

void Keyboard::setModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                            std::uint32_t group) {
    // The compositor sends one effective group, so it goes in as the locked layout, with depressed
    // and latched layouts zero.
    if (state_) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

unsigned Keyboard::modifiers() const {
    if (!state_) return NoModifier;
    unsigned result = NoModifier;
    // The result is negative when the keymap lacks the modifier, so testing for non-zero would
    // report it as held.
    if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0)
        result |= Shift;
    if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0) result |= Ctrl;
    if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0) result |= Alt;
    return result;
}

// Dereferences keymap_ without a test; callers check state_ first, which is set only after a
// keymap.
Key Keyboard::keyOf(std::uint32_t code, std::uint32_t pressed) const {
    // The key's first-level keysym in each group, for letters under a layout of another script.
    std::vector<keysyms::Keysym> groups;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, code);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &syms);
        // A group without a symbol still gets an entry, so positions in the list remain the layout
        // numbers.
        groups.push_back(count > 0 ? syms[0] : XKB_KEY_NoSymbol);
    }
    return keysyms::keyOfPress(pressed, groups);
}

void Keyboard::openCompose() {
    // Set before loading, so a locale without a Compose table is tried once and not at every
    // press. compose_ then stays null and press uses the plain text.
    composeTried_ = true;
    // Loaded with the first key press rather than before the first paint.
    composeTable_ =
        xkb_compose_table_new_from_locale(context_, characterLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (composeTable_) compose_ = xkb_compose_state_new(composeTable_, XKB_COMPOSE_STATE_NO_FLAGS);
}

std::optional<Keyboard::Press> Keyboard::press(std::uint32_t key) {
    if (!state_) return std::nullopt;
    if (!composeTried_) openCompose();
    // The A key, kernel code 30, becomes 38 here.
    const xkb_keycode_t code = key + kEvdevOffset;
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state_, code);
    Press press;
    press.event.key = keyOf(code, sym);
    press.event.modifiers = modifiers();
    press.repeats = xkb_keymap_key_repeats(keymap_, code) != 0;
    // Compared for equality, so Alt+F4 matches but Shift+Alt+F4 does not.
    press.closesWindow = sym == XKB_KEY_F4 && press.event.modifiers == Alt;
    std::string text;
    // Modifier keysyms are ignored by Compose and leave a sequence intact, so Shift may be pressed
    // between a dead key and its letter.
    if (compose_ && xkb_compose_state_feed(compose_, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(compose_)) {
            case XKB_COMPOSE_COMPOSING:
                break;  // a dead key or a Compose sequence under way types nothing yet
            case XKB_COMPOSE_COMPOSED: {
                char composed[64] = {};
                xkb_compose_state_get_utf8(compose_, composed, sizeof composed);
                text = composed;
                // A dead acute and then e give é; without the reset the finished status would
                // linger.
                xkb_compose_state_reset(compose_);
                break;
            }
            // The key that breaks a sequence types nothing, since text stays empty.
            case XKB_COMPOSE_CANCELLED:
                xkb_compose_state_reset(compose_);
                break;
            case XKB_COMPOSE_NOTHING:
                text = utf8Of(state_, code);
                break;
        }
    } else {
        text = utf8Of(state_, code);
    }
    press.event.text = keysyms::typedText(std::move(text));
    return press;
}

// Releases are not fed to Compose, which would count the key twice, and they carry no text.
KeyEvent Keyboard::release(std::uint32_t key) const {
    if (!state_) return {};
    const xkb_keycode_t code = key + kEvdevOffset;
    return {keyOf(code, xkb_state_key_get_one_sym(state_, code)), modifiers(), {}};
}

}  // namespace tk::platform::wayland
