// Loading of text tables into the multi-file window (see daskor_load.h).
#include "multifile/files/daskor_load.h"
#include "multifile/files/daskor_files_common.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/misread.h"
#include "core/state_variables.h"
#include "core/process.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "kit/kit.h"
#include "measurement/zupelbox_columns.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/files/daskor_memory.h"
#include "services/editbox_listing.h"
#include "services/editbox_log.h"
#include "services/editbox_services.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

using files::listing_file;
using files::record;

constexpr int kMaxColumns = 60;
// "Column_" + three digits + "_" leave 89 of the item's 100 characters; the
// "| " separator takes two more.
constexpr std::size_t kMaxNameLength = 87;

void log_line(const std::string& text) {
  sv::log_message = rt::cut(text, 1000);
  editbox::writelog(0);
}

// The twelve X, Y and Z column lists of the four graphs, graph by graph.
const int* const kGraphColumnLists[] = {&sv::ip8_m3,  &sv::ip10_m3, &sv::ip12_m3, &sv::ip16_m3,
                                        &sv::ip18_m3, &sv::ip20_m3, &sv::ip23_m3, &sv::ip25_m3,
                                        &sv::ip27_m3, &sv::ip30_m3, &sv::ip32_m3, &sv::ip34_m3};

// The lines of a file read whole, handed out as LineReader does (one CR
// dropped per line, a byte-order mark before the first), with the number of
// the last line handed out. The plain-number path takes a line itself and can
// put it back for the general reader.
class FileLines : public rt::RecordSource {
 public:
  struct Mark {
    size_t pos;
    long line;
  };
  explicit FileLines(std::string text) : text_(std::move(text)) {}
  bool next(std::string& record) override {
    std::string_view line;
    if (!take(line)) return false;
    record.assign(line);
    return true;
  }
  bool take(std::string_view& line) {
    if (!rt::next_line(text_, pos_, line)) return false;
    ++line_;
    return true;
  }
  Mark position() const { return {pos_, line_}; }
  void back_to(Mark m) {
    pos_ = m.pos;
    line_ = m.line;
  }
  long line() const { return line_; }

 private:
  std::string text_;
  size_t pos_ = 0;
  long line_ = 0;
};

// A line of plain numbers: at least nc fields separated by blanks or tabs,
// made of digits, ".", "-", "+", "e" and "E" only, each of the first nc a whole
// number for std::from_chars. Such a line reads as the general reader reads
// it; every other line goes to the general reader.
bool plain_row(std::string_view line, double* out, int nc) {
  const char* p = line.data();
  const char* const end = p + line.size();
  for (int c = 0; c < nc; ++c) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    const char* q = p;
    while (q < end && *q != ' ' && *q != '\t') {
      const char ch = *q;
      if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E')) return false;
      ++q;
    }
    if (q == p) return false;
    const auto r = std::from_chars(p, q, out[c]);
    if (r.ec != std::errc() || r.ptr != q) return false;
    p = q;
  }
  return true;
}

// Counts the non-blank records a read takes, so that a row continued on a
// later line can be told apart from one read from its own line; once the
// header is passed, shows each data line to the misread-line watch.
class CountingSource : public rt::RecordSource {
 public:
  CountingSource(FileLines& in, rt::MisreadLines& misread) : in_(in), misread_(misread) {}
  bool next(std::string& record) override {
    if (!in_.next(record)) return false;
    if (record.find_first_not_of(" \t\r") != std::string::npos) {
      ++taken_;
      if (data_) misread_.look(in_.line(), record);
    }
    return true;
  }
  long taken() const { return taken_; }
  void header_passed() { data_ = true; }

 private:
  FileLines& in_;
  rt::MisreadLines& misread_;
  long taken_ = 0;
  bool data_ = false;
};

// What one file's rows met, for its log line: the first row of each kind.
struct RowNotes {
  long continued = 0, cut = 0, ended = 0;
};

// What a load has to say on the panel's message line after the refresh that
// ends it (the request line "DONE" would otherwise be the last word): rows
// shifted by a missing value, files that hold no number, a refused load.
std::vector<std::string>& panel_notes() {
  static std::vector<std::string> notes;
  return notes;
}

