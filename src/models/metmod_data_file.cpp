/*
 * Takes a column file from the user's choice to a checked table, and writes results under the
 * stats folder beside it. pick_data_file must succeed first: it fills the DataFile whose path,
 * column count and record count the column question, the reader and the result names depend on.
 * read_records then opens the file again and holds it to those counts. Failures are reported on
 * the console and returned as false, so callers must test each result before going on.
 */
#include "models/metmod_data_file.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/misread.h"
#include "core/scratch.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "measurement/zupelbox_columns.h"
#include "models/metmod_text_readers.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"
#include "services/editbox_services.h"

namespace metmod {

namespace fs = std::filesystem;

namespace {

const std::string kListing = rt::scratch("tmp/tempfile.txt");

// An empty string counts as blank, and so does a line holding only a carriage return.
bool blank(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }

// The lines of a text without their line ends (one CR dropped, and a
// byte-order mark before the first).
std::vector<std::string> lines_of(std::string_view text) {
  // Each line is copied out of the view, so the result does not depend on the text staying alive.
  std::vector<std::string> out;
  std::size_t at = 0;
  std::string_view line;
  while (rt::next_line(text, at, line)) out.emplace_back(line);
  return out;
}

}  // namespace

// The data file's whole name, extension included, stays in the middle: prefix "a_", name "b.txt"
// and suffix ".c" give "a_b.txt.c" in the stats folder.
std::string result_path(const DataFile& d, std::string_view prefix, std::string_view suffix) {
  return name_record("('./',A,'/stats/',A,A,A)", d.fil[0], prefix, d.fil[1], suffix);
}

bool pick_data_file(DataFile& d) {
  editbox::Listing listing;
  if (!editbox::list_folder(std::string(metallography), {}, std::string(kListing),
                            editbox::ListingOrder::ByName, listing))
    return false;
  rt::outln();
  std::string name;
  if (!editbox::readtemp3(listing, name)) {
    rt::outln(" >> No data file chosen in " + std::string(metallography));
    return false;
  }
  rt::outln();
  // d is filled before the file is checked, so after a false return it may hold a new name beside
  // old counts and must not be used.
  d.fil[0] = std::string(metallography);
  d.fil[1] = name;
  d.fil[2] = name_record("('./',A,'/',A)", d.fil[0], d.fil[1]);
  const fs::path path(d.fil[2]);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    rt::outln("?? " + d.fil[2] + " is not a data file: nothing written");
    return false;
  }
  const auto text = rt::read_file(path);
  if (!text) {
    rt::outln("?? " + d.fil[2] + " cannot be read: nothing written");
    return false;
  }
  int lines = 0;
  editbox::lenf(d.fil[2], lines);
  zupelbox::column(d.fil[2], d.nc, 0);
  // The header line is not a record: 11 lines give n = 10. read_records later refuses the file if
  // it finds fewer non-blank records than this.
  d.n = lines - 1;
  if (d.nc < 1 || d.n < 1) {
    rt::outln("?? " + d.fil[2] + " holds no record under its header line: nothing written");
    return false;
  }
  // Column names: free-format items of the first line, 20 characters each.
  d.names.assign(static_cast<std::size_t>(d.nc), std::string());
  const std::vector<std::string> all = lines_of(*text);
  {
    // names has its final size before the targets are built, because they write into its strings
    // and a later resize would leave them dangling.
    std::vector<rt::Target> targets;
    for (auto& s : d.names) targets.emplace_back(rt::txt(s, 20));
    // The source holds the header line alone, so a header with too few names cannot draw its
    // missing items from the first record.
    rt::LinesSource src(std::vector<std::string>{all.empty() ? std::string() : all.front()});
    (void)rt::read_list_items(src, targets);  // a short header leaves the other names blank
  }
  rt::outf("(' >> Head of file',/)");
  for (int i = 1; i <= d.nc; ++i)
    rt::outln(" Col " + std::string(rt::color::bold) + name_record("(I3)", i) +
              std::string(rt::color::reset) + " : " + std::string(rt::color::cyan) +
              std::string(rt::trim(d.names[static_cast<std::size_t>(i - 1)])) +
              std::string(rt::color::reset));
  return true;
}

// Returns a column from 1 to nc. Unreadable or out-of-range answers are asked again; only the end
// of input gives false, and col is then unchanged.
bool ask_column(const DataFile& d, int& col) {
  for (;;) {
    rt::outf("(/,' >> Frequency count on column # ',$)");
    int c = 0;
    const int st = rt::ask(c);
    if (st < 0) {
      rt::outln();
      return false;
    }
    if (st == 0 && c >= 1 && c <= d.nc) {
      col = c;
      return true;
    }
    rt::outln("  Column not available ");
  }
}

