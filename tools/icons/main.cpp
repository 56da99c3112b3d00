// Renders the game's SVG icon into the PNG sizes that desktop menus look for:
//   make_icons ICON.svg OUT_DIR NAME SIZE...  writes OUT_DIR/SIZE/NAME.png for each size.
// Run by `cmake --install`, so a build never needs it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/display/SvgArt.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SvgDocument.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ICON.svg OUT_DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    std::string error;
    std::shared_ptr<platform::SvgDocument> doc = platform::SvgDocument::fromFile(argv[1], error);
    if (!doc) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    auto art = std::make_shared<platform::SvgArt>(doc);
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 4096) {
            std::fprintf(stderr, "not a size: %s\n", argv[i]);
            return 2;
        }
        platform::BitmapData picture(size, size, true, 0);
        picture.draw(*art, platform::Matrix::scaling(size / doc->width(), size / doc->height()));
        std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(picture);
        std::filesystem::path folder = std::filesystem::path(argv[2]) / argv[i];
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / (std::string(argv[3]) + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        if (png.empty() || !out) {
            std::fprintf(stderr, "could not write the %d pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