std::string notes_line(const std::string& file, const RowNotes& n) {
  std::string s = " " + file + ":";
  if (n.continued) s += " row " + std::to_string(n.continued) + " continued on the next line;";
  if (n.cut) s += " row " + std::to_string(n.cut) + " cut by a word;";
  if (n.ended) s += " row " + std::to_string(n.ended) + " ended by the end of the file;";
  s.pop_back();
  return s;
}

// Reads one file into fmatrix(:, :, i). False when it cannot be read or its
// header is missing (the file then has no data lines).
bool read_file(long i, double nan_value, int& last_shown) {
  const std::string path(rt::trim(sv::multfil(i)));
  const int nc = sv::nc_m3;
  const long nline = sv::nline;
  std::error_code ec;
  const bool regular = std::filesystem::is_regular_file(path, ec);
  std::optional<std::string> text;
  if (regular) text = rt::read_file(path);
  bool readable = regular && text.has_value();
  FileLines lines(readable ? std::move(*text) : std::string());
  // Decimal commas or more numbers than the header names: said once.
  rt::MisreadLines misread(static_cast<std::size_t>(nc));
  CountingSource src(lines, misread);
  if (readable) {
    for (int h = 0; h < sv::i_d_line_ignore; ++h) {
      std::string word;
      if (rt::readl(src, word) != 0) {
        readable = false;
        break;
      }
    }
  }
  src.header_passed();
  if (!readable) {
    sv::nlinef(i) = 0;
    log_line(" ?? " + path + (regular ? ": fewer text lines than the header, no data loaded"
                                      : ": cannot be read, no data loaded"));
  }
  std::vector<double> row(static_cast<std::size_t>(nc));
  std::vector<rt::Target> targets;
  targets.reserve(row.size());
  for (double& v : row) targets.emplace_back(v);
  RowNotes notes;
  bool at_end = false;
  bool numbers = false;  // a row took a number
  for (long j = 1; j <= nline; ++j) {
    const double p = static_cast<double>(j) / static_cast<double>(nline) * 100.0;
    const int k = static_cast<int>(p);
    if (k % 10 == 0 && k != last_shown) {
      kit::swgval(sv::id_progress, p);
      last_shown = k;
    }
    if (!readable || j > sv::nlinef(i)) {
      for (int c = 1; c <= nc; ++c) sv::fmatrix(j, c, i) = 0.0;
      continue;
    }
    std::fill(row.begin(), row.end(), nan_value);
    if (!at_end) {
      const FileLines::Mark mark = lines.position();
      std::string_view line;
      if (lines.take(line) && plain_row(line, row.data(), nc)) {
        misread.look(lines.line(), line);
        for (int c = 1; c <= nc; ++c) sv::fmatrix(j, c, i) = row[static_cast<std::size_t>(c - 1)];
        numbers = true;
        continue;
      }
      lines.back_to(mark);
      std::fill(row.begin(), row.end(), nan_value);
      const long before = src.taken();
      const int st = rt::read_list_items(src, targets);
      if (st < 0) {
        at_end = true;
        if (!notes.ended) notes.ended = j;
      } else if (st > 0) {
        if (!notes.cut) notes.cut = j;
      }
      if (st >= 0 && src.taken() - before > 1 && !notes.continued) notes.continued = j;
    }
    for (int c = 1; c <= nc; ++c) {
      const double v = row[static_cast<std::size_t>(c - 1)];
      sv::fmatrix(j, c, i) = v;
      if (!std::isnan(v)) numbers = true;
    }
  }
  if (readable && !numbers) {
    // A binary file, or a text without one row of numbers: not loaded as
    // rows of NaN.
    sv::nlinef(i) = 0;
    for (long j = 1; j <= nline; ++j)
      for (int c = 1; c <= nc; ++c) sv::fmatrix(j, c, i) = 0.0;
    const std::string refused = "?? " + path + " holds no number: nothing loaded";
    log_line(" " + refused);
    panel_notes().push_back(refused);
    return false;
  }
  if (misread.found()) log_line(" " + misread.note(path));
  if (readable && (notes.continued || notes.cut || notes.ended)) {
    log_line(notes_line(path, notes));
    // A row missing a value took the next line's first number: the rows
    // after it are shifted, which the message line says too.
    if (notes.continued) panel_notes().push_back("??" + notes_line(path, notes));
  }
  return readable;
}

void set_active(int id) { kit::swgatt(id, "ACTIVE", "STATUS"); }

// The four-slot flow tables a load makes beside the loaded tables.
rt::Array4<double>* const kFlowTables[] = {&sv::tflow_fmatrix, &sv::tflow_fmatrix1};

