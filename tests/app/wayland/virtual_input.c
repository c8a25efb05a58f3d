// SPDX-License-Identifier: MIT
// Gives a headless compositor's seat a pointer and a keyboard, which it has none of until a
// client makes them, and keeps them for as long as it runs. The compositor moves and presses
// the pointer itself (swaymsg seat ... cursor); keys come from this program's input, one
// command a line:
//   key CODE   presses and releases the key with that Linux input code (28 is Enter)
// It writes "ready" once both devices are in the seat, and "done" once the compositor has
// taken each command. It ends at the end of its input.
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

// A US keyboard, resolved by the compositor from its own keyboard data.
static const char kKeymap[] =
    "xkb_keymap {\n"
    "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
    "  xkb_types { include \"complete\" };\n"
    "  xkb_compat { include \"complete\" };\n"
    "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
    "};\n";

enum { kKeymapFormatXkbV1 = 1, kKeyReleased = 0, kKeyPressed = 1 };

struct globals {
    struct wl_seat *seat;
    struct zwlr_virtual_pointer_manager_v1 *pointers;
    struct zwp_virtual_keyboard_manager_v1 *keyboards;
};

static void on_global(void *data, struct wl_registry *registry, uint32_t name,
                      const char *interface, uint32_t version) {
    (void)version;
    struct globals *globals = data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
        globals->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->pointers =
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    } else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        globals->keyboards =
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    }
}

static void on_global_remove(void *data, struct wl_registry *registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener kRegistryListener = {on_global, on_global_remove};

static uint32_t now_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The keymap goes to the compositor as a file it maps.
static int keymap_file(void) {
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0) return -1;
    if (write(fd, kKeymap, sizeof kKeymap) != (ssize_t)sizeof kKeymap) {
        close(fd);
        return -1;
    }
    return fd;
}

static int fail(const char *what) {
    fprintf(stderr, "virtual_input: %s\n", what);
    return EXIT_FAILURE;
}

int main(void) {
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) return fail("cannot connect to the compositor");
    struct globals globals = {0};
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.pointers || !globals.keyboards) {
        return fail("the compositor offers no seat, virtual pointer or virtual keyboard");
    }

    struct zwlr_virtual_pointer_v1 *pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
    struct zwp_virtual_keyboard_v1 *keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
    const int keymap = keymap_file();
    if (keymap < 0) return fail("cannot make the keymap file");
    zwp_virtual_keyboard_v1_keymap(keyboard, kKeymapFormatXkbV1, keymap, sizeof kKeymap);
    close(keymap);
    if (wl_display_roundtrip(display) < 0) return fail("the compositor refused the devices");
    puts("ready");
    fflush(stdout);

    char line[64];
    while (fgets(line, sizeof line, stdin)) {
        unsigned code = 0;
        if (sscanf(line, "key %u", &code) != 1) return fail("unknown command");
        zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code, kKeyPressed);
        zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code, kKeyReleased);
        if (wl_display_roundtrip(display) < 0) return fail("the compositor went away");
        puts("done");
        fflush(stdout);
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return EXIT_SUCCESS;
}
