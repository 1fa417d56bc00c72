/*
 * Builds a complete BDF log in memory and returns it as a byte string. The zero-filled buffer gets
 * its final size first, then values are copied to computed offsets: label pairs run forward from a
 * record's start, the fixed block is counted back from its end.
 */
#include "instruments/kavros_bdf_writer.h"

#include <cstring>

#include "core/fatal.h"

namespace kavros {

namespace {
template <class T>
void put(std::string& out, std::size_t at, T v) {
  // Offsets such as 19 are not aligned for the type, hence memcpy. Bytes go out in the host's
  // order, and the caller keeps at + sizeof v within out.
  std::memcpy(out.data() + at, &v, sizeof v);
}
}  // namespace

std::string write_bdf(const std::string& header, int record_len, const std::vector<BdfWriteRecord>& records) {
  if (record_len < kBdfMinRecord || header.size() > 32767) rt::fatal("write_bdf: record length or header out of range");
  const std::size_t first = 26 + header.size();
  std::string out(first + records.size() * static_cast<std::size_t>(record_len) + 28, '\0');
  put<std::int16_t>(out, 19, static_cast<std::int16_t>(header.size()));
  std::memcpy(out.data() + 23, header.data(), header.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const BdfWriteRecord& r = records[i];
    const std::size_t s = first + i * static_cast<std::size_t>(record_len);
    double_to_ext80(r.stamp, reinterpret_cast<unsigned char*>(out.data() + s));
    std::memcpy(out.data() + s + 18, "LOGRECORD ", 10);
    std::size_t at = 28;
    for (const auto& [label, value] : r.labels) {
      // A 7-character label at 28 takes 7 + 1 + 8 = 16 bytes, so the next one starts at 44.
      if (at + label.size() + 9 > static_cast<std::size_t>(record_len - 129))
        rt::fatal("write_bdf: the labels do not fit before the fixed block");
      std::memcpy(out.data() + s + at, label.data(), label.size());
      out[s + at + label.size()] = '\x08';
      put<double>(out, s + at + label.size() + 1, value);
      at += label.size() + 9;
    }
    // The stride of 9 is an 8-byte value and a byte left zero: channel 0 starts at record_len -
    // 129, channel 10 at record_len - 39.
    for (int c = 0; c < kBdfFixed; ++c)
      put<double>(out, s + static_cast<std::size_t>(record_len - 129 + 9 * c), r.fixed[static_cast<std::size_t>(c)]);
    put<std::int32_t>(out, s + static_cast<std::size_t>(record_len - 30), r.flash_count);
  }
  return out;
}

BdfWriteRecord full_bdf_record(double stamp, double base) {
  BdfWriteRecord r;
  r.stamp = stamp;
  for (int k = 0; k < kBdfLabels; ++k)
    r.labels.emplace_back(std::string(kBdfLabelText[static_cast<std::size_t>(k)]), base + 1 + k);
  for (int c = 0; c < kBdfFixed; ++c) r.fixed[static_cast<std::size_t>(c)] = base + 11 + c;
  r.flash_count = static_cast<std::int32_t>(base);
  return r;
}

}  // namespace kavros
