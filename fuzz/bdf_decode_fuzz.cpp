// BDF logs: any bytes are decoded or refused without reading outside them,
// and files the writer makes decode back to what was written.
//
// Input: one byte. Even: the rest is a BDF file, converted as the menu does
// (every record inside the bytes, table lines plus records left out equal
// to the records counted). Odd: the rest gives 1 to 8 records (stamp and
// values as multiples of 1/64, so that no value spells a label), written
// with a record length of 600 + (byte % 64) and decoded again.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "instruments/kavros_bdf.h"
#include "instruments/kavros_bdf_table.h"
#include "instruments/kavros_bdf_writer.h"

namespace {

double value(kolva_fuzz::Input& in) {
  const auto hi = in.byte(), lo = in.byte();
  return static_cast<std::int16_t>((hi << 8) | lo) / 64.0;
}

void raw(std::string_view bytes) {
  const kavros::BdfBytes b(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  std::string table;
  kavros::BdfRecord carry;
  const auto r = kavros::convert_bdf_file("f.bdf", "Log_2018-05-01.bdf", b, table, carry);
  if (!r.converted) return;
  const int len = kavros::find_line_length(b);
  if (len < kavros::kBdfMinRecord || r.records > static_cast<long>(bytes.size()) / len)
    kolva_fuzz::property_failed("records beyond the bytes", std::to_string(r.records));
  long lines = 0;
  for (char c : table) lines += c == '\n';
  if (lines + r.left_out != r.records)
    kolva_fuzz::property_failed("table lines and records left out do not add up", std::to_string(lines));
}

void round_trip(kolva_fuzz::Input& in, int len) {
  const int n = 1 + in.byte() % 8;
  std::vector<kavros::BdfWriteRecord> recs;
  for (int i = 0; i < n; ++i) {
    kavros::BdfWriteRecord r = kavros::full_bdf_record(41000 + std::abs(value(in)), 0);
    for (auto& l : r.labels) l.second = value(in);
    for (double& f : r.fixed) f = value(in);
    r.flash_count = static_cast<std::int32_t>(value(in) * 64);
    recs.push_back(r);
  }
  const std::string file = kavros::write_bdf("Total Al,Total Fe", len, recs);
  const kavros::BdfBytes b(reinterpret_cast<const unsigned char*>(file.data()), file.size());
  if (n >= 3 && kavros::find_line_length(b) != len)
    kolva_fuzz::property_failed("record length not found", std::to_string(len));
  const kavros::BdfLayout lay = kavros::bdf_layout(b, len);
  if (!lay.ok || lay.count != n) kolva_fuzz::property_failed("record count", lay.reason);
  kavros::BdfRecord d;
  for (int i = 0; i < n; ++i) {
    kavros::decode_bdf_record(b, lay.first + static_cast<long>(i) * len, len, d);
    const auto& w = recs[static_cast<std::size_t>(i)];
    bool same = kolva_fuzz::same(d.stamp, w.stamp) && d.flash_count == w.flash_count;
    for (int k = 0; k < kavros::kBdfLabels; ++k)
      same = same && kolva_fuzz::same(d.labelled[static_cast<std::size_t>(k)], w.labels[static_cast<std::size_t>(k)].second);
    for (int c = 0; c < kavros::kBdfFixed; ++c)
      same = same && kolva_fuzz::same(d.fixed[static_cast<std::size_t>(c)], w.fixed[static_cast<std::size_t>(c)]);
    if (!same) kolva_fuzz::property_failed("a written record decodes otherwise", std::to_string(i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::uint8_t mode = in.byte();
  if (mode % 2 == 0) raw(in.rest_view());
  else round_trip(in, 600 + mode % 64);
  return 0;
}
