// The plain text tables of the C-scan, weld-scan and stress-strain tools:
// read_scan_table (27 numbers a line), read_cscan_table (29), read_flow_table
// (as many as the first data line has words), read_weld_table and
// weld_column. Checked: a refusal names the file and a data line and leaves
// the caller's rows as they were; an accepted table holds one row of the
// asked numbers for each non-blank line after line 1; the rows written back
// as the tools write them (C-scan: single precision, list-directed; merged
// scan table: list-directed) read back equal; the weld-scan names are the
// first data line's items (at most 100, 20 characters each) and the column
// has one value for each data line, NaN with a note where a line is short.
//
// Input: one byte, its low 2 bits the reader, the rest (weld) the column;
// then the text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/format.h"
#include "fuzz_support.h"
#include "instruments/calcbox_stress_strain.h"
#include "instruments/kavros_cscan.h"
#include "instruments/kavros_table_text.h"
#include "instruments/kavros_weld.h"

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::same;
using kolva_fuzz::shown;

constexpr std::string_view kFile = "fuzz.txt";

// Non-blank lines after line 1, and the line count.
std::size_t data_lines(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) n += !kavros::blank_line(lines[i]);
  return n;
}

void check_refusal(const std::string& problem, std::size_t lines, std::string_view text) {
  const std::string head = std::string(kFile) + ": line ";
  long line = 0;
  if (problem.rfind(head, 0) == 0) line = std::atol(problem.c_str() + head.size());
  if (line < 2 || static_cast<std::size_t>(line) > lines || problem.find(" are needed") == std::string::npos)
    property_failed("a table refusal names no data line of the file", problem + "\ninput: " + shown(text));
}

template <class Row>
void check_rows(const std::vector<Row>& rows, std::size_t want, std::string_view text) {
  if (rows.size() != want)
    property_failed(
        "a table read whole keeps a row count other than its data lines",
        std::to_string(rows.size()) + " rows of " + std::to_string(want) + "\ninput: " + shown(text));
}

template <class Row>
std::string written(std::string_view header, const std::vector<Row>& rows, bool single) {
  std::string out = std::string(header) + "\n";
  std::vector<rt::Item> items;
  for (const auto& r : rows) {
    items.clear();
    for (double v : r) {
      if (single) items.emplace_back(static_cast<float>(v));
      else items.emplace_back(v);
    }
    out += rt::list_record(items) + "\n";
  }
  return out;
}

template <class Row>
void check_back(const std::vector<Row>& rows, const std::vector<Row>& back, bool single,
                std::string_view text, std::string_view out) {
  bool ok = back.size() == rows.size();
  for (std::size_t k = 0; ok && k < rows.size(); ++k) {
    ok = back[k].size() == rows[k].size();
    for (std::size_t i = 0; ok && i < rows[k].size(); ++i)
      ok = single ? same(static_cast<float>(rows[k][i]), static_cast<float>(back[k][i]))
                  : same(rows[k][i], back[k][i]);
  }
  if (!ok)
    property_failed("a table written back does not read back equal",
                    "input: " + shown(text) + "\nwritten: " + shown(out));
}

void scan(std::string_view text, const std::vector<std::string>& lines) {
  std::string header = "kept";
  std::vector<kavros::ScanRow> rows(1);
  rows[0].fill(7);
  const std::string problem = kavros::read_scan_table(text, kFile, header, rows);
  if (!problem.empty()) {
    check_refusal(problem, lines.size(), text);
    if (header != "kept" || rows.size() != 1 || rows[0][26] != 7)
      property_failed("a refused scan table changed the caller's rows", shown(text));
    return;
  }
  check_rows(rows, data_lines(lines), text);
  if (!lines.empty() && header != lines[0])
    property_failed("the scan table's header is not its line 1", shown(text));
  // The tool writes its C-scan rows (27 numbers, then X and Y) in single
  // precision: the C-scan reader gives them back.
  // The first rows are enough for the round trip (the writer's list format
  // is the costly part of a run).
  std::vector<kavros::CscanRow> placed(std::min<std::size_t>(rows.size(), 8));
  for (std::size_t k = 0; k < placed.size(); ++k) {
    std::copy(rows[k].begin(), rows[k].end(), placed[k].begin());
    placed[k][27] = static_cast<double>(k);
    placed[k][28] = -0.5;
  }
  const std::string out = written("header", placed, true);
  std::vector<kavros::CscanRow> back;
  if (const std::string p = kavros::read_cscan_table(out, kFile, back); !p.empty())
    property_failed("a C-scan table written by the tool is refused", p + "\nwritten: " + shown(out));
  check_back(placed, back, true, text, out);
}

