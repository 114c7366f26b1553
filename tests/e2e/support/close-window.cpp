// close-window: asks an X window to close, as a window manager's close button does.
//
// Usage: close-window <window id>
//
// It sends the WM_DELETE_WINDOW message of the window's WM_PROTOCOLS. Without a window manager
// (as under Xvfb) nothing else would deliver it; destroying the window from outside, as
// `xdotool windowclose` does, is not what a player's close does.
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: close-window <window id>\n");
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || window == 0)
    {
        std::fprintf(stderr, "close-window: %s: not a window id\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "close-window: cannot open the display\n");
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    if (!sent)
    {
        std::fprintf(stderr, "close-window: cannot send to window %s\n", argv[1]);
        return 1;
    }
    return 0;
}
