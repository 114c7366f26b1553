// make-images: writes the game's four textures (ball, club, sky, grass) as 24-bit BMP files.
//
// Usage: make-images [--force] [folder]   (default ".")
//
// The painting is headless/BundledImage's, which brimlow-course new uses too.
#include "assets/OutputFile.h"
#include "diagnostics/ShownBytes.h"
#include "headless/BundledImage.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char** argv)
{
    const std::string usage = "usage: make-images [--force] [FOLDER]";
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h"))
    {
        std::cout
            << usage
            << "\n  Writes the bundled images, ball.bmp, club.bmp, grass.bmp and sky.bmp,\n"
               "  into FOLDER (the working directory unless given). A folder that already\n"
               "  holds any of them is refused unless --force; the four are written whole and\n"
               "  put in place together, so a failed run leaves the folder as it was.\n";
        return 0;
    }
    const auto forced = std::find(arguments.begin(), arguments.end(), "--force");
    const bool force = forced != arguments.end();
    if (force)
    {
        arguments.erase(forced);
    }
    const std::string argument = arguments.size() == 1 ? arguments[0] : "";
    // A folder named like an option is far more likely a mistyped option.
    if (arguments.size() > 1 || (argument.size() > 1 && argument[0] == '-'))
    {
        std::cerr << "make-images: "
                  << (arguments.size() > 1 ? "one folder only"
                                           : "unknown option \"" + shownBytes(argument, 64) + "\"")
                  << "\n"
                  << usage << "\n";
        return 2;
    }
    const std::filesystem::path folder = arguments.size() == 1 ? arguments[0] : ".";
    // A folder that is not there yet is made, as a designer starting a course expects.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    try
    {
        std::vector<OutputBytes> outputs;
        for (const BundledImage& image : BundledImage::all())
        {
            outputs.push_back({(folder / image.name).string(), image.bytes});
        }
        std::string problem;
        if (!writeTogether(outputs, force, problem))
        {
            std::cerr << "make-images: " << problem << '\n';
            return 1;
        }
    }
    catch (const std::bad_alloc&)
    {
        std::cerr << "make-images: out of memory while drawing the images\n";
        return 1;
    }
    return 0;
}
