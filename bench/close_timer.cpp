// SPDX-License-Identifier: MIT
// close_timer PROGRAM [DELAY_MS]: starts PROGRAM, waits until its window is mapped and then
// DELAY_MS more (50 unless told), asks the window to close as a window manager does, and
// prints the milliseconds from that request to the program's end. Run it on a display without
// a window manager, where the program's own top-level window is the one mapped. Hoopwend
// starts its first wipe, 36 pauses of 10 ms, as its window is shown, so the close arrives in
// the middle of it.
#include <xcb/xcb.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "x_atom.h"

int main(int argc, char *argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [DELAY_MS]\n", argv[0]);
        return 2;
    }
    const int delay_ms = argc > 2 ? std::atoi(argv[2]) : 50;
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "close_timer: no X display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.type = InternAtom(x, "WM_PROTOCOLS");
    close.data.data32[0] = InternAtom(x, "WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;

    const pid_t child = fork();
    if (child == 0) {
        execlp(argv[1], argv[1], static_cast<char *>(nullptr));
        _exit(127);
    }
    while (xcb_generic_event_t *event = xcb_wait_for_event(x)) {
        const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
        const bool mapped =
            (event->response_type & 0x7f) == XCB_MAP_NOTIFY && !map->override_redirect;
        if (mapped) close.window = map->window;
        std::free(event);
        if (mapped) break;
    }
    if (close.window == XCB_WINDOW_NONE) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));

    const auto asked = std::chrono::steady_clock::now();
    xcb_send_event(x, 0, close.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&close));
    xcb_flush(x);
    int status = 0;
    waitpid(child, &status, 0);
    const double elapsed_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
    xcb_disconnect(x);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "close_timer: the program did not end with status 0\n");
        return 1;
    }
    std::printf("%.1f\n", elapsed_ms);
    return 0;
}
