/*
 * Collects records in memory and hands them in blocks of about 1 MiB to an atomic writer, whose
 * commit in close() puts the table in place. An export first passes its arguments through
 * daskor_tables_ok, opens a DaskorTable on a path from daskor_output_path, adds its lines and ends
 * with daskor_close. Both values() and daskor_values_record build data lines through
 * append_values_record, so their bytes agree.
 */
#include "multifile/kernels/zupelbox_daskor_output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"

namespace zupelbox {

namespace {

// Declared early because values() uses it before its definition further down.
void append_values_record(std::string& out, std::span<const double> v);

constexpr std::size_t block_size = std::size_t{1} << 20;  // bytes handed to the file at once

// "?? <path> cannot be written" and why (the writer's reason, which names
// the path too, without it).
void report_unwritable(const std::filesystem::path& path, std::string_view why) {
  const std::string p = path.string();
  if (why.starts_with(p + " ")) why.remove_prefix(p.size() + 1);
  rt::outln("?? " + p + " cannot be written" + (why.empty() ? "" : ": " + std::string(why)));
}

}  // namespace

DaskorTable::DaskorTable(const rt::Within& dataset, const std::filesystem::path& path)
    : path_(path), out_(dataset, path) {
  if (!out_.ok()) report_unwritable(path_, out_.error());
  // The extra 4096 bytes hold the record that crosses the block limit, so records up to that
  // length cause no reallocation.
  pending_.reserve(block_size + 4096);
}

void DaskorTable::line(std::string_view record) {
  pending_ += record;
  pending_ += '\n';
  if (pending_.size() >= block_size) flush();
}

void DaskorTable::values(std::span<const double> v) {
  append_values_record(pending_, v);
  pending_ += '\n';
  if (pending_.size() >= block_size) flush();
}

void DaskorTable::flush() {
  // Once the writer has failed the text is dropped, so the buffer stays bounded while a caller
  // keeps adding lines.
  if (out_.ok()) out_.put(pending_);
  pending_.clear();
}

bool DaskorTable::close() {
  // The last partial block must reach the writer before the commit, or the table would lose its
  // tail.
  flush();
  const bool was_ok = out_.ok();
  if (out_.commit()) return true;
  if (was_ok) report_unwritable(path_, out_.error());  // an open failure was reported already
  return false;
}

void daskor_close(DaskorTable& out, DaskorWritten& status) {
  if (!out.ok()) {
    status.failed.push_back(out.path());
    return;
  }
  (out.close() ? status.written : status.failed).push_back(out.path());
}

namespace {

// The data record of the values appended to out (see daskor_values_record).
void append_values_record(std::string& out, std::span<const double> v) {
  // Without values the leading blank doubles as the one before the carriage return, so the record
  // is " \r".
  if (v.empty()) out += ' ';
  for (const double x : v) {
    const auto f = static_cast<float>(x);
    if (!rt::append_list_single(out, f)) out += rt::list(rt::Single{f});
  }
  out += v.empty() ? "\r" : " \r";
}

}  // namespace

std::string daskor_values_record(std::span<const double> v) {
  std::string out;
  out.reserve(v.size() * 17 + 4);
  append_values_record(out, v);
  return out;
}

std::string daskor_values_record_engine(std::span<const double> v) {
  std::vector<rt::Item> items;
  items.reserve(v.size() + 1);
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
  // With no files the arrays, nc and inde are not examined, so true says nothing about them.
  if (n == 0) return true;
  if (!fil.allocated() || fil.lbound(1) > 1 || fil.ubound(1) < n) return refuse("a file path is missing");
  if (!nwf.allocated() || nwf.lbound(1) > 1 || nwf.ubound(1) < n) return refuse("a line count is missing");
  if (nc < 1) return refuse("no column");
  if (inde < 1 || inde > 4) return refuse("the graph number is not 1 to 4");
  if (tflow != nullptr) {
    // Lines, columns and files must start at 1, but the fourth dimension need only contain inde.
    // The line extent is not compared with nwf here; daskor_graph_lines limits the count instead.
    if (!tflow->allocated() || tflow->lbound(1) != 1 || tflow->lbound(2) != 1 || tflow->ubound(2) < nc ||
        tflow->lbound(3) != 1 || tflow->ubound(3) < n || tflow->lbound(4) > inde || tflow->ubound(4) < inde)
      return refuse("the graph's data do not cover the loaded files");
  }
  return true;
}

long daskor_graph_lines(const rt::Array1<int>& nwf, int i, const rt::Array4<double>& tflow) {
  // With 1000 lines in the matrix, a count of 1200 gives 1000 and -5 gives 0.
  return std::clamp<long>(nwf(i), 0, tflow.extent(1));
}

}  // namespace zupelbox
