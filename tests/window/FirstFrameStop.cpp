// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the program by the real-window check: once the X server has drawn the
// program's first frame of a window as wide as the drill's, the process stops itself
// (SIGSTOP), so that the screen can be shot as that first frame left it; SIGCONT lets it
// go on. Qt sends a frame as one image request per rectangle, through shared memory
// where the server offers it. The program itself is not changed.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <xcb/xcb.h>

namespace {

constexpr std::uint16_t WindowWidth = 640; // tells the drill's window from Qt's small images

using ShmSegment = std::uint32_t; // xcb_shm_seg_t, without the shm extension's header

bool stopped = false;

// The server has handled every request sent before one that it answers.
void stopWhenDrawn(xcb_connection_t *c, std::uint16_t width)
{
    if (stopped || width < WindowWidth)
        return;
    stopped = true;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::raise(SIGSTOP);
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
    stopWhenDrawn(c, src_width);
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
    stopWhenDrawn(c, width);
    return cookie;
}

} // extern "C"
