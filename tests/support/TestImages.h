#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

// RGBA pixels of a width × height picture in which every pixel differs from its neighbours.
std::vector<std::uint8_t> PatternPixels(int width, int height);
// The picture's bytes as a PNG file, and as a JPEG file.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace Testing
