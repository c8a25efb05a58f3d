// SPDX-License-Identifier: MIT
// startup_timer [--first-frame FILE.ppm] PROGRAM [ARGUMENT...]: starts PROGRAM and prints two
// figures in milliseconds from its start: its first window mapped on the X display, and that
// window's first painted frame. Then it ends the program. With --first-frame it also writes
// what the window showed at that frame.
//
// Run it on a display without a window manager, where the program's own top-level window is the
// one mapped. It paints the root magenta, a colour no ring, text or button face shows, so that a
// window still showing the root has not painted yet, and a black first frame counts.
#include <xcb/xcb.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr std::uint32_t kRootColour = 0xff00ff;  // magenta, as a 24-bit TrueColor pixel
constexpr std::uint32_t kColourBits = 0xffffff;
// How long to wait between two looks at the window: short against a frame, long enough that
// the looking hardly slows the X server down.
constexpr auto kPollInterval = std::chrono::microseconds(200);
constexpr auto kGiveUpAfter = std::chrono::seconds(10);

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PaintRoot(xcb_connection_t *x, const xcb_screen_t *screen) {
    const std::uint32_t values[] = {kRootColour, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(x, screen->root, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_clear_area(x, 0, screen->root, 0, 0, 0, 0);
    // A round trip, so that the server has done both before the program starts.
    Reply<xcb_get_input_focus_reply_t>(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

// The window's pixels in the given rows, 32 bits each; null if the window is gone.
Reply<xcb_get_image_reply_t> Rows(xcb_connection_t *x, xcb_window_t window, int width, int top,
                                  int height) {
    return Reply<xcb_get_image_reply_t>(xcb_get_image_reply(
        x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, static_cast<std::int16_t>(top),
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0u),
        nullptr));
}

bool ShowsOnlyTheRoot(const xcb_get_image_reply_t &image) {
    const auto *pixels = reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(&image));
    const int count = xcb_get_image_data_length(&image) / 4;
    for (int i = 0; i < count; ++i) {
        if ((pixels[i] & kColourBits) != kRootColour) return false;
    }
    return true;
}

bool WritePpm(const char *path, const xcb_get_image_reply_t &image, int width, int height) {
    std::FILE *file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    const auto *pixels = reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(&image));
    for (int i = 0; i < width * height; ++i) {
        const unsigned char rgb[] = {static_cast<unsigned char>(pixels[i] >> 16),
                                     static_cast<unsigned char>(pixels[i] >> 8),
                                     static_cast<unsigned char>(pixels[i])};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

// The first top-level window mapped from now on.
std::optional<xcb_window_t> WaitForMap(xcb_connection_t *x) {
    while (Reply<xcb_generic_event_t> event{xcb_wait_for_event(x)}) {
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
        const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
        if (!map->override_redirect) return map->window;
    }
    return std::nullopt;
}

// Starts the program, with the standard streams of this one; the child's status 127 says that
// it could not be started.
pid_t Launch(char *const command[]) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    return child;
}

// When a row through the middle of the window first shows anything but the root's colour, in
// milliseconds since `start`; -1 if it never does, or the window goes first. The whole window
// is painted at once, and a row is cheap to fetch many times over.
double WaitForFirstFrame(xcb_connection_t *x, xcb_window_t window, int width, int height,
                         Clock::time_point start) {
    while (width > 0 && Clock::now() - start < kGiveUpAfter) {
        const auto row = Rows(x, window, width, height / 2, 1);
        if (!row) break;
        if (!ShowsOnlyTheRoot(*row)) return MillisecondsSince(start);
        std::this_thread::sleep_for(kPollInterval);
    }
    return -1;
}

struct Timings {
    double mapped_ms = -1;  // from the start to the window mapped
    double frame_ms = -1;   // from the start to its first frame
};

// Times one start of `command`, and writes its first frame to `frame_path` unless it is null.
Timings TimeOneStart(xcb_connection_t *x, char *const command[], const char *frame_path) {
    Timings timings;
    const auto start = Clock::now();
    const pid_t child = Launch(command);
    if (const std::optional<xcb_window_t> window = WaitForMap(x)) {
        timings.mapped_ms = MillisecondsSince(start);
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(x, xcb_get_geometry(x, *window), nullptr));
        const int width = geometry ? geometry->width : 0, height = geometry ? geometry->height : 0;
        timings.frame_ms = WaitForFirstFrame(x, *window, width, height, start);
        if (timings.frame_ms >= 0 && frame_path != nullptr) {
            const auto image = Rows(x, *window, width, 0, height);
            if (!image || !WritePpm(frame_path, *image, width, height)) {
                std::fprintf(stderr, "startup_timer: cannot write %s\n", frame_path);
                timings.frame_ms = -1;
            }
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return timings;
}

}  // namespace

int main(int argc, char *argv[]) {
    const char *frame_path = nullptr;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--first-frame") == 0) {
        frame_path = argv[2];
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--first-frame FILE.ppm] PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_timer: no X display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    if (screen->root_depth != 24) {
        std::fprintf(stderr, "startup_timer: needs a 24-bit screen\n");
        return 1;
    }
    PaintRoot(x, screen);
    const Timings timings = TimeOneStart(x, argv + first, frame_path);
    xcb_disconnect(x);
    if (timings.frame_ms < 0) return 1;
    std::printf("%.1f %.1f\n", timings.mapped_ms, timings.frame_ms);
    return 0;
}