// Why a load of files multfil(1..n) of at most nline lines and nc columns
// does not fit the memory available ("" when it does): its matrices and its
// largest file's text, against what is free and what the tables loaded now
// hold (released before the new ones are made).
std::string memory_refusal_of_load(long nline, long nc, long n) {
  std::uint64_t largest = 0, held = 0;
  for (long i = 1; i <= n; ++i) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::string(rt::trim(sv::multfil(i))), ec);
    if (!ec) largest = std::max<std::uint64_t>(largest, size);
  }
  for (const rt::Array3<double>* a : guibox::loaded_tables()) held += static_cast<std::uint64_t>(a->size());
  for (const rt::Array4<double>* a : kFlowTables) held += static_cast<std::uint64_t>(a->size());
  const long matrices = static_cast<long>(guibox::loaded_tables().size() + 4 * std::size(kFlowTables));
  return load_memory_refusal(load_bytes(nline, nc, n, matrices, largest), held * sizeof(double));
}

// What a load changes before its matrices are made, so that a refused load
// leaves the tables loaded before whole: the chosen files' paths, the columns
// and the line counts (their names, folder and count are set by the callers
// before the load, and kept below from the last load made).
struct LoadedState {
  rt::Array1<std::string> multfil;
  int nc_m3 = 0, i_errorf = 0;
  rt::Array2<std::string> name1c, name2c;
  std::string colname, axislabel;
  rt::Array1<int> nlinef, snlinef;
  rt::Fixed1<std::string, 10> nlinef1;

  static LoadedState now() {
    return {sv::multfil, sv::nc_m3,     sv::i_errorf, sv::name1c,  sv::name2c,
            sv::colname, sv::axislabel, sv::nlinef,   sv::snlinef, sv::nlinef1};
  }
  void restore() const {
    sv::multfil = multfil;
    sv::nc_m3 = nc_m3;
    sv::i_errorf = i_errorf;
    sv::name1c = name1c;
    sv::name2c = name2c;
    sv::colname = colname;
    sv::axislabel = axislabel;
    sv::nlinef = nlinef;
    sv::snlinef = snlinef;
    sv::nlinef1 = nlinef1;
    for (const int* id : kGraphColumnLists) kit::swgatt(*id, rt::trim(sv::axislabel), "LIST");
  }
};

// The names, folder and file count of the last load that was made.
rt::Fixed1<std::string, 10> g_loaded_fname2{"Blank", "Blank", "Blank", "Blank", "Blank",
                                            "Blank", "Blank", "Blank", "Blank", "Blank"};
rt::Fixed1<std::string, 4> g_loaded_jname;
int g_loaded_n = 0;

long g_load_serial = 0;

// What a chosen file holds below its header lines, before anything of the
// loaded data is changed: a file with a header and not one number in a data
// line (a binary file) would load as rows of NaN.
enum class Content { NoHeader, NoNumber, Numbers };
Content file_content(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Content::NoHeader;
  auto text = rt::read_file(path);
  if (!text) return Content::NoHeader;
  FileLines lines(std::move(*text));
  for (int h = 0; h < sv::i_d_line_ignore; ++h) {
    std::string word;
    if (rt::readl(lines, word) != 0) return Content::NoHeader;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> row(kMaxColumns);
  std::vector<rt::Target> targets(row.begin(), row.end());
  std::string_view line;
  while (lines.take(line)) {
    std::fill(row.begin(), row.end(), nan);
    rt::OneRecordSource one(line);
    (void)rt::read_list_items(one, targets);
    for (double v : row)
      if (!std::isnan(v)) return Content::Numbers;
  }
  return Content::NoNumber;
}

// The notes of the load on the message line (they are logged already).
void show_panel_notes(int idd) {
  std::string text;
  for (const std::string& note : panel_notes()) text += (text.empty() ? "" : "; ") + note;
  if (!text.empty()) show_message(text, false, idd);
}

}  // namespace

long load_serial() { return g_load_serial; }

