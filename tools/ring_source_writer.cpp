// SPDX-License-Identifier: MIT
// Writes ring pictures as a C++ header of pixels, so that the program carries them ready made.
//   ring_source_writer pictures FILE        the four board pictures at 52 and 104 pixels, the
//                                           sizes for screens of ratio 1 and 2: kRingPictures
//   ring_source_writer icon FILE SIZE...    the icon at each size: kRingIcon
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ring_renderer.h"

namespace {

constexpr std::uint32_t Rgb32(Rgb c) { return 0xff000000u | c.r << 16 | c.g << 8 | c.b; }
constexpr std::uint32_t Argb32(Rgba c) {
    return std::uint32_t{c.a} << 24 | c.r << 16 | c.g << 8 | c.b;
}

void WriteArray(std::ostream &out, const std::string &name,
                const std::vector<std::uint32_t> &pixels) {
    out << "alignas(16) inline constexpr std::uint32_t " << name << "[] = {";
    char text[16];
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::snprintf(text, sizeof text, "0x%08x,", pixels[i]);
        out << (i % 8 == 0 ? "\n    " : " ") << text;
    }
    out << "\n};\n";
}

// The tables are put together in string streams: GCC 12 at -O3 warns, wrongly, of an
// overlapping copy in a chain of string concatenations, which breaks a build with warnings
// as errors.
void WritePictures(std::ostream &out) {
    out << "// The four board pictures, indexed by ring value, at 52 and 104 pixels; RGB32.\n";
    std::ostringstream table;
    table << "inline constexpr BuiltInImage kRingPictures[2][4] = {\n";
    for (int size : {kRingPictureSize, 2 * kRingPictureSize}) {
        const std::array<RingImage, 4> pictures = RenderRingPictures(size);
        table << "    {";
        for (std::size_t v = 0; v < pictures.size(); ++v) {
            std::vector<std::uint32_t> pixels;
            for (Rgb c : pictures[v].pixels) pixels.push_back(Rgb32(c));
            std::ostringstream name;
            name << "kRingPicture" << size << '_' << v;
            WriteArray(out, name.str(), pixels);
            table << '{' << size << ", " << name.str() << '}' << (v < 3 ? ", " : "");
        }
        table << "},\n";
    }
    out << table.str() << "};\n";
}

void WriteIcon(std::ostream &out, const std::vector<int> &sizes) {
    out << "// The icon at each size, smallest first; ARGB32, not premultiplied.\n";
    std::ostringstream table;
    table << "inline constexpr BuiltInImage kRingIcon[] = {\n";
    for (int size : sizes) {
        std::vector<std::uint32_t> pixels;
        for (Rgba c : RenderRingIcon(size).pixels) pixels.push_back(Argb32(c));
        const std::string name = "kRingIcon" + std::to_string(size);
        WriteArray(out, name, pixels);
        table << "    {" << size << ", " << name << "},\n";
    }
    out << table.str() << "};\n";
}

}  // namespace

int main(int argc, char *argv[]) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (!(mode == "pictures" && argc == 3) && !(mode == "icon" && argc > 3)) {
        std::fprintf(stderr, "usage: %s pictures FILE | icon FILE SIZE...\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[2]);
    out << "// SPDX-License-Identifier: MIT\n"
           "// Written by ring_source_writer when the program was built; not to be edited.\n"
           "#pragma once\n\n"
           "#include <cstdint>\n\n"
           "#include \"built_in_image.h\"\n\n";
    if (mode == "pictures") {
        WritePictures(out);
    } else {
        std::vector<int> sizes;
        for (int i = 3; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
        WriteIcon(out, sizes);
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "ring_source_writer: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
