/*
 * Finds libsystemd's bus functions at run time and keeps their addresses in one table for the
 * process. The first loadSdBus() opens the library and fills the table; later calls get the
 * remembered outcome, be it success or failure. sd() hands out the same table without checking it,
 * so a non-null answer from loadSdBus() has to come first.
 */
#include "toolkit/platform/atspi/SdBus.h"

#include <dlfcn.h>

namespace tk::platform::atspi {

namespace {

// Starts zeroed, so a call through it before loading would go through a null pointer.
SdBus loaded{};

// `F` is deduced from the table's member, whose type comes from the library's header, so the cast
// always fits the member. The name is only a string: a misspelt one shows up as a failed load, not
// at build time.
template <class F>
bool bind(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// All or nothing: the first missing symbol ends the chain and fails the load. A function added to
// SdBus needs its line here, or its pointer stays null.
bool loadAll(void* library) {
    return bind(library, loaded.add_fallback_vtable, "sd_bus_add_fallback_vtable") &&
           bind(library, loaded.add_match_async, "sd_bus_add_match_async") &&
           bind(library, loaded.add_object_vtable, "sd_bus_add_object_vtable") &&
           bind(library, loaded.call_method_async, "sd_bus_call_method_async") &&
           bind(library, loaded.error_set_const, "sd_bus_error_set_const") &&
           bind(library, loaded.flush_close_unref, "sd_bus_flush_close_unref") &&
           bind(library, loaded.get_events, "sd_bus_get_events") &&
           bind(library, loaded.get_fd, "sd_bus_get_fd") &&
           bind(library, loaded.get_timeout, "sd_bus_get_timeout") &&
           bind(library, loaded.get_unique_name, "sd_bus_get_unique_name") &&
           bind(library, loaded.message_append, "sd_bus_message_append") &&
           bind(library, loaded.message_close_container, "sd_bus_message_close_container") &&
           bind(library, loaded.message_get_path, "sd_bus_message_get_path") &&
           bind(library, loaded.message_is_method_error, "sd_bus_message_is_method_error") &&
           bind(library, loaded.message_new_method_return, "sd_bus_message_new_method_return") &&
           bind(library, loaded.message_new_signal, "sd_bus_message_new_signal") &&
           bind(library, loaded.message_open_container, "sd_bus_message_open_container") &&
           bind(library, loaded.message_read, "sd_bus_message_read") &&
           bind(library, loaded.message_unref, "sd_bus_message_unref") &&
           bind(library, loaded.new_bus, "sd_bus_new") &&
           bind(library, loaded.open_user, "sd_bus_open_user") &&
           bind(library, loaded.process, "sd_bus_process") &&
           bind(library, loaded.reply_method_return, "sd_bus_reply_method_return") &&
           bind(library, loaded.send, "sd_bus_send") &&
           bind(library, loaded.set_address, "sd_bus_set_address") &&
           bind(library, loaded.set_bus_client, "sd_bus_set_bus_client") &&
           bind(library, loaded.slot_set_floating, "sd_bus_slot_set_floating") &&
           bind(library, loaded.slot_unref, "sd_bus_slot_unref") &&
           bind(library, loaded.start, "sd_bus_start");
}

}  // namespace

const SdBus* loadSdBus() {
    // A static local is initialised once, even when threads race to it. A failure is kept too, so
    // the library is not tried again.
    static const SdBus* const api = []() -> const SdBus* {
        // Kept for the life of the process: the bus objects it makes may outlive any owner.
        void* library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        if (!loadAll(library)) {
            // Functions bound before the missing one keep their addresses in the table, so after a
            // null answer sd() must not be used.
            dlclose(library);
            return nullptr;
        }
        return &loaded;
    }();
    return api;
}

const SdBus& sd() {
    return loaded;
}

}  // namespace tk::platform::atspi
