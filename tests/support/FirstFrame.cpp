// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a program on X11 to act on its first frames as the X server draws
// them, the program itself unchanged. TAPEDRILL_FIRST_FRAME says what to do:
//   stop        the process stops itself (SIGSTOP) once its first frame of a window as
//               wide as the drill's is on the screen, so that the screen can be shot as
//               that frame left it; SIGCONT lets it go on (the real-window check);
//   end-at X,Y  the process ends (status 0) with the first such frame that shows the
//               yellow of the first dot at X,Y of the window, so that instructions are
//               counted to that frame exactly (the benchmark, under callgrind).
// Qt sends a frame as one image request per rectangle, through shared memory where the
// server offers it.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr std::uint16_t WindowWidth = 640; // tells the drill's window from Qt's small images
constexpr std::uint32_t Yellow = 0xFFFF00;  // in a 24-bit TrueColor pixel
constexpr std::uint32_t RgbMask = 0xFFFFFF;

using ShmSegment = std::uint32_t; // xcb_shm_seg_t, without the shm extension's header

bool stopped = false;

// The window's pixel at x, y, once the server has handled every request before.
std::uint32_t pixelAt(xcb_connection_t *c, xcb_drawable_t window, int x, int y)
{
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(x),
                         static_cast<std::int16_t>(y), 1, 1, ~0u),
        nullptr);
    std::uint32_t pixel = 0;
    if (image && xcb_get_image_data_length(image) >= 4)
        std::memcpy(&pixel, xcb_get_image_data(image), sizeof pixel);
    std::free(image);
    return pixel & RgbMask;
}

void drawn(xcb_connection_t *c, xcb_drawable_t window, std::uint16_t width)
{
    const char *what = std::getenv("TAPEDRILL_FIRST_FRAME");
    if (!what || width < WindowWidth)
        return;
    int x = 0, y = 0;
    if (std::sscanf(what, "end-at %d,%d", &x, &y) == 2) {
        if (pixelAt(c, window, x, y) == Yellow)
            _exit(0);
    } else if (std::strcmp(what, "stop") == 0 && !stopped) {
        stopped = true;
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // drawn by now
        std::raise(SIGSTOP);
    }
}

// The library's own function. Qt's X11 platform is a plugin, opened with its libraries
// out of the global scope, so the library is asked directly, as it is already loaded.
template <typename Function>
Function *real(const char *library, const char *name)
{
    void *const loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return reinterpret_cast<Function *>(dlsym(loaded ? loaded : RTLD_NEXT, name));
}

} // namespace

extern "C" {

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t *c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    std::uint16_t total_width, std::uint16_t total_height, std::uint16_t src_x,
                                    std::uint16_t src_y, std::uint16_t src_width, std::uint16_t src_height,
                                    std::int16_t dst_x, std::int16_t dst_y, std::uint8_t depth, std::uint8_t format,
                                    std::uint8_t send_event, ShmSegment shmseg, std::uint32_t offset)
{
    static auto *const put = real<decltype(xcb_shm_put_image)>("libxcb-shm.so.0", "xcb_shm_put_image");
    const xcb_void_cookie_t cookie = put(c, drawable, gc, total_width, total_height, src_x, src_y, src_width,
                                         src_height, dst_x, dst_y, depth, format, send_event, shmseg, offset);
    drawn(c, drawable, src_width);
    return cookie;
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t *c, std::uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, std::uint16_t width, std::uint16_t height, std::int16_t dst_x,
                                std::int16_t dst_y, std::uint8_t left_pad, std::uint8_t depth,
                                std::uint32_t data_len, const std::uint8_t *data)
{
    static auto *const put = real<decltype(xcb_put_image)>("libxcb.so.1", "xcb_put_image");
    const xcb_void_cookie_t cookie = put(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth,
                                         data_len, data);
    drawn(c, drawable, width);
    return cookie;
}

} // extern "C"
