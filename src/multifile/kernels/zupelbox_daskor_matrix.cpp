/*
 * Gives the other calculations their access to the matrices of loaded files: line counts, columns
 * as spans, copies, extremes, and values as text. Indices of lines, columns and files start at 1,
 * while the spans handed out start at 0. The copies and the scratch file are built on
 * daskor_column, which relies on the lines of one column lying next to each other in memory.
 */
#include "multifile/kernels/zupelbox_daskor_matrix.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/console.h"
#include "core/files.h"

namespace zupelbox {

// A negative count is treated as an empty file, so loops and sizes built on it need no check of
// their own.
int daskor_lines(const rt::Array1<int>& nlinef, int i) { return std::max(nlinef(i), 0); }

std::span<double> daskor_column(rt::Array3<double>& m, int n, int k, int i) {
  if (n <= 0) return {};
  (void)m(n, k, i);  // bounds of the last line, column and file
  return {&m(1, k, i), static_cast<std::size_t>(n)};
}

std::span<const double> daskor_column(const rt::Array3<double>& m, int n, int k, int i) {
  if (n <= 0) return {};
  (void)m(n, k, i);
  return {&m(1, k, i), static_cast<std::size_t>(n)};
}

namespace {

// Copies a run of values. Long runs bypass the caches (streaming stores):
// a result matrix is far larger than the caches and is not read back before
// the copy ends, and plain stores would first read every destination line.
void copy_run(double* dst, const double* src, std::size_t n) {
#if defined(__SSE2__)
  constexpr std::size_t long_run = 32768;  // values (256 KiB)
  if (n >= long_run) {
    std::size_t j = 0;
    // Streaming stores need a destination on a 16-byte boundary. A double sits on 8, so copying
    // one value by itself is enough to reach it.
    if (reinterpret_cast<std::uintptr_t>(dst) % 16 != 0) {
      dst[0] = src[0];
      j = 1;
    }
    // The source may be unaligned, hence the unaligned load. With an aligned destination, 32769
    // values make 16384 pairs and leave one for the next line.
    for (; j + 2 <= n; j += 2) _mm_stream_pd(dst + j, _mm_loadu_pd(src + j));
    if (j < n) dst[j] = src[j];
    // Streaming stores are weakly ordered; the fence puts them ahead of any store that follows the
    // copy.
    _mm_sfence();
    return;
  }
#endif
  std::memcpy(dst, src, n * sizeof(double));
}

}  // namespace

void daskor_copy_file(const rt::Array3<double>& in, rt::Array3<double>& out, int n, int i, int skip1,
                      int skip2) {
  if (n <= 0) return;
  const int nc = static_cast<int>(in.extent(2));
  for (int k = 1; k <= nc; ++k) {
    // A skipped column keeps whatever out already holds. Columns count from 1, so a skip of 0
    // matches none.
    if (k == skip1 || k == skip2) continue;
    auto src = daskor_column(in, n, k, i);
    auto dst = daskor_column(out, n, k, i);
    // Copying a matrix onto itself is passed over, as memcpy must not get overlapping ranges.
    if (src.data() != dst.data()) copy_run(dst.data(), src.data(), src.size());
  }
}

void daskor_copy_lines(const rt::Array3<double>& in, rt::Array3<double>& out, const rt::Array1<int>& nlinef,
                       int multi_n, int skip) {
  for (int i = 1; i <= multi_n; ++i) daskor_copy_file(in, out, daskor_lines(nlinef, i), i, skip);
}

void append_number(std::string& out, double v) {
  out += ' ';
  if (std::isnan(v)) {
    out += "NaN";
  } else if (std::isinf(v)) {
    out += v > 0 ? "Infinity" : "-Infinity";
  } else {
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // such as 0.1, whatever the locale. The longest takes 24 characters.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out += r.ec == std::errc() ? std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)) : "*";
  }
}

bool daskor_write_scratch(const rt::Array3<double>& m, int n, int i, std::initializer_list<int> columns,
                          const std::filesystem::path& path) {
  std::vector<std::span<const double>> cols;
  // An empty list stands for all columns, in matrix order.
  if (columns.size() == 0) {
    for (int k = 1; k <= static_cast<int>(m.extent(2)); ++k) cols.push_back(daskor_column(m, n, k, i));
  } else {
    for (int k : columns) cols.push_back(daskor_column(m, n, k, i));
  }
  std::string text;
  // Only an estimate, 20 characters a value: 1000 lines of 2 columns reserve 40000. A negative n
  // must not reach the unsigned cast, where it would become a huge size.
  text.reserve(static_cast<std::size_t>(std::max(n, 0)) * cols.size() * 20);
  for (int j = 0; j < n; ++j) {
    for (const auto& c : cols) append_number(text, c[static_cast<std::size_t>(j)]);
    text += '\n';
  }
  if (!rt::write_file_atomic(path, text)) {
    rt::outln(" ?? " + path.string() + " cannot be written");
    return false;
  }
  return true;
}

// Infinities count as values. NaN, 3, -1 gives -1 and 3; if nothing but NaN is present, found
// stays false and min and max mean nothing.
Extremes daskor_extremes(std::span<const double> v) {
  Extremes e;
  for (double x : v) {
    if (std::isnan(x)) continue;
    if (!e.found) {
      e.min = e.max = x;
      e.found = true;
    } else {
      e.min = std::min(e.min, x);
      e.max = std::max(e.max, x);
    }
  }
  return e;
}

}  // namespace zupelbox
