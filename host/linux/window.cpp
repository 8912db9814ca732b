// Top-level windows on X: the X window is the client area, of the size asked;
// a window manager adds its frame outside it. Fixed in size (the normal
// hints' minimum and maximum are that size), titled in UTF-8 for window
// managers (_NET_WM_NAME) and in Latin-1 for those reading only WM_NAME,
// centred on the screen when asked, and asking to be told of a close
// (WM_DELETE_WINDOW) rather than to be destroyed.
#include "host/window.h"
#include "common/utf_path.h"
#include "host/linux/window_parts.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace ornavell {

namespace {

// Open windows, the most recent last.
std::vector<RuntimeWindow> windows;

// The title as UTF-8; an unpaired surrogate, which a Win32 title may hold,
// shows as U+FFFD.
std::string Utf8Title(const char16_t* title) {
    std::u16string mended;
    for (const char16_t* c = title; c != nullptr && *c != 0; ++c) {
        bool high = *c >= 0xD800 && *c < 0xDC00;
        bool low = *c >= 0xDC00 && *c < 0xE000;
        if (high && c[1] >= 0xDC00 && c[1] < 0xE000) {
            mended.push_back(*c);
            mended.push_back(*++c);
        } else {
            mended.push_back(high || low ? u'\uFFFD' : *c);
        }
    }
    std::string utf8;
    PathToUtf8(mended.c_str(), utf8);
    return utf8;
}

// WM_NAME is Latin-1 (STRING): what it cannot hold shows as '?'.
std::string Latin1Title(const char16_t* title) {
    std::string latin1;
    for (const char16_t* c = title; c != nullptr && *c != 0; ++c) {
        if (*c >= 0xDC00 && *c < 0xE000 && c != title && c[-1] >= 0xD800 && c[-1] < 0xDC00)
            continue; // the second half of a pair already shown as '?'
        latin1.push_back(*c < 0x100 ? static_cast<char>(*c) : '?');
    }
    return latin1;
}

void SetTitle(const XConnection& c, Window window, const char16_t* title) {
    std::string utf8 = Utf8Title(title);
    std::string latin1 = Latin1Title(title);
    c.x->XChangeProperty(c.display, window, c.netWmName, c.utf8String, 8, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(utf8.data()),
                         static_cast<int>(utf8.size()));
    c.x->XChangeProperty(c.display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(latin1.data()),
                         static_cast<int>(latin1.size()));
}

// The decorations and functions a window manager offers (the Motif hints
// most of them read): a border always, the title bar and its menu and close
// box as the kind asks; moved and closed, never resized, minimised or
// maximised.
void SetFrame(const XConnection& c, Window window, std::uint32_t kind) {
    constexpr long Functions = 1, Decorations = 2;
    constexpr long FunctionMove = 4, FunctionClose = 32;
    constexpr long DecorBorder = 2, DecorTitle = 8, DecorMenu = 16;
    long decorations = DecorBorder;
    if (kind & WindowTitleBar)
        decorations |= DecorTitle;
    if (kind & WindowSystemMenu)
        decorations |= DecorMenu;
    long hints[5] = {Functions | Decorations, FunctionMove | FunctionClose, decorations, 0, 0};
    c.x->XChangeProperty(c.display, window, c.motifWmHints, c.motifWmHints, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(hints), 5);
}

// Who the window is for tools and window managers: the process (_NET_WM_PID,
// what `xdotool search --pid` reads) and the program (WM_CLASS: its file
// name, then "Ornavell").
void SetOwner(const XConnection& c, Window window) {
    long pid = static_cast<long>(getpid());
    c.x->XChangeProperty(c.display, window, c.x->XInternAtom(c.display, "_NET_WM_PID", False),
                         XA_CARDINAL, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(&pid), 1);
    std::string names = program_invocation_short_name;
    names.push_back('\0');
    names += "Ornavell";
    names.push_back('\0');
    c.x->XChangeProperty(c.display, window, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(names.data()),
                         static_cast<int>(names.size()));
}

void SetSizeAndPlace(const XConnection& c, Window window, int x, int y, int width, int height,
                     bool centred) {
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize | PBaseSize;
    hints.min_width = hints.max_width = hints.base_width = width;
    hints.min_height = hints.max_height = hints.base_height = height;
    if (centred) {
        // The frame goes where its centre is the client area's asked centre.
        hints.flags |= USPosition | PPosition | PWinGravity;
        hints.x = x;
        hints.y = y;
        hints.win_gravity = CenterGravity;
    }
    c.x->XSetWMNormalHints(c.display, window, &hints);
}

} // namespace

