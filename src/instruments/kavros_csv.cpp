/*
 * Loads a folder's Sample*.csv spectra into the shared arrays of state_variables, from a binary
 * cache when its size fits the file list and the settings, otherwise from the text files.
 * read_csv_scu_file drives it: cached_read first, then fresh_read, which parses the text, fills
 * the arrays and rebuilds the cache and its list as it goes. The parse functions work on text or
 * bytes and caller-owned buffers without touching the shared state, and report failure through
 * Status. The site and shot settings must be loaded beforehand, since both reads check or compute
 * against them. Result file names are derived last, from the counts and names a successful read
 * leaves behind.
 */
#include "instruments/kavros_csv.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/console.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_common.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "instruments/kavros_folders.h"
#include "instruments/kavros_state.h"
#include "services/editbox_progress.h"
#include "services/editbox_services.h"

namespace kavros {

namespace fs = std::filesystem;
namespace sv = state_variables;

namespace {

// Doubles in one shot row: the time stamp at index 0, then pixel p at index p. The text parser,
// the cache layout and the copies into intensity all rely on this width.
constexpr int kRow = kLibsPixels + 1;

// The carriage return counts as a separator so that lines with CRLF endings do not carry it into
// their last number.
bool is_sep(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r'; }

// Next token of a line, commas read as blanks.
bool next_token(std::string_view line, std::size_t& pos, std::string_view& tok) {
  while (pos < line.size() && is_sep(line[pos])) ++pos;
  // Runs of separators collapse, so "1,,2" gives two tokens and not an empty one between them; a
  // missing field therefore shows up as a short line.
  if (pos >= line.size()) return false;
  const std::size_t start = pos;
  while (pos < line.size() && !is_sep(line[pos])) ++pos;
  // The token is a view into the line and lives no longer than the text behind it.
  tok = line.substr(start, pos - start);
  return true;
}

// The token must not be empty, because its first character is read unchecked; next_token returns
// true only with at least one character.
bool to_number(std::string_view tok, double& v) {
  const char* b = tok.data();
  const char* e = b + tok.size();
  // from_chars does not accept a leading plus sign, so it is stepped over.
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, v);
  // The whole token has to be consumed: "1.5D3" stops at the D and goes on to the slower reader
  // instead of passing as 1.5.
  if (ec == std::errc() && p == e) return true;
  // Forms from_chars does not take (a D exponent, an exponent without its
  // letter) go through the free-format reader.
  return rt::readl_str(tok, v) == 0;
}

// Reads `count` numbers of a line into out, after skipping `skip` tokens.
Status line_numbers(std::string_view line, std::string_view file, long line_no, int count, double* out,
                    std::string_view* first = nullptr) {
  std::size_t pos = 0;
  std::string_view tok;
  // With first given, the leading token is taken as a label and not as a number. It then counts as
  // field 1 in the messages, so number i (from 0) is reported as field i + 2 instead of i + 1.
  if (first) {
    if (!next_token(line, pos, tok)) return Status::fail_record(file, line_no, "label", "the line is empty");
    *first = tok;
  }
  // Tokens beyond count are not looked at. On failure the numbers before the bad field are already
  // in out, so callers must not use the buffer unless the Status is ok.
  for (int i = 0; i < count; ++i) {
    if (!next_token(line, pos, tok))
      return Status::fail_record(file, line_no, "field " + std::to_string(i + 1 + (first ? 1 : 0)),
                                 "the line holds " + std::to_string(i + (first ? 1 : 0)) + " fields, " +
                                     std::to_string(count + (first ? 1 : 0)) + " needed");
    if (!to_number(tok, out[i]))
      return Status::fail_record(file, line_no, "field " + std::to_string(i + 1 + (first ? 1 : 0)),
                                 "unreadable number \"" + std::string(tok.substr(0, 40)) + "\"");
    // A spectrum holds measured values: NaN or an infinity is no reading.
    if (!std::isfinite(out[i]))
      return Status::fail_record(file, line_no, "field " + std::to_string(i + 1 + (first ? 1 : 0)),
                                 "not a finite number \"" + std::string(tok.substr(0, 40)) + "\"");
  }
  return {};
}

// The two parts are joined with nothing between them, so any separator has to be part of the
// stored strings.
std::string folder_path() {
  return std::string(rt::trim(sv::foldername)) + std::string(rt::trim(sv::folder_libs(sv::num)));
}

// Needs n_file_libs set and a nonzero number of sites. The division drops a remainder: 10 files at
// 3 sites give 3 samples, and with 1 reference sample 2 remain as pot samples.
void set_counts_from_settings_and_files() {
  sv::nc_libs = kLibsPixels;
  sv::number_of_samples = sv::n_file_libs / sv::number_of_samples_sites;
  sv::number_of_pot_samples = sv::number_of_samples - sv::number_of_reference_sample;
}

std::string remove_blanks(std::string s) {
  editbox::remove_spaces(s, static_cast<int>(s.size()));
  return s;
}

// Runs after a successful read, because it loops over n_file_libs and number_of_samples and takes
// the names from file_libs.
void name_result_files() {
  const std::string r(rt::trim(sv::subfoldername));
  const std::string f(rt::trim(sv::folder_libs(sv::num)));
  for (int i = 1; i <= sv::n_file_libs; ++i) {
    const std::string name(rt::trim(sv::file_libs(i)));
    sv::spectrum_file(i) = r + "Spectrum/Spect_All_" + name + ".txt";
    sv::quick_plot(i) = r + "Spectrum/Spect_Single_" + name + ".txt";
    sv::fitbgd_file_libs(i) = r + "backGnd_" + name + ".txt";
    sv::distribution_file_al(i) = r + "Distribution/Al/DistribAl_" + name + ".txt";
    sv::distribution_file_fe(i) = r + "Distribution/Fe/DistribFe_" + name + ".txt";
    // The label of the sample block the file opens: its whole name, less
    // the extension (nine characters would name every block alike).
    sv::hname_libs(i) = std::filesystem::path(name).stem().string();
  }
  for (int m = 1; m <= sv::number_of_samples; ++m) {
    // For m = 3 the format gives " 3", and removing blanks from the whole path turns the ending
    // into "Shots_sample_3.txt".
    const std::string mm = rt::fmt("(I2,$)", m);  // two columns; the blank goes with the others
    sv::shots_file(m) = remove_blanks(r + "Density/Shots_sample_" + mm + ".txt");
    sv::shots_file1(m) = remove_blanks(r + "RawShots/Shots_sample_" + mm);
    sv::title_cloud(m) = remove_blanks(rt::replace_all(f + " Shots_sample_" + mm, '_', ' '));
  }
}

// Reached also before anything was allocated, for instance when the cache is a link or the folder
// holds no spectra, so deallocate_libs_cali has to cope with arrays that do not exist.
void fail_pass(const Status& st) {
  deallocate_libs_cali();
  refuse(st);
}

// The cached read; a refusal tells the caller to read afresh.
Status cached_read() {
  const std::string cache(rt::trim(sv::raw_data_file));
  const std::string list(rt::trim(sv::csv_file_name));
  const auto list_text = rt::read_file(list);
  auto bytes = rt::read_file(cache);
  if (!bytes) return Status::fail(cache, -1, "", "the cache cannot be read");
  std::vector<ListLine> shown;
  if (!list_text) return Status::fail(list, -1, "", "the file list of the cache is missing or empty");
  if (Status st = parse_cache_file_list(*list_text, list, shown); !st.ok) return st;
  const int n = static_cast<int>(shown.size());
  // The expected size comes from the number of listed files and the shots in the settings, so a
  // cache made with another shot count is turned down here, before any shared value is changed.
  const long long want = cache_bytes(n, sv::number_of_samples_shots_done);
  if (static_cast<long long>(bytes->size()) != want)
    return Status::fail(cache, -1, "",
                        "holds " + std::to_string(bytes->size()) + " bytes, " + std::to_string(want) +
                            " expected for " + std::to_string(n) + " files of " +
                            std::to_string(sv::number_of_samples_shots_done) + " shots (settings changed?)");
  sv::n_file_libs = n;
  sv::nl_libs = sv::number_of_samples_shots_done;
  set_counts_from_settings_and_files();
  sv::file_libs.release();
  sv::file_libs.allocate(n);
  for (int f = 1; f <= n; ++f) sv::file_libs(f) = shown[static_cast<std::size_t>(f - 1)].name;
  print_instrument_list("LIBS FILES", shown);
  allocate_libs_cali();
  // Holds the rows of all files at once, unlike fresh_read, whose buffer holds one file.
  std::vector<double> wl(kLibsPixels), rows(static_cast<std::size_t>(n) * sv::nl_libs * kRow);
  Status st = parse_libs_cache(zupelbox::as_bytes(*bytes), cache, n, sv::nl_libs, wl.data(), rows.data());
  if (!st.ok) return st;
  for (int ff = 1; ff <= n; ++ff) {
    // The cache stores a single wavelength axis, which is copied to every file's column.
    for (int p = 1; p <= kLibsPixels; ++p) sv::wlength(p, ff) = wl[static_cast<std::size_t>(p - 1)];
    for (int s = 1; s <= sv::nl_libs; ++s) {
      // Rows lie file by file, shot by shot. With 50 shots, file 2 and shot 3 give row 1 * 50 + 2
      // = 52, starting at double 52 * kRow.
      const double* row = rows.data() + (static_cast<std::size_t>(ff - 1) * sv::nl_libs + (s - 1)) * kRow;
      sv::time_stamp(s, ff) = row[0];
      for (int p = 1; p <= kLibsPixels; ++p) sv::intensity(p, s, ff) = row[p];
    }
  }
  return {};
}

// Appends n doubles of 8 bytes each in little-endian order, the form parse_libs_cache reads back
// with get_le.
void append_le(std::string& out, const double* v, std::size_t n) {
  const std::size_t at = out.size();
  out.resize(at + 8 * n);
  for (std::size_t i = 0; i < n; ++i) zupelbox::put_le(out, at + 8 * i, v[i]);
}

Status fresh_read() {
  const std::string folder = folder_path();
  const std::string cache(rt::trim(sv::raw_data_file));
  const std::string list(rt::trim(sv::csv_file_name));
  // Comes before the listing, so that the entries carry the file names as they stand after any
  // renaming.
  rename_blanks(folder);
  std::vector<editbox::ListedEntry> entries;
  // Oldest first matters: get_sample_site_number takes the last entry as the newest file. A
  // listing file that cannot be written is merely reported, since the rest of the read works from
  // entries.
  if (!editbox::write_listing(folder, {"Sample*.csv"}, listing_file(), editbox::ListingOrder::OldestFirst,
                              &entries))
    rt::outln("?? The listing " + listing_file().string() + " cannot be written.");
  if (entries.empty()) return Status::fail(folder, -1, "", "no Sample*.csv spectrum file in the folder");
  sv::n_file_libs = static_cast<int>(entries.size());
  sv::file_libs.release();
  sv::file_libs.allocate(sv::n_file_libs);
  // Needs file_libs allocated, as it stores the names there, and sets nl_libs, which the next
  // check and the buffer sizes depend on.
  if (Status st = get_sample_site_number(entries); !st.ok) return st;
  // The shot counts must agree, because a later cached_read computes the expected cache size from
  // the settings value.
  if (sv::nl_libs != sv::number_of_samples_shots_done) {
    rt::outl("Number_Of_Samples_Shots_Done in *ini does not match available number of shots");
    rt::stop("?? " + folder + ": the newest spectrum file holds " + std::to_string(sv::nl_libs) +
             " shots, the settings file says " + std::to_string(sv::number_of_samples_shots_done) +
             ". The program stops.");
  }
  set_counts_from_settings_and_files();
  allocate_libs_cali();
  std::vector<ListLine> shown;
  for (const auto& e : entries) shown.push_back({e.date, e.name});
  print_instrument_list("LIBS FILES", shown);

  // The cache is complete or absent: streamed into an exclusive temporary
  // file beside it (never through a link) and put in place at the end; a
  // failed read leaves the earlier cache, or none, as it was.
  rt::AtomicWriter out(sample_folder(), cache);
  if (!out.ok()) return Status::fail(cache, -1, "", "the cache cannot be written: " + out.error());
  std::string listing_text;
  std::vector<double> wl(kLibsPixels), rows(static_cast<std::size_t>(sv::nl_libs) * kRow);
  std::string buf;
  std::error_code ec;
  for (int f = 1; f <= sv::n_file_libs; ++f) {
    editbox::advbar(f, sv::n_file_libs);
    const auto& e = entries[static_cast<std::size_t>(f - 1)];
    // parse_cache_file_list splits this line by position: 18 characters of date, one blank, then
    // the name from offset 19. A date of another width would shift the name.
    listing_text += e.date + " " + e.name + "\n";
    sv::file_libs_addresst(f) = folder + "/" + e.name;
    sv::file_libs_address(f) = folder + "/_" + e.name;
    const std::string path(sv::file_libs_addresst(f));
    // Only the folder's own files are read: a link could lead anywhere.
    if (fs::is_symlink(fs::symlink_status(path, ec)))
      return Status::fail(path, -1, "", "is a link; spectrum files are read from the folder itself only");
    auto text = rt::read_file(path);
    if (!text) return Status::fail(path, -1, "", "the spectrum file cannot be read");
    // The buffers are reused for each file, so their contents must be written out and copied
    // before the next turn. dum_libs ends up with the label of the last file.
    Status st = parse_spectrum_text(*text, path, sv::nl_libs, wl.data(), rows.data(), &sv::dum_libs);
    if (!st.ok) return st;  // the writer takes its temporary file away
    buf.clear();
    // The wavelengths go in once, ahead of all rows, taken from the first file. The cache thus
    // holds kLibsPixels doubles followed by files * shots * kRow doubles.
    if (f == 1) append_le(buf, wl.data(), wl.size());
    append_le(buf, rows.data(), rows.size());
    out.put(buf);
    for (int p = 1; p <= kLibsPixels; ++p) sv::wlength(p, f) = wl[static_cast<std::size_t>(p - 1)];
    for (int s = 1; s <= sv::nl_libs; ++s) {
      const double* row = rows.data() + static_cast<std::size_t>(s - 1) * kRow;
      sv::time_stamp(s, f) = row[0];
      for (int p = 1; p <= kLibsPixels; ++p) sv::intensity(p, s, f) = row[p];
    }
  }
  if (!out.ok()) return Status::fail(cache, -1, "", "the cache cannot be written completely: " + out.error());
  // The list is written before the cache is committed: cached_read cannot use a cache without its
  // list, and a failure here returns with the earlier cache still in place.
  if (!rt::write_file_atomic(sample_folder(), list, listing_text))
    return Status::fail(list, -1, "", "the file list cannot be written");
  if (!out.commit()) return Status::fail(cache, -1, "", "the cache cannot be put in place: " + out.error());
  return {};
}

}  // namespace

Status parse_spectrum_text(std::string_view text, std::string_view file, int shots, double* wl, double* rows,
                           std::string* label) {
  std::size_t pos = 0;
  long line_no = 0;
  auto next_line = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    std::size_t e = text.find('\n', pos);
    if (e == std::string_view::npos) e = text.size();
    line = text.substr(pos, e - pos);
    // Stepping past the newline means a final newline opens no extra line: "a\nb\n" and "a\nb"
    // both give two lines.
    pos = e + 1;
    ++line_no;
    return true;
  };
  std::string_view line, first;
  if (!next_line(line)) return Status::fail_record(file, 1, "label", "the file is empty");
  if (Status st = line_numbers(line, file, line_no, kLibsPixels, wl, &first); !st.ok) return st;
  if (label) *label = std::string(first.substr(0, 10));
  for (int s = 0; s < shots; ++s) {
    if (!next_line(line))
      return Status::fail_record(
          file, line_no + 1, "time stamp",
          "the file holds " + std::to_string(s) + " shot lines, " + std::to_string(shots) + " needed");
    if (Status st = line_numbers(line, file, line_no, kRow, rows + static_cast<std::size_t>(s) * kRow);
        !st.ok)
      return st;
  }
  return {};
}

