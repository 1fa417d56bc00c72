// Helpers of the instrument tool tests: the size of a png image, the words
// of a line, bytes put into a binary file built in memory, and a tree
// whose settings name folders of the instrument tools.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The blank-separated words of a line.
inline std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  std::size_t i = 0;
  while ((i = line.find_first_not_of(' ', i)) != std::string::npos) {
    const std::size_t e = line.find(' ', i);
    w.push_back(line.substr(i, e == std::string::npos ? std::string::npos : e - i));
    i = e;
  }
  return w;
}

// Stores v's bytes at `at` in s (a binary file built in memory).
template <class T>
inline void put(std::string& s, std::size_t at, T v) {
  std::memcpy(s.data() + at, &v, sizeof v);
}

}  // namespace instruments_test