bool feed_filname_f3() {
  const std::string scratch = listing_file().string();
  int error = 0;
  // Files that cannot be read, or hold no header, load without data lines;
  // they take no part in fixing the columns.
  std::vector<std::string> usable;
  for (long i = 1; i <= sv::multfil.ubound(1); ++i) {
    const std::string path(rt::trim(sv::multfil(i)));
    std::error_code ec;
    int items = 0;
    if (std::filesystem::is_regular_file(path, ec)) {
      // Only whether the header is there: the count stops at its length.
      rt::LineReader in(path);
      bool capped = false;
      items = static_cast<int>(editbox::detail::count_items(in, std::max(sv::i_d_line_ignore, 1), capped));
    }
    if (items >= std::max(sv::i_d_line_ignore, 1)) usable.push_back(path);
  }
  std::error_code ec;
  std::filesystem::remove(scratch, ec);
  if (!usable.empty()) {
    rt::Array1<std::string> files;
    files.allocate(static_cast<long>(usable.size()));
    for (long i = 1; i <= files.ubound(1); ++i) files(i) = usable[static_cast<size_t>(i - 1)];
    zupelbox::defxy2(files, sv::i_d_line_ignore, 0, sv::kolva_direc, error);
  }
  std::vector<std::string> names;
  if (auto lines = rt::read_lines(scratch)) {
    rt::LinesSource src(*lines);
    std::string word;
    while (static_cast<int>(names.size()) <= kMaxColumns) {
      word.clear();
      if (rt::readl(src, word) != 0) break;
      names.push_back(word);
    }
  }
  if (names.empty() || static_cast<int>(names.size()) > kMaxColumns) {
    const std::string file(sv::multi_n >= 1 ? rt::trim(sv::multfil(1)) : std::string_view{});
    sv::cmes_m3 = rt::cut(names.empty() ? "MESSAGE : ||No column name found in the header line of|" + file +
                                              "||Nothing has been loaded."
                                        : "MESSAGE : ||More than 60 columns in|" + file +
                                              "||Nothing has been loaded.",
                          1000);
    kit::swgtit("Message");
    kit::dwgmsg(sv::cmes_m3);
    log_line(" " + std::string(rt::trim(sv::cmes_m3)));
    return false;
  }
  sv::i_errorf = error;
  if (error != 0) {
    sv::cmes_m3 = record("('MESSAGE : ||',' The number of columns is not identical in all the files',"
                          "' loaded in this session. Some columns have been ignored.')");
    kit::swgtit("Message");
    kit::dwgmsg(sv::cmes_m3);
  }
  const int nc = static_cast<int>(names.size());
  sv::nc_m3 = nc;
  sv::name1c.release();
  sv::name1c.allocate(nc, 2);
  sv::name2c.release();
  sv::name2c.allocate(nc, 2);
  std::string cols = " ", axes = " ";
  for (int i = 1; i <= nc; ++i) {
    const std::string name = rt::cut(names[static_cast<std::size_t>(i - 1)], kMaxNameLength);
    sv::name1c(i, 1) = name;
    const bool last = i == nc;
    sv::name1c(i, 2) = record(last ? "('Column_',1I3,'_'A)" : "('Column_',1I3,'_'A,'| ')", i, name);
    sv::name2c(i, 2) = record(last ? "(1I3,'-'A7,' ')" : "(1I3,'-'A7,'| ')", i, name);
    cols += sv::name1c(i, 2);
    axes += sv::name2c(i, 2);
  }
  editbox::remove_spaces(cols, static_cast<int>(cols.size()));
  editbox::remove_spaces(axes, static_cast<int>(axes.size()));
  sv::colname = cols;
  sv::axislabel = axes;
  for (const int* id : kGraphColumnLists) kit::swgatt(*id, rt::trim(sv::axislabel), "LIST");
  return true;
}

bool multifiledim() {
  panel_notes().clear();
  const long n = sv::multi_n;
  for (long i = 1; i <= n; ++i) {
    int m = 0;
    editbox::lenf2(rt::trim(sv::multfil(i)), m, sv::i_d_line_ignore);
    sv::nlinef(i) = m;
  }
  long nline = 0;
  for (long i = 1; i <= n; ++i) nline = std::max<long>(nline, sv::nlinef(i));
  if (nline <= 0) nline = 1;
  const long nc = sv::nc_m3;
  if (const std::string refusal = memory_refusal_of_load(nline, nc, n); !refusal.empty()) {
    show_message(rt::list(refusal), true, 0);
    return false;
  }
  sv::nline = static_cast<int>(nline);

  const double nan_value = std::sqrt(sv::nan);
  for (rt::Array3<double>* a : guibox::loaded_tables()) {
    a->release();
    a->allocate(nline, nc, n);
    a->fill(nan_value);
  }
  sv::outfmatrix.fill(0.0);
  for (rt::Array4<double>* a : {&sv::tflow_fmatrix, &sv::tflow_fmatrix1}) {
    a->release();
    a->allocate(nline, nc, n, 4);
    a->fill(nan_value);
  }
  sv::flow_step = 0;
  ++g_load_serial;

  int read = 0;
  for (long i = 1; i <= n; ++i) {
    int last_shown = 0;
    if (read_file(i, nan_value, last_shown)) ++read;
  }

  show_message(rt::list(read, " file(s) loaded with success"), true, 0);
  show_panel_notes(0);
  std::copy(sv::fmatrix.data(), sv::fmatrix.data() + sv::fmatrix.size(), sv::tflow_fmatrix.data());
  return true;
}

