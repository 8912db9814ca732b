/*
 * Marks a watched graphics as deleted, then passes the deletion on to the function
 * GraphicsWatchEntry was given. WatchGraphics puts a graphics on the list and Deleted takes it
 * off, so a deletion is reported once.
 */
#include "host/linux/graphics_watch.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace ornavell {

namespace {

struct Watched {
    GpGraphics* graphics;
    bool deleted;
};
std::vector<Watched> watched;
GpStatus (*deleteGraphics)(GpGraphics*);

GpStatus DeleteGraphics(GpGraphics* graphics) {
    for (Watched& w : watched)
        if (w.graphics == graphics)
            w.deleted = true;
    return deleteGraphics(graphics);
}

} // namespace

void* GraphicsWatchEntry(const char* name, void* function) {
    if (function == nullptr || std::string_view(name) != "GdipDeleteGraphics")
        return function;
    deleteGraphics = reinterpret_cast<GpStatus (*)(GpGraphics*)>(function);
    return reinterpret_cast<void*>(&DeleteGraphics);
}

void WatchGraphics(GpGraphics* graphics) {
    // Drops any stale entry first, since a new graphics may get a deleted one's address.
    Deleted(graphics);
    watched.push_back({graphics, false});
}

bool Deleted(GpGraphics* graphics) {
    bool deleted = false;
    std::erase_if(watched, [&](const Watched& w) {
        deleted = deleted || (w.graphics == graphics && w.deleted);
        return w.graphics == graphics;
    });
    return deleted;
}

} // namespace ornavell
