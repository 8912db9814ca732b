// Saving an Ornavell image as a .bmp file.
#pragma once

#include "host/image.h"

// Writes the width x height 24-bit image to fileName as a bitmap file; false
// when there is no image or the file cannot be written.
bool SaveBitmap(ornavell::HostImage* image, int width, int height, const char* fileName);
