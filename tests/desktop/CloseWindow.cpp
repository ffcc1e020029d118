// Closes a window as a window manager does when its close button is clicked: a WM_DELETE_WINDOW
// message. Reads the game's log lines on standard input, passes them on, and sends the message
// to the window titled TITLE each time a line holds the next MARKER.
//   close-window TITLE MARKER...    exit 0 when every marker was seen and answered
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Top-level windows (and their children) whose name is `title`.
void FindWindows(Display* display, Window window, const std::string& title, std::vector<Window>& found) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        if (title == name) found.push_back(window);
        XFree(name);
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) FindWindows(display, children[i], title, found);
    if (children) XFree(children);
}

bool SendDelete(Display* display, const std::string& title) {
    std::vector<Window> windows;
    FindWindows(display, DefaultRootWindow(display), title, windows);
    for (Window w : windows) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, w, False, NoEventMask, &event);
    }
    XFlush(display);
    return !windows.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: close-window TITLE MARKER...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "close-window: no display\n");
        return 2;
    }
    const std::string title = argv[1];
    int next = 2;
    bool allSent = true;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << line << '\n' << std::flush;
        if (next < argc && line.find(argv[next]) != std::string::npos) {
            const bool sent = SendDelete(display, title);
            std::cout << "[close-window] " << (sent ? "closed '" : "found no window '") << title << "' after: " << argv[next] << '\n' << std::flush;
            allSent = allSent && sent;
            ++next;
        }
    }
    XCloseDisplay(display);
    return allSent && next == argc ? 0 : 1;
}