std::string file_list_text() {
  static const char* const kPrefix[10] = {"1-BLACK  - ", "|2-RED    - ", "|3-H_BLUE - ", "|4-H_GREEN- ",
                                          "|5-PINK   - ", "|6-CYAN   - ", "|7-BROWN  - ", "|8-L_GREEN- ",
                                          "|9-ORANGE - ", "|10-L_BLUE- "};
  std::string s;
  for (int k = 1; k <= 10; ++k) {
    std::string name(rt::trim(sv::fname2(k)));
    if (name.empty()) name = "Blank";
    // Items of the loaded-files list: a "|" in a name would split its item.
    s += kPrefix[k - 1] + editbox::shown_name(name) + " " + std::string(rt::trim(sv::nlinef1(k)));
  }
  return rt::cut(s, 2000);
}

bool load_slots(int idd) {
  const LoadedState before = LoadedState::now();
  for (int i = 1; i <= 10; ++i) {
    std::string name(rt::trim(sv::fname2(i)));
    log_line(" " + record("('File ', 1I3, ': ', A )", i, name.empty() ? std::string("Blank") : name));
  }
  sv::nlinef1.fill("(l:0)");
  if (sv::multi_n <= 0) {
    show_message(rt::list("No file found, press load file"), true, idd);
    sv::count_m3 = 0;
    return false;
  }
  const int n = std::min(sv::multi_n, 10);
  const std::string folder(rt::trim(sv::jname(4)));
  rt::Array1<std::string> chosen;
  chosen.allocate(n);
  for (int i = 1; i <= n; ++i) {
    const std::string name(rt::trim(sv::fname2(i)));
    const std::string path = folder + "/" + name;
    // A path cut to the 255 characters of the texts would name another file
    // (the one called by its first 255 characters), and a name with a line
    // break cannot be handed to the figures' scripts: refused, the previous
    // load kept whole.
    std::string why = rt::line_break_problem(name);
    if (why.empty() && path.size() > 255)
      why = "The file " + path + " cannot be loaded: its folder and name are longer than 255 characters";
    if (!why.empty()) {
      show_message(why + ". Nothing was loaded.", true, idd);
      sv::count_m3 = 0;
      return false;
    }
    chosen(i) = path;
  }

  // Files that are there with their header but hold not one number (all of
  // the chosen ones): refused, the previous load kept.
  {
    bool numbers = false, no_number = false;
    for (int i = 1; i <= n && !numbers; ++i) {
      const Content c = file_content(chosen(i));
      numbers = c == Content::Numbers;
      no_number = no_number || c == Content::NoNumber;
    }
    if (no_number && !numbers) {
      const std::string why = n == 1 ? "?? " + chosen(1) + " holds no number: nothing loaded"
                                     : "?? None of the " + std::to_string(n) +
                                           " files holds a number: nothing loaded";
      show_message(why, true, idd);
      kit::swgtit("Message");
      kit::dwgmsg(rt::cut("MESSAGE : ||" + why, 1000));
      panel_notes().assign(1, why);
      sv::count_m3 = 0;
      return false;
    }
  }

  // The column-name step reads multfil; the previous load's paths come back
  // when it refuses the files, so that load stays whole.
  rt::Array1<std::string> previous = sv::multfil;
  const int previous_n = sv::multi_n;
  sv::multfil = chosen;
  sv::multi_n = n;
  if (!feed_filname_f3()) {
    sv::multfil = previous;
    sv::multi_n = previous_n;
    sv::count_m3 = 0;
    return false;
  }
  sv::nlinef.release();
  sv::nlinef.allocate(n);
  sv::snlinef.release();
  sv::snlinef.allocate(n);
  if (!multifiledim()) {
    before.restore();
    sv::fname2 = g_loaded_fname2;
    for (int k = 1; k <= 4; ++k) sv::jname(k) = g_loaded_jname(k);
    sv::multi_n = g_loaded_n;
    return false;
  }
  g_loaded_fname2 = sv::fname2;
  for (int k = 1; k <= 4; ++k) g_loaded_jname(k) = sv::jname(k);
  g_loaded_n = n;
  for (int i = 1; i <= n; ++i) {
    std::string label = record("('(l:',1I12,')')", sv::nlinef(i));
    editbox::remove_spaces(label, static_cast<int>(label.size()));
    sv::nlinef1(i) = label;
  }
  sv::namefileloaded = file_list_text();
  kit::swgatt(sv::ip2_m3, sv::namefileloaded, "LIST");
  kit::swgatt(sv::ip5_m3, rt::trim(sv::colname), "LIST");
  return true;
}

