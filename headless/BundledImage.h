// BundledImage: the game's four textures (ball, club, sky, grass) as the project paints them.
#pragma once

#include <string>
#include <vector>

/// One of the bundled images: its file name and the bytes of its uncompressed 24-bit BMP.
struct BundledImage
{
    const char* name;
    std::string bytes;

    /// ball.bmp, club.bmp, sky.bmp and grass.bmp, painted from fixed seeds: the same bytes on
    /// every run, as make-images writes them into data/.
    static std::vector<BundledImage> all();
};
