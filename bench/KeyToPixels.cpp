// Sends one key through the X server (XTEST) and reports how long it took until the last
// damage event of the given window, that is until the program's last drawing for that key
// reached the screen. Built and run by key_to_pixels.sh.
//
// Usage: key_to_pixels WINDOW KEYCODE [QUIET_MS]
// The window is the main window's X id (decimal or 0x hex), the key its keycode. A key
// counts as done once QUIET_MS (default 1500) pass without damage.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads events until none has come for quiet milliseconds; returns the time of the last
// damage event after start (or -1) and counts them.
double lastDamage(xcb_connection_t* connection, std::uint8_t damageEvent, int quiet,
                  Clock::time_point start, int& count)
{
    double last = -1;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7F) == damageEvent) {
                last = millisecondsSince(start);
                ++count;
            }
            std::free(event);
        }
        if (poll(&fd, 1, quiet) <= 0)
            return last;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WINDOW KEYCODE [QUIET_MS]\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const auto keycode = static_cast<std::uint8_t>(std::strtoul(argv[2], nullptr, 0));
    const int quiet = argc > 3 ? std::atoi(argv[3]) : 1500;

    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    xcb_connection_t* c = connection.get();
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const xcb_damage_damage_t id = xcb_generate_id(c);
    xcb_damage_create(c, id, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(c);
    const std::uint8_t damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;

    // Whatever is still being drawn from before ends first.
    int before = 0;
    lastDamage(c, damageEvent, quiet, Clock::now(), before);

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const Clock::time_point start = Clock::now();
    xcb_test_fake_input(c, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(c);
    int count = 0;
    const double last = lastDamage(c, damageEvent, quiet, start, count);
    xcb_damage_destroy(c, id);
    xcb_flush(c);
    std::printf("%.1f %d\n", last, count);
    return last < 0 ? 3 : 0;
}