HostWindow* OpenWindow(int clientWidth, int clientHeight, const char16_t* title,
                       std::uint32_t kind) {
    if (clientWidth <= 0 || clientHeight <= 0 || clientWidth > 32767 || clientHeight > 32767)
        return nullptr;
    XConnection* c = Connect();
    if (c == nullptr)
        return nullptr;
    int x = 0;
    int y = 0;
    bool centred = (kind & WindowCentred) != 0;
    if (centred) {
        x = (DisplayWidth(c->display, c->screen) - clientWidth) / 2;
        y = (DisplayHeight(c->display, c->screen) - clientHeight) / 2;
    }
    XSetWindowAttributes attributes{};
    attributes.background_pixel = PixelOf(*c, 0xF0, 0xF0, 0xF0);
    attributes.border_pixel = 0;
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
    Window window =
        c->x->XCreateWindow(c->display, c->root, x, y, static_cast<unsigned>(clientWidth),
                            static_cast<unsigned>(clientHeight), 0, c->depth, InputOutput,
                            c->visual, CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
    if (window == 0 || ConnectionLost())
        return nullptr;
    SetTitle(*c, window, title);
    SetFrame(*c, window, kind);
    SetOwner(*c, window);
    SetSizeAndPlace(*c, window, x, y, clientWidth, clientHeight, centred);
    Atom protocols[] = {c->wmDeleteWindow};
    c->x->XSetWMProtocols(c->display, window, protocols, 1);
    // Listed before the server is asked again, so that a connection lost
    // now frees its GC with the others.
    windows.push_back(
        {window, c->x->XCreateGC(c->display, window, 0, nullptr), clientWidth, clientHeight});
    c->x->XMapWindow(c->display, window);
    // The window exists on the server, mapped, before OpenWindow returns.
    c->x->XSync(c->display, False);
    if (ConnectionLost())
        return nullptr;
    return reinterpret_cast<HostWindow*>(static_cast<std::uintptr_t>(window));
}

HostWindow* OpenWindow(int clientWidth, int clientHeight, const char* title, std::uint32_t kind) {
    std::u16string utf16;
    if (title != nullptr && !PathToUtf16(title, utf16))
        return nullptr;
    return OpenWindow(clientWidth, clientHeight, utf16.c_str(), kind);
}

const RuntimeWindow* CurrentWindow() {
    return windows.empty() ? nullptr : &windows.back();
}

const RuntimeWindow* FindWindow(Window id) {
    for (const RuntimeWindow& window : windows)
        if (window.id == id)
            return &window;
    return nullptr;
}

bool AnyWindowOpen() {
    return !windows.empty();
}

void ForgetWindow(Window id) {
    auto it = std::find_if(windows.begin(), windows.end(),
                           [id](const RuntimeWindow& w) { return w.id == id; });
    if (it == windows.end())
        return;
    ForgetControlsOf(id);
    // The GC outlives its window on the server: it is freed all the same.
    if (XConnection* c = Connection())
        c->x->XFreeGC(c->display, it->gc);
    windows.erase(it);
}

void ForgetAllWindows() {
    ForgetAllControls();
    // Only Xlib's memory of each GC goes: nothing more reaches the server.
    if (XConnection* c = Connection())
        for (const RuntimeWindow& window : windows)
            c->x->XFreeGC(c->display, window.gc);
    windows.clear();
}

void DestroyAllWindows() {
    ForgetAllControls();
    if (XConnection* c = Connection()) {
        for (const RuntimeWindow& window : windows) {
            c->x->XFreeGC(c->display, window.gc);
            c->x->XDestroyWindow(c->display, window.id);
        }
        windows.clear();
        if (!ConnectionLost())
            Disconnect(); // sends what is left, then closes
    }
    windows.clear();
}

} // namespace ornavell
