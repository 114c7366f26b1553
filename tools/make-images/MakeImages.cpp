// make-images: writes the game's four textures (ball, club, sky, grass) as 24-bit BMP files.
//
// Usage: make-images [folder]   (default ".")
//
// The painting is headless/BundledImage's, which brimlow-course new uses too.
#include "headless/BundledImage.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    const std::string usage = "usage: make-images [FOLDER]";
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument == "--help" || argument == "-h")
    {
        std::cout
            << usage
            << "\n  Writes the bundled images, ball.bmp, club.bmp, grass.bmp and sky.bmp,\n"
               "  into FOLDER (the working directory unless given), replacing what is there.\n";
        return 0;
    }
    // A folder named like an option is far more likely a mistyped option.
    if (argc > 2 || (argument.size() > 1 && argument[0] == '-'))
    {
        std::cerr << "make-images: "
                  << (argc > 2 ? "one folder only" : "unknown option \"" + argument + "\"") << "\n"
                  << usage << "\n";
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : ".";
    // A folder that is not there yet is made, as a designer starting a course expects.
    std::error_code made;
    std::filesystem::create_directories(folder, made);

    for (const BundledImage& output : BundledImage::all())
    {
        const std::filesystem::path path = folder / output.name;
        std::ofstream file(path, std::ios::binary);
        file.write(output.bytes.data(), static_cast<std::streamsize>(output.bytes.size()));
        if (!file)
        {
            std::cerr << "make-images: " << path.string() << ": cannot write the image\n";
            return 1;
        }
    }
    return 0;
}
