// Differential check of the number readers against gfortran's:
//   list_read_ours gen SEED COUNT   writes COUNT random records, one a line
//   list_read_ours read             reads each record of standard input with
//                                   the checks of list_read_ref.f90 and prints
//                                   the same line layout
// scripts/fuzz.sh --gfortran runs both readers and compares their lines.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "core/format.h"

namespace {

// Builds one number from an optional sign, one of four mantissa forms and, half the time, an
// exponent. The forms include a leading point without a digit (".57") and the exponent letters of
// both real kinds.
std::string gen_number(std::mt19937_64& r) {
  auto pick = [&](int n) { return static_cast<int>(r() % static_cast<unsigned>(n)); };
  std::string s;
  if (pick(3) == 0) s += "+-"[pick(2)];
  // Zeros number 20 to 419 when drawn at all. With 400 of them case 1 gives 0.00...05, about
  // 5e-401, and case 2 gives 3e400, both outside a double's range; the other two cases ignore the
  // count.
  const int zeros = pick(8) == 0 ? 20 + pick(400) : 0;  // long mantissas test under- and overflow
  switch (pick(4)) {
    case 0: s += std::to_string(pick(100000)); break;
    case 1: s += "0." + std::string(zeros, '0') + std::to_string(1 + pick(999)); break;
    case 2:
      s += std::to_string(1 + pick(9)) + std::string(zeros, '0') + "." + std::to_string(pick(1000));
      break;
    default: s += "." + std::to_string(pick(100000));
  }
  if (pick(2) == 0) {
    s += "eEdD"[pick(4)];
    if (pick(2) == 0) s += "+-"[pick(2)];
    // One exponent in five reaches up to 399, the others stop at 39: 5e39 already overflows a
    // float but not a double.
    s += std::to_string(pick(5) == 0 ? pick(400) : pick(40));
  }
  return s;
}

std::string gen_record(std::mt19937_64& r) {
  auto pick = [&](int n) { return static_cast<int>(r() % static_cast<unsigned>(n)); };
  static const char* const junk[] = {"x",         "'",   "\"",   "T",    "F",     ".true.", "inf",
                                     "-Infinity", "nan", "1.5'", "'1.5", "\"2\"", "e5",     "-",
                                     ".",         "+.",  "1e",   "1e+",  "1.2.3", "0x10"};
  std::string s;
  const int items = 1 + pick(3);
  for (int k = 0; k < items; ++k) {
    const int lead = pick(4);
    // With no lead the item joins the one before it: "12" and "3.5" become "123.5". Several commas
    // in a row make null values.
    for (int b = 0; b < lead; ++b) s += " \t,"[pick(3)];
    // The 20 must match the number of entries in junk.
    s += pick(5) == 0 ? std::string(junk[pick(20)]) : gen_number(r);
    if (pick(8) == 0) s += '/';
  }
  if (pick(4) == 0) s += std::string(static_cast<std::size_t>(pick(4)), ' ');
  return s;
}

void status(int st) {
  if (st < 0) std::fputs("N ", stdout);
  if (st > 0) std::fputs("E ", stdout);
}
void put8(int st, double x) {
  status(st);
  std::uint64_t b;
  std::memcpy(&b, &x, 8);
  if (st == 0) std::printf("0 %016" PRIX64 " ", b);
}
void put4(int st, float x) {
  status(st);
  std::uint32_t b;
  std::memcpy(&b, &x, 4);
  if (st == 0) std::printf("0 %08" PRIX32 " ", b);
}
void puti(int st, int k) {
  status(st);
  if (st == 0) std::printf("0 %d ", k);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "gen") {
    std::mt19937_64 r(std::strtoull(argv[2], nullptr, 10));
    const long n = std::strtol(argv[3], nullptr, 10);
    for (long k = 0; k < n; ++k) std::printf("%s\n", gen_record(r).c_str());
    return 0;
  }
  if (argc != 2 || std::string(argv[1]) != "read") {
    std::fprintf(stderr, "usage: list_read_ours gen SEED COUNT | list_read_ours read\n");
    return 2;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    double d = 0, d2 = 0;
    float f = 0;
    int i = 0;
    put8(rt::readl_str(line, d), d);
    put4(rt::readl_str(line, f), f);
    puti(rt::readl_str(line, i), i);
    // Cleared so that a target the next read leaves alone shows 0 and not the value of an earlier
    // check.
    d = 0;
    {
      rt::LinesSource src(std::vector<std::string>{line});
      // Takes columns 1-6 and 7-12; a field without a point has two implied decimals, so "   125"
      // is 1.25. One status covers both targets, so a failure prints its letter twice.
      const int st = rt::readf(src, "(2F6.2)", d, d2);
      put8(st, d);
      put8(st, d2);
    }
    d = 0;
    {
      rt::LinesSource src(std::vector<std::string>{line});
      put8(rt::readf(src, "(E12.4)", d), d);
    }
    i = 0;
    {
      rt::LinesSource src(std::vector<std::string>{line});
      puti(rt::readf(src, "(I8)", i), i);
    }
    std::fputs("|\n", stdout);
  }
  return 0;
}