Status parse_cache_file_list(std::string_view text, std::string_view file, std::vector<ListLine>& entries) {
  // As many entries as the list holds free-format items, taken from its
  // non-blank lines in order.
  rt::LinesSource counter(text);
  bool capped = false;
  // The item count is an upper bound for the entries. A line with a date and a name holds at least
  // two items, so the loop normally ends when the lines run out.
  const long n = editbox::detail::count_items(counter, 100000000, capped);
  if (n < 1) return Status::fail(file, -1, "", "the file list of the cache is missing or empty");
  std::vector<ListLine> out;
  rt::LinesSource src(text);
  std::string l;
  while (static_cast<long>(out.size()) < n && src.next(l)) {
    // A line of blanks and tabs holds no item: it is no entry either.
    if (l.find_first_not_of(" \t\r") == std::string::npos) continue;
    out.push_back({rt::cut(l, 18), l.size() > 19 ? std::string(rt::trim(l.substr(19))) : std::string()});
  }
  // Handed over at the end, so a refused list leaves the caller's entries as they were.
  entries = std::move(out);
  return {};
}

Status parse_libs_cache(zupelbox::Bytes bytes, std::string_view file, long files, long shots, double* wl,
                        double* rows) {
  // Negative counts are refused before the conversion to std::size_t below, which would turn them
  // into huge values.
  if (files < 0 || shots < 0) return Status::fail(file, -1, "", "negative counts");
  const long long want = cache_bytes(files, shots);
  // The exact size match keeps every offset read below within the bytes.
  if (static_cast<long long>(bytes.size()) != want)
    return Status::fail(
        file, -1, "",
        "holds " + std::to_string(bytes.size()) + " bytes, " + std::to_string(want) + " expected");
  for (int p = 0; p < kLibsPixels; ++p)
    wl[p] = zupelbox::get_le<double>(bytes, 8 * static_cast<std::size_t>(p));
  const std::size_t n = static_cast<std::size_t>(files) * static_cast<std::size_t>(shots) * kRow;
  for (std::size_t i = 0; i < n; ++i) rows[i] = zupelbox::get_le<double>(bytes, 8 * (kLibsPixels + i));
  return {};
}

