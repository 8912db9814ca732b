// libX11 opened by its soname at the first window and kept mapped
// (RTLD_NODELETE): it registers its own handlers and keeps per-process
// state, so it is never unloaded under a program that may open another
// window later.
#include "host/linux/x11_library.h"

#include <dlfcn.h>

namespace ornavell {

namespace {

XlibEntries entries;
bool bound = false;

template <typename Function> bool Bind(void* module, Function& entry, const char* name) {
    entry = reinterpret_cast<Function>(dlsym(module, name));
    return entry != nullptr;
}

bool BindAll(void* module) {
    XlibEntries& x = entries;
    return Bind(module, x.XOpenDisplay, "XOpenDisplay") &&
           Bind(module, x.XCloseDisplay, "XCloseDisplay") &&
           Bind(module, x.XCreateWindow, "XCreateWindow") &&
           Bind(module, x.XDestroyWindow, "XDestroyWindow") &&
           Bind(module, x.XMapWindow, "XMapWindow") &&
           Bind(module, x.XChangeProperty, "XChangeProperty") &&
           Bind(module, x.XInternAtom, "XInternAtom") &&
           Bind(module, x.XSetWMProtocols, "XSetWMProtocols") &&
           Bind(module, x.XSetWMNormalHints, "XSetWMNormalHints") &&
           Bind(module, x.XCreateGC, "XCreateGC") && Bind(module, x.XFreeGC, "XFreeGC") &&
           Bind(module, x.XCreateImage, "XCreateImage") && Bind(module, x.XPutImage, "XPutImage") &&
           Bind(module, x.XClearArea, "XClearArea") && Bind(module, x.XFlush, "XFlush") &&
           Bind(module, x.XSync, "XSync") && Bind(module, x.XPending, "XPending") &&
           Bind(module, x.XNextEvent, "XNextEvent") &&
           Bind(module, x.XLookupKeysym, "XLookupKeysym") &&
           Bind(module, x.XSetErrorHandler, "XSetErrorHandler") &&
           Bind(module, x.XSetIOErrorHandler, "XSetIOErrorHandler") &&
           Bind(module, x.XSetIOErrorExitHandler, "XSetIOErrorExitHandler");
}

} // namespace

const XlibEntries* Xlib() {
    if (bound)
        return &entries;
    void* module = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module == nullptr)
        return nullptr;
    bound = BindAll(module);
    dlclose(module); // RTLD_NODELETE keeps it mapped, and the entries valid
    return bound ? &entries : nullptr;
}

} // namespace ornavell
