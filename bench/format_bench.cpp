// Speed of the format engine against the C library: writing F15.8 and E15.8
// fields record by record (the way results files are written), and
// free-format reading of a 6-column numeric table against a plain
// std::from_chars loop over the same text.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"

namespace {

constexpr int kFields = 1000000;
constexpr int kLines = 100000;
constexpr int kCols = 6;

// The seed is fixed, so each call returns the same numbers and the engine and the C library format
// identical data.
std::vector<double> values() {
  std::vector<double> v(kFields);
  std::uint64_t s = 12345;
  for (auto& x : v) {  // magnitudes from 1e-3 to 1e4, both signs
    // The 64-bit unsigned product wraps modulo 2^64, which is well defined and part of the
    // generator.
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits over 2^53 give u in [0, 1), each value exact in a double.
    double u = static_cast<double>(s >> 11) / 9007199254740992.0;
    // Values below u = 0.3 come out negative: u = 0.1 gives -20, u = 0.5 gives 500.
    x = (u - 0.3) * 10000.0 * u * u;
  }
  return v;
}

void engine(benchmark::State& st, const char* f) {
  auto v = values();
  std::string out;
  out.reserve(static_cast<std::size_t>(kFields) * 17);
  for (auto _ : st) {
    out.clear();
    for (double x : v) out += rt::fmt(f, x);
    benchmark::DoNotOptimize(out.data());
  }
  st.SetItemsProcessed(st.iterations() * kFields);
}

void c_library(benchmark::State& st, const char* f) {
  auto v = values();
  std::string out;
  // A field of 15 characters and its newline take 16 bytes, so 17 a field keeps reallocation out
  // of the timed loop; clear() leaves the capacity in place.
  out.reserve(static_cast<std::size_t>(kFields) * 17);
  char buf[64];
  for (auto _ : st) {
    out.clear();
    for (double x : v) {
      int n = std::snprintf(buf, sizeof buf, f, x);
      out.append(buf, static_cast<std::size_t>(n));
    }
    benchmark::DoNotOptimize(out.data());
  }
  st.SetItemsProcessed(st.iterations() * kFields);
}

void BM_EngineF15_8(benchmark::State& st) { engine(st, "(F15.8)"); }
void BM_SnprintfF15_8(benchmark::State& st) { c_library(st, "%15.8f\n"); }
void BM_EngineE15_8(benchmark::State& st) { engine(st, "(E15.8)"); }
// %E prints one digit before the point, so seven decimals make eight significant digits.
void BM_SnprintfE15_8(benchmark::State& st) { c_library(st, "%15.7E\n"); }

// The table: 100 000 records of 6 numbers as results files hold them.
const std::string& table() {
  // Built at the first call and kept. Both readers call table() before their timed loop, so the
  // building is not measured.
  static const std::string text = [] {
    auto v = values();
    std::string t;
    std::size_t k = 0;
    for (int i = 0; i < kLines; ++i) {
      // The record number fills the first column, so five values are used while k steps by six.
      // The last record reads up to v[599998], inside kFields.
      t += rt::fmt("(I8,2F15.8,3E16.8)", i + 1, v[k], v[k + 1], v[k + 2], v[k + 3], v[k + 4]);
      k += kCols;
    }
    return t;
  }();
  return text;
}

// Records of a text in memory, handed out as a file reader does.
class TextSource : public rt::RecordSource {
 public:
  // Keeps only a view: the text must outlive the source, as the static string of table() does.
  explicit TextSource(std::string_view t) : t_(t) {}
  bool next(std::string& record) override {
    if (pos_ >= t_.size()) return false;
    std::size_t e = t_.find('\n', pos_);
    // A last record without a newline is still handed out; pos_ then passes the end and the next
    // call returns false.
    if (e == std::string_view::npos) e = t_.size();
    record.assign(t_.substr(pos_, e - pos_));
    pos_ = e + 1;
    return true;
  }

 private:
  std::string_view t_;
  std::size_t pos_ = 0;
};

void BM_ReadFreeFormat(benchmark::State& st) {
  const std::string& t = table();
  std::vector<double> col(static_cast<std::size_t>(kLines) * kCols);
  for (auto _ : st) {
    TextSource src(t);
    int n = 0;
    double* p = col.data();
    // A nonzero status ends the loop. The first column is read as an integer and then stored as a
    // double, so that both readers fill the same six columns.
    while (rt::readl(src, n, p[1], p[2], p[3], p[4], p[5]) == 0) {
      p[0] = n;
      p += kCols;
    }
    benchmark::DoNotOptimize(col.data());
  }
  st.SetItemsProcessed(st.iterations() * kLines * kCols);
}

void BM_ReadFromChars(benchmark::State& st) {
  const std::string& t = table();
  std::vector<double> col(static_cast<std::size_t>(kLines) * kCols);
  for (auto _ : st) {
    TextSource src(t);
    std::string rec;
    double* p = col.data();
    while (src.next(rec)) {
      const char* c = rec.data();
      const char* e = c + rec.size();
      for (int k = 0; k < kCols; ++k) {
        while (c < e && (*c == ' ' || *c == '\t' || *c == ',')) ++c;
        auto r = std::from_chars(c, e, p[k]);
        c = r.ptr;
      }
      p += kCols;
    }
    benchmark::DoNotOptimize(col.data());
  }
  st.SetItemsProcessed(st.iterations() * kLines * kCols);
}

BENCHMARK(BM_EngineF15_8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnprintfF15_8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineE15_8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnprintfE15_8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFreeFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFromChars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