// All or nothing: on any refused record the table is released, so a caller never sees one that is
// partly filled. t is indexed from 1 as (record, column).
bool read_records(const DataFile& d, rt::Array2<double>& t) {
  const auto text = rt::read_file(fs::path(d.fil[2]));
  if (!text) {
    rt::outln("?? " + d.fil[2] + " cannot be read: nothing written");
    return false;
  }
  const std::vector<std::string> all = lines_of(*text);
  t.release();
  t.allocate(d.n, d.nc);
  std::vector<double> row(static_cast<std::size_t>(d.nc));
  std::vector<rt::Target> targets;
  // The targets refer to the elements of row and are reused for every record, so row must not be
  // resized after this point.
  for (auto& x : row) targets.emplace_back(x);
  // A record read otherwise than it seems (decimal commas, more numbers than
  // the header names) is said once, as it is met.
  rt::MisreadLines misread(all.empty() ? 0 : static_cast<std::size_t>(zupelbox::count_words(all.front())));
  int i = 0;
  // k counts lines from 0 with the header at 0, hence k + 1 in the messages; i counts records
  // only, so blank lines move k but not i. Reading stops at n records, and later lines are not
  // checked.
  for (std::size_t k = 1; k < all.size() && i < d.n; ++k) {
    if (blank(all[k])) continue;
    if (misread.look(static_cast<long>(k + 1), all[k])) rt::outln(misread.note(d.fil[2]));
    // NaN goes in first so that a value the reader leaves unset fails the finite check below
    // instead of silently repeating the previous record's number.
    std::fill(row.begin(), row.end(), std::numeric_limits<double>::quiet_NaN());
    rt::LinesSource src(std::vector<std::string>{all[k]});
    if (rt::read_list_items(src, targets) != 0) {
      rt::outln("?? " + d.fil[2] + " line " + std::to_string(k + 1) + ": fewer than " + std::to_string(d.nc) +
                " numbers: nothing written");
      t.release();
      return false;
    }
    for (int c = 1; c <= d.nc; ++c)
      if (!std::isfinite(row[static_cast<std::size_t>(c - 1)])) {
        rt::outln("?? " + d.fil[2] + " line " + std::to_string(k + 1) + ": value " + std::to_string(c) +
                  " is not a finite number: nothing written");
        t.release();
        return false;
      }
    ++i;
    for (int c = 1; c <= d.nc; ++c) t(i, c) = row[static_cast<std::size_t>(c - 1)];
  }
  // Fewer records than counted, say 9 of 10, means blank lines were counted or the file changed
  // since it was picked; rows without data would otherwise reach the statistics.
  if (i < d.n) {
    rt::outln("?? " + d.fil[2] + ": " + std::to_string(i) + " records read of " + std::to_string(d.n) +
              ": nothing written");
    t.release();
    return false;
  }
  return true;
}

bool result_folders() {
  const fs::path stats = fs::path(metallography) / "stats";
  // The parent comes first, so stats itself is checked before anything is made inside it.
  for (const fs::path& p : {stats, stats / "tmp"}) {
    std::error_code ec;
    // The link test must precede the directory test, which follows links and would accept one that
    // points to a folder.
    if (fs::is_symlink(p, ec)) {
      rt::outln("?? " + p.string() + " is a link: nothing written");
      return false;
    }
    fs::create_directories(p, ec);
    // The outcome is judged by what exists now, not by the error code of the creation, so a folder
    // that was already there passes.
    if (!fs::is_directory(p, ec)) {
      rt::outln("?? Cannot make the folder " + p.string() + ": nothing written");
      return false;
    }
  }
  return true;
}

bool save_table(const rt::Within& folder, std::string_view path, std::string_view content) {
  const fs::path target{std::string(path)};
  // Looked at before the write: a file (or a link) of that name is what a
  // failure leaves in place; a folder is no old file.
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as an old
  // file.
  const fs::file_status was = fs::symlink_status(target, ec);
  const bool old_file = fs::exists(was) && !fs::is_directory(was);
  rt::AtomicWriter out(folder, target);
  out.put(content);
  if (out.commit()) return true;
  rt::outln("?? " + out.error() + (old_file ? " (the old file is kept)" : ""));
  return false;
}

rt::Within tables_folder() { return rt::Within(fs::path(std::string(metallography))); }

void remove_file(std::string_view path) {
  std::error_code ec;
  // The error code is taken and dropped: a missing file or a failed removal passes without a
  // message or an exception.
  fs::remove(fs::path(std::string(path)), ec);
}

void write_summary(std::initializer_list<SummaryLine> lines) {
  for (const SummaryLine& l : lines) {
    // An empty format prints the label alone and ignores the value. Otherwise the format receives
    // two items, label first and value second, and must describe them in that order.
    if (l.format.empty()) rt::outln(l.label);
    else {
      const rt::Item items[] = {rt::Item(l.label), l.value};
      rt::out(rt::format(l.format, items));
    }
  }
}

// v must have room for 2 * lines values, for example 6 for lines = 3. Without a readable log all
// of them become NaN, so old fit values cannot be taken for new ones.
bool read_fit_log(std::string_view path, int lines, double* v) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::error_code ec;
  // The test for a regular file makes a folder of that name count as a missing log.
  const auto text = fs::is_regular_file(fs::path(std::string(path)), ec)
                        ? rt::read_file(fs::path(std::string(path)))
                        : std::nullopt;
  if (!text) {
    for (int i = 0; i < 2 * lines; ++i) v[i] = nan;
    rt::outln(" >> The fit log " + std::string(path) + " is missing: fit values NaN");
    return false;
  }
  std::vector<std::string> notes;
  const bool ok = parse_fit_log(*text, path, lines, v, notes);
  // Notes are printed whether or not the parse succeeded, so a true return can still come with
  // messages.
  for (const std::string& note : notes) rt::outln(note);
  return ok;
}

}  // namespace metmod
