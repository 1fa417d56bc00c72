#include "measurement/zupelbox_daskor_output.h"

#include <algorithm>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"

namespace zupelbox {

namespace {

void report_unwritable(const std::filesystem::path& path) {
  rt::outf("('?? ',A,' cannot be written')", path.string());
}

}  // namespace

DaskorTable::DaskorTable(const std::filesystem::path& path) : path_(path), out_(path) {
  if (!out_.ok()) report_unwritable(path_);
}

void DaskorTable::line(std::string_view record) {
  out_.put(record);
  out_.put("\n");
}

void DaskorTable::values(std::span<const double> v) {
  out_.put(daskor_values_record(v));
  out_.put("\n");
}

bool DaskorTable::close() {
  bool was_ok = out_.ok();
  out_.close();
  if (was_ok && out_.ok()) return true;
  if (was_ok) report_unwritable(path_);  // an open failure was reported already
  return false;
}

std::string daskor_values_record(std::span<const double> v) {
  // The item list is kept between calls: the export files are written line
  // by line, hundreds of thousands of times.
  thread_local std::vector<rt::Item> items;
  items.clear();
  for (double x : v) items.emplace_back(rt::Single{static_cast<float>(x)});
  items.emplace_back("\r");
  return rt::list_record(items);
}

std::filesystem::path daskor_output_path(std::string_view folder, std::string_view base,
                                         std::string_view suffix) {
  std::string p(rt::trim(folder));
  p += '/';
  p += base;
  p += suffix;
  return std::filesystem::path(p);
}

bool daskor_tables_ok(std::string_view what, std::string_view folder, int n,
                      const rt::Array1<std::string>& fil, const rt::Array1<int>& nwf, int nc, int inde,
                      const rt::Array4<double>* tflow) {
  auto refuse = [&](std::string_view why) {
    rt::outf("('?? ',A,': ',A)", what, why);
    return false;
  };
  if (rt::strip(folder).empty()) return refuse("no dataset folder, nothing written");
  if (n < 0 || n > 10) return refuse("the number of files is not 0 to 10");
  if (n == 0) return true;
  if (!fil.allocated() || fil.lbound(1) > 1 || fil.ubound(1) < n) return refuse("a file path is missing");
  if (!nwf.allocated() || nwf.lbound(1) > 1 || nwf.ubound(1) < n) return refuse("a line count is missing");
  if (nc < 1) return refuse("no column");
  if (inde < 1 || inde > 4) return refuse("the graph number is not 1 to 4");
  if (tflow != nullptr) {
    if (!tflow->allocated() || tflow->lbound(1) != 1 || tflow->lbound(2) != 1 || tflow->ubound(2) < nc ||
        tflow->lbound(3) != 1 || tflow->ubound(3) < n || tflow->lbound(4) > inde || tflow->ubound(4) < inde)
      return refuse("the graph's data do not cover the loaded files");
  }
  return true;
}

long daskor_graph_lines(const rt::Array1<int>& nwf, int i, const rt::Array4<double>& tflow) {
  return std::clamp<long>(nwf(i), 0, tflow.extent(1));
}

}  // namespace zupelbox
