#pragma once

// libsystemd's bus functions, loaded when first needed: a program that meets no session bus
// never loads the library (and the seven it pulls in), so it starts as fast as without it.

#include <systemd/sd-bus.h>

namespace tk::platform::atspi {

struct SdBus {
    // Marks a vtable as of this library's format; the header's start macro names it at link
    // time, which a library loaded later cannot serve (see vtableStart).
    const unsigned* vtable_format;
    decltype(&::sd_bus_add_fallback_vtable) add_fallback_vtable;
    decltype(&::sd_bus_add_match_async) add_match_async;
    decltype(&::sd_bus_add_object_vtable) add_object_vtable;
    decltype(&::sd_bus_call_method_async) call_method_async;
    decltype(&::sd_bus_error_set_const) error_set_const;
    decltype(&::sd_bus_flush_close_unref) flush_close_unref;
    decltype(&::sd_bus_get_events) get_events;
    decltype(&::sd_bus_get_fd) get_fd;
    decltype(&::sd_bus_get_timeout) get_timeout;
    decltype(&::sd_bus_get_unique_name) get_unique_name;
    decltype(&::sd_bus_message_append) message_append;
    decltype(&::sd_bus_message_close_container) message_close_container;
    decltype(&::sd_bus_message_get_path) message_get_path;
    decltype(&::sd_bus_message_is_method_error) message_is_method_error;
    decltype(&::sd_bus_message_new_method_return) message_new_method_return;
    decltype(&::sd_bus_message_new_signal) message_new_signal;
    decltype(&::sd_bus_message_open_container) message_open_container;
    decltype(&::sd_bus_message_read) message_read;
    decltype(&::sd_bus_message_unref) message_unref;
    decltype(&::sd_bus_new) new_bus;
    decltype(&::sd_bus_open_user) open_user;
    decltype(&::sd_bus_process) process;
    decltype(&::sd_bus_reply_method_return) reply_method_return;
    decltype(&::sd_bus_send) send;
    decltype(&::sd_bus_set_address) set_address;
    decltype(&::sd_bus_set_bus_client) set_bus_client;
    decltype(&::sd_bus_slot_set_floating) slot_set_floating;
    decltype(&::sd_bus_slot_unref) slot_unref;
    decltype(&::sd_bus_start) start;
};

// The first element of a vtable, as SD_BUS_VTABLE_START makes it; addObjects fills in the
// format's mark once the library is loaded.
#define TK_SD_BUS_VTABLE_START                                \
    {                                                         \
        .type = _SD_BUS_VTABLE_START, .flags = 0, .x = {      \
            .start = {.element_size = sizeof(sd_bus_vtable),  \
                      .features = _SD_BUS_VTABLE_PARAM_NAMES, \
                      .vtable_format_reference = nullptr}     \
        }                                                     \
    }

// Loads the library once; null when it cannot be loaded (then no reader is served).
const SdBus* loadSdBus();
// The loaded functions; only after loadSdBus() succeeded.
const SdBus& sd();

}  // namespace tk::platform::atspi