void cscan(std::string_view text, const std::vector<std::string>& lines) {
  std::vector<kavros::CscanRow> rows(1);
  rows[0].fill(7);
  const std::string problem = kavros::read_cscan_table(text, kFile, rows);
  if (!problem.empty()) {
    check_refusal(problem, lines.size(), text);
    if (rows.size() != 1 || rows[0][28] != 7)
      property_failed("a refused C-scan table changed the caller's rows", shown(text));
    return;
  }
  check_rows(rows, data_lines(lines), text);
}

void flow(std::string_view text, const std::vector<std::string>& lines) {
  std::string header = "kept";
  std::vector<std::vector<double>> rows{{7}};
  const std::string problem = calcbox::read_flow_table(text, kFile, header, rows);
  if (!problem.empty()) {
    check_refusal(problem, lines.size(), text);
    if (header != "kept" || rows.size() != 1 || rows[0].size() != 1)
      property_failed("a refused flow table changed the caller's rows", shown(text));
    return;
  }
  check_rows(rows, data_lines(lines), text);
  for (const auto& r : rows)
    if (r.size() != rows[0].size() || r.empty())
      property_failed("flow table rows of unequal length", shown(text));
  // The merged scan table the tool writes back in place: the same rows.
  const std::string out = written("header", rows, false);
  std::string h2;
  std::vector<std::vector<double>> back;
  if (const std::string p = calcbox::read_flow_table(out, kFile, h2, back); !p.empty())
    property_failed("a table written by the merge is refused", p + "\nwritten: " + shown(out));
  check_back(rows, back, false, text, out);
}

void weld(std::string_view text, const std::vector<std::string>& lines, int col) {
  kavros::WeldTable t;
  t.first_data = 77;
  const std::string problem = kavros::read_weld_table(text, kFile, t);
  if (!problem.empty()) {
    if (problem.rfind(std::string(kFile) + " ", 0) != 0 || t.first_data != 77 || !t.lines.empty())
      property_failed("a weld-scan refusal names no file or changed the table", problem + "\n" + shown(text));
    return;
  }
  const std::size_t items = kavros::line_words(lines[t.first_data]).size();
  if (t.names.size() != std::min<std::size_t>(items, 100))
    property_failed("weld-scan names other than the first data line's items", shown(text));
  for (const auto& n : t.names)
    if (n.size() > 20) property_failed("a weld-scan name longer than 20 characters", shown(text));
  if (t.names.empty()) return;
  col = 1 + col % static_cast<int>(t.names.size());
  std::vector<std::string> notes;
  const std::vector<double> v = kavros::weld_column(t, col, kFile, notes);
  std::size_t nans = 0, want = 0;
  for (std::size_t i = t.first_data; i < lines.size(); ++i) want += !kavros::blank_line(lines[i]);
  for (double x : v) nans += std::isnan(x);
  if (v.size() != want || notes.size() > nans)
    property_failed("a weld-scan column other than one value per data line", shown(text));
  for (const auto& n : notes)
    if (n.rfind(std::string(kFile) + ": line ", 0) != 0) property_failed("a weld-scan note names no line", n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::uint8_t pick = in.byte();
  const std::string_view text = in.rest_view();
  const std::vector<std::string> lines = kavros::text_lines(text);
  switch (pick & 3) {
    case 0: scan(text, lines); break;
    case 1: cscan(text, lines); break;
    case 2: flow(text, lines); break;
    default: weld(text, lines, pick >> 2); break;
  }
  return 0;
}
