// The preview table of the file selection dialogs (display_table in
// daskor_dialogs.h).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "measurement/zupelbox_columns.h"
#include "multifile/files/daskor_dialogs.h"
#include "multifile/files/daskor_files_common.h"
#include "services/editbox_services.h"

namespace daskor {

namespace sv = state_variables;
namespace fs = std::filesystem;

using files::record;

namespace {

constexpr int kCells = 20;

std::string no_blanks(std::string s) {
  editbox::remove_spaces(s, static_cast<int>(s.size()));
  return std::string(rt::trim(s));
}

}  // namespace

// Makes the 20 x 20 table anew and fills its rows from the data lines of the text. Only rows 1 to
// 19 are filled, because display_table puts row j into table row j + 1, below the column names.
// The title ends as the last header line that could be read, and stays as it was when skip is 0 or
// the text is not open.
void preview_cells(std::string_view text, bool open, int skip, int nc, int m, rt::Array2<double>& cells,
                   std::string& title) {
  const double nan_value = std::sqrt(sv::nan);
  cells.release();
  cells.allocate(kCells, kCells);
  cells.fill(nan_value);
  rt::LinesSource in(text);
  if (open)
    for (int h = 0; h < skip; ++h) {
      std::string first;
      if (rt::readl(in, rt::txt(first, 400)) != 0) break;
      title = first;
    }
  const int cols = std::clamp(nc, 0, kCells);
  std::vector<double> row(static_cast<size_t>(cols));
  std::vector<rt::Target> targets;
  // The targets refer to the elements of row, so row must keep its size from here on.
  for (double& v : row) targets.emplace_back(v);
  bool at_end = !open;
  for (int j = 1; j < kCells; ++j) {
    // m only caps the rows; the end of the text may stop the reading earlier.
    if (j <= m && cols > 0 && !at_end) {
      std::fill(row.begin(), row.end(), nan_value);
      // A negative result marks the end of the text and stops later reads. This row is still
      // copied, and an item no number was read into keeps the fill value.
      at_end = rt::read_list_items(in, targets) < 0;
      for (int c = 1; c <= cols; ++c) cells(j, c) = row[static_cast<size_t>(c - 1)];
    }
  }
}

void display_table(int) {
  sv::fname_tmp.release();
  sv::fname_tmp.allocate(1);
  const long size = sv::lis3_m3.allocated() ? sv::lis3_m3.ubound(1) : 0;
  // Item 1 of the list is no file. It and a position past the list leave the preview on the screen
  // as it was.
  if (sv::i_perm <= 1 || sv::i_perm > size) return;
  const std::string name(rt::trim(sv::lis3_m3(sv::i_perm)));
  const std::string path = rt::cut(std::string(rt::trim(sv::dum1)) + "/" + name, 255);
  sv::fname_tmp(1) = path;
  sv::c_temp_file = rt::cut(" Current File : " + name, 255);
  kit::swgtxt(sv::i_name_table, rt::trim(sv::c_temp_file));

  // Column names through the listing file; a listed name that is not a
  // readable file (a name cut at a blank) previews as empty.
  const fs::path scratch = files::listing_file();
  std::error_code ec;
  // The listing of the file previewed before goes first, so that its column names cannot pass for
  // those of this one.
  fs::remove(scratch, ec);
  const bool readable = fs::is_regular_file(path, ec);
  if (readable) {
    int error = 0;
    zupelbox::defxy2(sv::fname_tmp, sv::i_d_line_ignore, 0, sv::kolva_direc, error);
  }
  int count = 0;
  if (readable) editbox::lenf(scratch.string(), count);
  // A file of 25 columns shows its first 20.
  sv::nc_tmp = std::min(count, kCells);
  const int nc = sv::nc_tmp;

  sv::name1c_tmp.release();
  sv::name1c_tmp.allocate(nc);
  {
    rt::LineReader names(scratch);
    for (int i = 1; i <= kCells; ++i) {
      std::string cell;
      if (i <= nc) {
        std::string n;
        if (names.ok()) (void)rt::readl(names, rt::txt(n, 100));
        sv::name1c_tmp(i) = n;
        cell = record("('C',1I8,':',A)", i, std::string(rt::trim(n)));
      } else {
        cell = record("('C',1I8,':EMPTY')", i);
      }
      kit::swgtbs(sv::i_table, no_blanks(cell), 1, i, "VALUE");
    }
  }

  int lines = 0;
  if (readable) editbox::lenf(path, lines);
  const int m = lines - 1;
  sv::fmatrix_tmp.release();
  const auto text = readable ? rt::read_file(path) : std::nullopt;
  // An unreadable file and an empty one both give an empty view, so has_value is passed along to
  // tell them apart.
  preview_cells(text ? std::string_view(*text) : std::string_view(), text.has_value(), sv::i_d_line_ignore, nc, m,
                sv::fmatrix_tmp, sv::title1);
  // The names row is labelled R0, so the first data row is R1.
  for (int i = 1; i <= kCells; ++i) kit::swgtbs(sv::i_table, no_blanks(rt::list("R", i - 1)), i, 0, "VALUE");
  for (int j = 1; j < kCells; ++j)
    for (int c = 1; c <= kCells; ++c) kit::swgtbf(sv::i_table, sv::fmatrix_tmp(j, c), -2, j + 1, c, "VALUE");
  const int a = kit::intrgb(sv::rr4, sv::gg4, sv::bb4), b = kit::intrgb(sv::rr1, sv::gg1, sv::bb1),
            c = kit::intrgb(sv::rr, sv::gg, sv::bb);
  // Each cell is coloured again at every preview: columns past nc get the empty colour, or they
  // would keep the look of a wider file shown before.
  for (int col = 1; col <= kCells; ++col) {
    for (int r = 2; r <= kCells; ++r) kit::swgtbi(sv::i_table, col <= nc ? a : b, r, col, "BACK");
    kit::swgtbi(sv::i_table, col <= nc ? c : b, 1, col, "BACK");
  }
}

}  // namespace daskor
