// Helpers of the instrument tool tests: the size of a png image and a tree
// whose settings name folders of the instrument tools.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace instruments_test {

// "PNG <w>x<h>" from the image header, "" when the file is not a png.
inline std::string png_size(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  unsigned char b[24] = {};
  if (!in.read(reinterpret_cast<char*>(b), 24)) return "";
  if (b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return "";
  auto be = [&](int at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
  };
  return "PNG " + std::to_string(be(16)) + "x" + std::to_string(be(20));
}

}  // namespace instruments_test