void refresh_panel(int idd) {
  set_active(sv::iparam3);
  if (sv::multi_n <= 0) {
    show_panel_notes(idd);
    panel_notes().clear();
    return;
  }
  for (int id : {sv::i_smo_m3, sv::i_smo2_m3, sv::i_smo3_m3, sv::i_smo4_m3, sv::i_int_m3, sv::i_int2_m3,
                 sv::i_int3_m3, sv::i_int4_m3, sv::i_exp_ope_m3, sv::i_exp2_ope_m3, sv::i_exp3_ope_m3,
                 sv::i_exp4_ope_m3, sv::i_stats_m3, sv::i_stats2_m3, sv::i_stats3_m3, sv::i_stats4_m3,
                 sv::i_exclu_m3, sv::i_exclu2_m3, sv::i_exclu3_m3, sv::i_exclu4_m3, sv::i_blow1, sv::i_blow2,
                 sv::i_blow3, sv::i_blow4, sv::id_flow, sv::i_multi_y, sv::i_adscal0, sv::i_adscal1,
                 sv::i_adscal2, sv::i_adscal3, sv::i_adscal0_2, sv::i_adscal1_2, sv::i_adscal2_2,
                 sv::i_adscal3_2, sv::i_adscal00, sv::i_adscal11, sv::i_adscal22, sv::i_adscal33,
                 sv::i_adscal00_2, sv::i_adscal11_2, sv::i_adscal22_2, sv::i_adscal33_2})
    set_active(id);
  for (int id : {sv::imug1, sv::imug2, sv::imug3, sv::imug4}) clear_draw_area(id);
  kit::swglis(sv::id_flow, 1);
  attrib_flow(idd);
  dirplot(idd);
  for (int id : {sv::i_auto_axis1, sv::i_auto_axis2, sv::i_auto_axis3, sv::i_auto_axis4}) kit::swglis(id, 1);
  if (sv::a_method != 1) zoom_1_u(idd);
  if (sv::b_method != 1) zoom_2_u(idd);
  if (sv::c_method != 1) zoom_3_u(idd);
  if (sv::d_method != 1) zoom_4_u(idd);
  kit::swgscl(sv::id3_wf, 100);
  kit::swgscl(sv::id3_wf1, 0);
  sv::i_wfil0.fill(1);
  // After the request line "DONE" of the refresh, once.
  show_panel_notes(idd);
  panel_notes().clear();
}

void save_choices() {
  long sum1 = 0, sum2 = 0;
  for (long k = 1; k <= sv::id_lisfi.size(); ++k) sum1 += sv::id_lisfi(k);
  for (long k = 1; k <= sv::id_lisfi2.size(); ++k) sum2 += sv::id_lisfi2(k);
  if (sum1 == 0) sv::id_lisfi.fill(1);
  if (sum2 == 0) sv::id_lisfi2.fill(1);
  std::vector<rt::Item> a, b;
  for (long k = 1; k <= sv::id_lisfi.size(); ++k) a.emplace_back(sv::id_lisfi(k));
  for (long k = 1; k <= sv::id_lisfi2.size(); ++k) b.emplace_back(sv::id_lisfi2(k));
  const std::string text = rt::list_record(a) + "\n" + rt::list_record(b) + "\n";
  (void)rt::write_file("./bin/initfilewizard.txt", text);
}

}  // namespace daskor
