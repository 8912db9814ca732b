// Writes the gallery's tile picture (DrawGalleryTile) to a PNG file, the one
// the gallery program ships beside itself and loads: scripts/gallery-tile
// runs it natively over the Linux GDI+.
//
//   gallery_tile FILE.png
#include "gallery.h"

#include "host/image.h"
#include "host/runtime.h"
#include "ornavell.h"

#include <cstdio>

using namespace ornavell;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallery_tile FILE.png\n");
        return 2;
    }
    StartRuntime();
    int status = 1;
    if (InitGdiPlus() != 0) {
        HostImage* tile = CreateImage(GalleryTileSize, GalleryTileSize, 24);
        DrawGalleryTile(ImageOutput(tile));
        status = SaveImage(tile, argv[1]) != 0 ? 0 : 1;
        ShutdownGdiPlus();
    }
    EndRuntime();
    if (status != 0)
        std::fprintf(stderr, "gallery_tile: cannot write %s\n", argv[1]);
    return status;
}