// Takes characters 15 to 17, blanks out dashes and underscores, shifts left and reads two columns.
// "12-" gives 12, "-5_" becomes "5" and gives 5, and "1-2" becomes "1 2" and gives 1. A field that
// does not read as an integer gives nullopt.
std::optional<int> site_number_of_name(std::string_view name) {
  std::string c = name.size() > 14 ? std::string(name.substr(14, 3)) : std::string();
  c = rt::pad(c, 3);
  for (char& ch : c)
    if (ch == '-' || ch == '_') ch = ' ';
  c = rt::adjustl(c);
  int v = 0;
  rt::LinesSource one(std::vector<std::string>{c.substr(0, 2)});
  if (rt::readf(one, "(I2)", v) != 0) return std::nullopt;
  return v;
}

// entries must not be empty, since back() is taken; fresh_read checks this first. Site and shot
// counts both come from the newest file alone, and an older file with fewer shots is refused later
// by parse_spectrum_text.
Status get_sample_site_number(const std::vector<editbox::ListedEntry>& entries) {
  for (int f = 1; f <= sv::n_file_libs && f <= static_cast<int>(entries.size()); ++f)
    sv::file_libs(f) = entries[static_cast<std::size_t>(f - 1)].name;
  const std::string newest = entries.back().name;
  const auto sites = site_number_of_name(newest);
  if (!sites)
    return Status::fail(folder_path() + "/" + newest, -1, "characters 15 to 17 of the name",
                        "give no site count");
  sv::number_of_samples_sites_tmp = *sites;
  if (sv::number_of_samples_sites != sv::number_of_samples_sites_tmp) {
    rt::outl("Number_Of_Samples_Sites in *ini does not match available files");
    rt::stop("?? " + folder_path() + ": the newest spectrum file \"" + newest + "\" gives " +
             std::to_string(*sites) + " sites, the settings file " +
             std::to_string(sv::number_of_samples_sites) + ". The program stops.");
  }
  sv::number_of_samples = sv::n_file_libs / sv::number_of_samples_sites;
  int lines = 0;
  editbox::lenf(folder_path() + "/" + newest, lines);
  // The first line holds the label and wavelengths, so a file of 51 lines has 50 shots.
  sv::nl_libs = lines - 1;
  return {};
}

Status read_csv_scu_file() {
  const std::string cache(rt::trim(sv::raw_data_file));
  std::error_code ec;
  // symlink_status looks at the link itself and not its target, so a link pointing nowhere is
  // caught too.
  if (fs::is_symlink(fs::symlink_status(cache, ec))) {
    // A link in place of the cache is neither read nor written through nor
    // replaced: the folder is refused until it is taken away.
    const Status st =
        Status::fail(cache, -1, "", "is a symbolic link: the cache is neither read nor replaced");
    fail_pass(st);
    return st;
  }
  if (fs::exists(fs::symlink_status(cache, ec))) {
    Status st = cached_read();
    if (st.ok) {
      name_result_files();
      return st;
    }
    // cached_read may fail after it has allocated, so the arrays are released before fresh_read
    // allocates them again, possibly for another number of files.
    deallocate_libs_cali();
    rt::outln("?? " + st.message() + ": the spectrum files are read afresh.");
  }
  Status st = fresh_read();
  if (!st.ok) {
    fail_pass(st);
    return st;
  }
  name_result_files();
  return {};
}

}  // namespace kavros
