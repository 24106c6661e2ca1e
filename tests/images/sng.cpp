/*
 * Turns the text of an SNG dump into a QImage in one pass from top to bottom. A single header
 * match gives the size, bit depth and colour form, which fix how many hex digits a row needs. A
 * palette is collected before the pixels, since palette rows hold indexes into it. After that each
 * text line with hex digits in it fills one row. An unknown form, a missing pixel section, a short
 * row or too few rows gives nullopt, not a partly filled image.
 */
#include "tests/images/sng.h"

#include "tests/support/temp_dir.h"

#include <QList>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vrtest {

std::optional<QImage> ReadSng(const std::filesystem::path& file) {
    const std::string text = ReadFile(file);
    std::smatch m;
    if (!std::regex_search(text, m,
                           std::regex(R"(width:\s*(\d+);\s*height:\s*(\d+);\s*bitdepth:\s*(\d+);\s*using ([a-z ]+);)")))
        return std::nullopt;
    const int width = std::stoi(m[1]);
    const int height = std::stoi(m[2]);
    const int depth = std::stoi(m[3]);
    const std::string using_ = m[4];
    const bool palette = using_ == "color palette";
    int channels = 0;
    if (palette || using_ == "grayscale") channels = 1;
    else if (using_ == "grayscale alpha") channels = 2;
    else if (using_ == "color") channels = 3;
    else if (using_ == "color alpha") channels = 4;
    else return std::nullopt;
    // Grey below 8 bits is written as 8-bit samples; palettes below 8 bits
    // as packed bytes, the first pixel in the high bits.
    if (depth < 8 && !palette) return std::nullopt;
    const bool packed = depth < 8;
    // Depth 8 gives 2 digits and depth 16 gives 4. Packed rows are cut by bit position instead and
    // do not use this value.
    const int digits = packed ? 0 : depth / 4;  // hex digits per sample

    QList<QRgb> plte;
    if (palette) {
        const std::size_t start = text.find("PLTE {");
        const std::size_t end = text.find('}', start);
        const std::string body = text.substr(start, end - start);
        std::regex entry(R"(\(\s*(\d+),\s*(\d+),\s*(\d+)\))");
        for (std::sregex_iterator it(body.begin(), body.end(), entry), stop; it != stop; ++it)
            plte.push_back(qRgb(std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])));
    }

    const std::size_t image = text.find("pixels hex");
    if (image == std::string::npos) return std::nullopt;
    // The marker is 10 characters long. Reading starts behind it because its own letter e would
    // pass as a hex digit.
    std::istringstream lines(text.substr(image + 10));
    QImage out(width, height, QImage::Format_RGB32);
    std::string line;
    int y = 0;
    while (y < height && std::getline(lines, line)) {
        std::string hex;
        for (char c : line)
            if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
        // A line without hex digits, such as the rest of the marker's line, does not count as a
        // row.
        if (hex.empty()) continue;
        // Packed rows are rounded up to whole bytes: 5 pixels of 2 bits are 10 bits, so 2 bytes or
        // 4 digits.
        const std::size_t needed = packed ? static_cast<std::size_t>((width * depth + 7) / 8 * 2)
                                          : static_cast<std::size_t>(width * channels * digits);
        if (hex.size() < needed) return std::nullopt;
        for (int x = 0; x < width; ++x) {
            int s[4] = {0, 0, 0, 0};
            if (packed) {
                const int bit = x * depth;
                const int byte = std::stoi(hex.substr(static_cast<std::size_t>(bit / 8 * 2), 2), nullptr, 16);
                // At depth 2, pixel 5 starts at bit 10, which is bit 2 of byte 1. The shift is 8 -
                // 2 - 2 = 4 and the mask is 3.
                s[0] = (byte >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
            }
            for (int c = 0; c < channels && !packed; ++c) {
                const std::string sample = hex.substr((x * channels + c) * digits, digits);
                const int value = std::stoi(sample, nullptr, 16);
                s[c] = depth == 16 ? value >> 8 : value;
            }
            QRgb rgb;
            // An index past the palette's end becomes black instead of reading outside the list.
            if (palette) rgb = s[0] < plte.size() ? plte[s[0]] : qRgb(0, 0, 0);
            else if (channels <= 2) rgb = qRgb(s[0], s[0], s[0]);
            else rgb = qRgb(s[0], s[1], s[2]);
            out.setPixel(x, y, rgb);
        }
        ++y;
    }
    if (y != height) return std::nullopt;
    return out;
}

}  // namespace vrtest
