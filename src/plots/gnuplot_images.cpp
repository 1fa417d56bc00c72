#include "plots/gnuplot_images.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "core/console.h"
#include "core/files.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace fs = std::filesystem;

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The value of a gnuplot string expression made of literals joined by '.'
// ('...' with '' for a quote, "..." with no escape but \n and \r), when the
// rest of the line from pos holds only that expression and blanks; end receives
// where the expression ends. No value for anything else (a variable, a
// function call, an escape): such an output is left as the script has it.
std::optional<std::string> literal_value(std::string_view line, std::size_t pos, std::size_t& end) {
  std::string value;
  bool any = false;
  std::size_t i = pos;
  for (;;) {
    if (i >= line.size()) return std::nullopt;
    const char q = line[i];
    if (q != '\'' && q != '"') return std::nullopt;
    ++i;
    for (;;) {
      if (i >= line.size()) return std::nullopt;
      if (line[i] == '\\' && q == '"') {
        // Only the escapes a quoted name uses for its line breaks.
        if (i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == 'r')) {
          value += line[i + 1] == 'n' ? '\n' : '\r';
          i += 2;
          continue;
        }
        return std::nullopt;
      }
      if (line[i] == q) {
        if (q == '\'' && i + 1 < line.size() && line[i + 1] == '\'') {
          value += '\'';
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      value += line[i++];
    }
    any = true;
    std::size_t j = i;
    while (j < line.size() && is_space(line[j])) ++j;
    if (j < line.size() && line[j] == '.') {
      i = j + 1;
      while (i < line.size() && is_space(line[i])) ++i;
      continue;
    }
    end = i;
    if (j != line.size()) return std::nullopt;
    break;
  }
  if (!any || value.empty() || value.front() == '|') return std::nullopt;
  return value;
}

// True for a "set table" line (outputs after it are tables, up to "unset
// table").
bool starts_word_pair(std::string_view line, std::string_view first, std::string_view second) {
  std::size_t i = 0;
  while (i < line.size() && is_space(line[i])) ++i;
  if (line.substr(i, first.size()) != first) return false;
  i += first.size();
  if (i >= line.size() || !is_space(line[i])) return false;
  while (i < line.size() && is_space(line[i])) ++i;
  if (line.substr(i, second.size()) != second) return false;
  i += second.size();
  return i == line.size() || is_space(line[i]) || line[i] == ';';
}

constexpr std::array<std::string_view, 4> kOutputWords = {"output", "out", "outp", "outpu"};
constexpr std::array<std::string_view, 2> kResultWords = {"print", "table"};

// Where the value of "set <word>" begins (after the blanks that follow the
// word), when the line is "set" followed by one of the words and a blank.
std::optional<std::size_t> value_after(std::string_view line, std::span<const std::string_view> words) {
  std::size_t i = 0;
  while (i < line.size() && is_space(line[i])) ++i;
  if (line.substr(i, 3) != "set" || i + 3 >= line.size() || !is_space(line[i + 3])) return std::nullopt;
  i += 3;
  while (i < line.size() && is_space(line[i])) ++i;
  std::size_t w = i;
  while (w < line.size() && line[w] >= 'a' && line[w] <= 'z') ++w;
  const std::string_view word = line.substr(i, w - i);
  if (std::find(words.begin(), words.end(), word) == words.end()) return std::nullopt;
  if (w >= line.size() || !is_space(line[w])) return std::nullopt;
  while (w < line.size() && is_space(line[w])) ++w;
  return w;
}

// Where the output name of a "set output" (or "set out") line begins, when
// the line is one.
std::optional<std::size_t> output_name_at(std::string_view line) { return value_after(line, kOutputWords); }

// True for a line that is only "set output" or "unset output" (the output
// goes back to the console: the image open before is closed).
bool bare_output(std::string_view line) {
  std::string_view l = line;
  while (!l.empty() && is_space(l.front())) l.remove_prefix(1);
  while (!l.empty() && is_space(l.back())) l.remove_suffix(1);
  std::size_t b = 0;
  while (b < l.size() && !is_space(l[b])) ++b;
  const std::string_view first = l.substr(0, b);
  if (first != "set" && first != "unset") return false;
  std::string_view rest = l.substr(b);
  while (!rest.empty() && is_space(rest.front())) rest.remove_prefix(1);
  return std::find(kOutputWords.begin(), kOutputWords.end(), rest) != kOutputWords.end();
}

// A temporary beside the file, by the writer's one naming rule.
std::string temporary_for(const std::string& file, std::string_view kind = "img") {
  return rt::temporary_path(fs::path(file).parent_path(), kind).string();
}

// True when the file holds a whole image: the head and the closing bytes
// of its format (png, jpeg, gif, PostScript or PDF, svg). A terminal that
// fails part-way leaves none of them whole.
bool complete_image(const std::string& path) {
  const std::optional<std::string> bytes = rt::read_file(path);
  if (!bytes || bytes->size() < 16) return false;
  const std::string_view b(*bytes);
  std::string_view tail = b.substr(b.size() - std::min<std::size_t>(b.size(), 256));
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
    tail.remove_suffix(1);
  if (b.starts_with("\x89PNG")) return tail.ends_with("IEND\xAE\x42\x60\x82");
  if (b.starts_with("\xFF\xD8")) return tail.ends_with("\xFF\xD9");
  if (b.starts_with("GIF8")) return tail.ends_with(";");
  if (b.starts_with("%PDF")) return tail.ends_with("%%EOF");
  // gnuplot's PostScript ends with its trailer block after "showpage".
  if (b.starts_with("%!PS"))
    return tail.find("%%Trailer") != std::string_view::npos || tail.ends_with("%%EOF");
  if (b.find("<svg") != std::string_view::npos) return tail.ends_with("</svg>");
  return false;
}

// True when the name is that of an image format complete_image knows (by
// its ending), or the file begins like one: such a file must be whole. An
// output of another kind (a text terminal) is taken as gnuplot leaves it.
bool image_format(const std::string& name, const std::string& path) {
  std::string ext = fs::path(name).extension().string();
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (std::string_view e : {".png", ".jpg", ".jpeg", ".gif", ".pdf", ".ps", ".eps", ".svg"})
    if (ext == e) return true;
  const std::optional<std::string> bytes = rt::read_file(path);
  if (!bytes) return false;
  const std::string_view b(*bytes);
  return b.starts_with("\x89PNG") || b.starts_with("\xFF\xD8") || b.starts_with("GIF8") ||
         b.starts_with("%PDF") || b.starts_with("%!PS");
}

// True when what gnuplot writes beside the file may have been cut for want
// of room: a file-size limit on this program (gnuplot inherits it), or less
// than a megabyte left on the file's disk.
bool no_room(const std::string& path) {
  rlimit r{};
  if (::getrlimit(RLIMIT_FSIZE, &r) == 0 && r.rlim_cur != RLIM_INFINITY) return true;
  std::error_code ec;
  const fs::path p(path);
  const fs::space_info room = fs::space(p.has_parent_path() ? p.parent_path() : fs::path("."), ec);
  return ec || room.available < (1u << 20);
}

// True for an empty image file on a disk with room: a script that set the
// output and drew nothing into it, not a write that failed.
bool drew_nothing(const std::string& path) {
  std::error_code ec;
  return fs::file_size(path, ec) == 0 && !ec && !no_room(path);
}

bool regular(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

// A device, FIFO or folder at an output name ("/dev/null", a pipe): gnuplot
// writes it as it is. It is never taken for an image: replacing or removing
// it would take the device itself away.
bool special(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  return fs::exists(st) && !fs::is_regular_file(st) && !fs::is_symlink(st);
}

void remove_entry(const std::string& path) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

// What stands at a name gnuplot is to write, when it is not a plain file
// (gnuplot would write through a link or fail on a folder); "" otherwise.
std::string not_plain(const std::string& name) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(name, ec);
  if (!fs::exists(st) || fs::is_regular_file(st)) return {};
  if (fs::is_symlink(st)) return name + " is a symbolic link; gnuplot does not write through it";
  return name + " is not a plain file; gnuplot does not write it";
}

// Every occurrence of the string expression `what` in text replaced by `by`,
// but not where it is only a part of a longer expression (joined by '.').
void replace_all(std::string& text, std::string_view what, std::string_view by) {
  if (what.empty()) return;
  std::size_t p = text.find(what);
  while (p != std::string::npos) {
    std::size_t b = p, a = p + what.size();
    while (b > 0 && is_space(text[b - 1])) --b;
    while (a < text.size() && is_space(text[a])) ++a;
    const bool part = (b > 0 && text[b - 1] == '.') || (a < text.size() && text[a] == '.');
    if (part) {
      p = text.find(what, p + what.size());
      continue;
    }
    text.replace(p, what.size(), by);
    p = text.find(what, p + by.size());
  }
}

}  // namespace

namespace {

// "set term[inal] wxt|x11|qt ...": a terminal that draws in a window.
bool window_terminal(std::string_view line) {
  std::vector<std::string_view> words;
  for (std::size_t p = 0; p < line.size() && words.size() < 3;) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    const std::size_t b = p;
    while (p < line.size() && line[p] != ' ' && line[p] != '\t') ++p;
    if (p > b) words.push_back(line.substr(b, p - b));
  }
  if (words.size() < 3 || words[0] != "set" || words[1].size() < 4 ||
      std::string_view("terminal").substr(0, words[1].size()) != words[1])
    return false;
  for (std::string_view w : {"wxt", "x11", "qt"})
    if (words[2] == w) return true;
  return false;
}

// "set term[inal] ...": the terminal changes (the image drawn before is
// finished then: gnuplot went on past it).
bool terminal_change(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_space(line[i])) ++i;
  if (line.substr(i, 3) != "set" || i + 3 >= line.size() || !is_space(line[i + 3])) return false;
  i += 3;
  while (i < line.size() && is_space(line[i])) ++i;
  std::size_t w = i;
  while (w < line.size() && line[w] >= 'a' && line[w] <= 'z') ++w;
  const std::string_view word = line.substr(i, w - i);
  return word.size() >= 4 && std::string_view("terminal").substr(0, word.size()) == word &&
         (w == line.size() || is_space(line[w]));
}

thread_local const ImagesWithin* g_within = nullptr;

}  // namespace

ImagesWithin::ImagesWithin(rt::Within folder) : folder_(std::move(folder)), outer_(g_within) { g_within = this; }
ImagesWithin::~ImagesWithin() { g_within = outer_; }
const rt::Within* ImagesWithin::current() { return g_within ? &g_within->folder_ : nullptr; }

ImageRun::ImageRun(std::string_view script) : run_(rt::trim(script)) {
  if (const rt::Within* f = ImagesWithin::current()) folder_ = *f;
  prepare();
}

ImageRun::ImageRun(std::string_view script, const rt::Within& folder) : folder_(folder), run_(rt::trim(script)) {
  prepare();
}

rt::Written ImageRun::refused(const std::string& name) const {
  return rt::placing_refused(folder_ ? &*folder_ : nullptr, fs::path(name));
}

rt::Written ImageRun::place(const std::string& temp, const std::string& name) const {
  return folder_ ? rt::place_file(*folder_, temp, name) : rt::place_file(temp, name);
}

void ImageRun::prepare() {
  const std::optional<std::string> text = rt::read_file(run_);
  if (!text) return;  // the runner reports a missing script
  auto mentions = [](std::string_view all, std::string_view what) {
    int n = 0;
    for (std::size_t p = all.find(what); p != std::string_view::npos; p = all.find(what, p + what.size()))
      ++n;
    return n;
  };
  bool in_table = false;
  std::string out;
  out.reserve(text->size() + 64);
  // Table and print files: the literal as the script writes it, every
  // mention of which (the table read back later in the run) is pointed at
  // the temporary name.
  std::vector<std::string> literals;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t nl = text->find('\n', start);
    const std::size_t stop = nl == std::string::npos ? text->size() : nl;
    std::string_view line(text->data() + start, stop - start);
    if (window_terminal(line)) window_ = true;
    if (nl != std::string::npos) nl = stop;
    std::size_t end = 0;
    // A table or print file: written by gnuplot itself, in place. It goes to
    // a temporary name as an image does; one whose name cannot be told
    // (an expression, "append") is written in place, and refused when what
    // stands there is not a plain file.
    std::optional<std::size_t> result_at = value_after(line, kResultWords);
    if (!result_at && in_table) result_at = output_name_at(line);
    if (starts_word_pair(line, "set", "table")) in_table = true;
    if (starts_word_pair(line, "unset", "table")) in_table = false;
    if (result_at) {
      std::size_t lit_end = 0;
      std::optional<std::string> name = literal_value(line, *result_at, lit_end);
      if (name && *name != "-") {
        const std::string literal(line.substr(*result_at, lit_end - *result_at));
        if (std::find(literals.begin(), literals.end(), literal) == literals.end()) {
          literals.push_back(literal);
          results_.emplace_back(*name, temporary_for(*name, "out"));
        }
      } else {
        // "set print 'x' append" and the like: the name is the first literal.
        const std::size_t i = *result_at;
        std::string lone;
        if (i < line.size() && (line[i] == '\'' || line[i] == '"')) {
          const std::size_t j = line.find(line[i], i + 1);
          if (j != std::string_view::npos) lone = std::string(line.substr(i + 1, j - i - 1));
        }
        if (!lone.empty() && lone != "-" && error_.empty()) error_ = not_plain(lone);
      }
      out.append(line);
    } else {
      std::optional<std::size_t> at = in_table ? std::nullopt : output_name_at(line);
      std::optional<std::string> image = at ? literal_value(line, *at, end) : std::nullopt;
      // A name the script uses again (an output read back later in the same
      // run) stays as it is.
      if (image && mentions(*text, line.substr(*at, end - *at)) > 1) image.reset();
      if (image && special(*image)) image.reset();
      if (image) {
        std::string temp;
        for (const auto& [name, t] : images_)
          if (name == *image) temp = t;
        if (temp.empty()) {
          // An image the writer refuses at its name is drawn into the
          // scratch (never through a link leading out) and dropped.
          rt::Written no = refused(*image);
          temp = no.ok() ? temporary_for(*image) : rt::temporary_path(rt::scratch("tmp"), "img").string();
          images_.emplace_back(*image, temp);
          refused_.push_back(std::move(no));
          opened_.push_back(events_.size());
        }
        events_.push_back(temp);
        out.append(line.substr(0, *at));
        out += rt::gnuplot_quote(temp);
        out.append(line.substr(end));
      } else if (!in_table && bare_output(line) && !images_.empty()) {
        // The image open before is closed here: a file made on the way tells
        // that gnuplot got this far (an image closed before a later failure
        // is whole and stays).
        const std::string mark = temporary_for(images_.back().second, "mrk");  // beside the drawing
        events_.push_back(mark);
        out += "set output " + rt::gnuplot_quote(mark) + "; ";
        out.append(line);
      } else if (!in_table && terminal_change(line) && !images_.empty()) {
        // The terminal changes after an image: the file gnuplot saves here
        // (its variables, nothing of the output) tells it got this far, so
        // the image finished before a failing terminal (a window without a
        // display) stays.
        const std::string mark = temporary_for(images_.back().second, "mrk");  // beside the drawing
        events_.push_back(mark);
        out += "save var " + rt::gnuplot_quote(mark) + "; ";
        out.append(line);
      } else {
        out.append(line);
      }
    }
    if (nl != std::string::npos) out += '\n';
    start = stop + 1;
  }
  for (std::size_t k = 0; k < results_.size(); ++k) {
    if (error_.empty()) error_ = not_plain(results_[k].first);
    if (error_.empty()) error_ = refused(results_[k].first).message();
    replace_all(out, literals[k], rt::gnuplot_quote(results_[k].second));
  }
  if (!error_.empty()) {
    images_.clear();
    results_.clear();
    events_.clear();
    return;
  }
  if (images_.empty() && results_.empty()) return;
  for (const auto& im : images_) remove_entry(im.second);
  for (const auto& r : results_) remove_entry(r.second);
  for (const auto& e : events_) remove_entry(e);
  // The script itself points at the temporary names for the run (so gnuplot
  // names it in its messages, as the caller gave it) and gets its own text
  // back afterwards: the file as its writer left it is kept under a second
  // name (a link to the same file, which needs no room on a full disk) and
  // renamed back.
  saved_ = temporary_for(run_, "scr");
  std::error_code ec;
  fs::create_hard_link(run_, saved_, ec);
  if (ec) saved_.clear();
  rt::AtomicWriter prepared{fs::path(run_)};
  prepared.put(out);
  if (!prepared.commit()) {
    error_ = prepared.error();
    if (!saved_.empty()) remove_entry(saved_);
    saved_.clear();
    images_.clear();
    results_.clear();
    events_.clear();
    return;
  }
  original_ = *text;
}

ImageRun::~ImageRun() {
  if (!finished_) (void)finish(-1);
}

int ImageRun::finish(int status) {
  if (finished_) return status;
  finished_ = true;
  bool lost = false;
  for (std::size_t k = 0; k < images_.size(); ++k) {
    const auto& [image, temp] = images_[k];
    std::error_code ec;
    const bool made = regular(temp);
    // After a failed run an image counts only when gnuplot went on past it
    // (a later output was opened: the image was closed whole), so that a
    // figure left open at the failure (a blank or half page) never stands
    // under the name. After a run that ended well every image must be whole:
    // gnuplot ends with 0 when the disk is full.
    bool closed = status == 0;
    if (!closed && k < opened_.size())
      for (std::size_t e = opened_[k] + 1; e < events_.size() && !closed; ++e) closed = regular(events_[e]);
    const bool whole = made && (complete_image(temp) || (status == 0 && !image_format(image, temp)));
    // What the writer refuses at the name now (it may have changed while
    // gnuplot drew): never replaced, never removed.
    rt::Written no = k < refused_.size() && !refused_[k].ok() ? refused_[k] : refused(image);
    const bool kept_off = !no.ok();
    if (whole && closed && kept_off) {
      rt::outln("?? " + no.message());
    } else if (whole && closed) {
      const rt::Written put = place(temp, image);
      if (put.ok()) {
        placed_.push_back(image);
        continue;
      }
      rt::outln("?? " + put.message());
      lost = true;
    } else if (made && !drew_nothing(temp) && (status == 0 || no_room(temp))) {
      // Drawn, but not written whole (or the run failed on a disk without
      // room: a table it read back was cut): the earlier image stays.
      rt::outln("?? " + image + " is not written whole (is the disk full?): " +
                (regular(image) ? "the earlier image is kept" : "no image is made"));
      lost = true;
      remove_entry(temp);
      continue;
    }
    remove_entry(temp);
    // A run that failed on a disk without room (it stopped before it drew
    // this image) keeps the earlier image: the failure says nothing of it.
    if (status != 0 && !made && regular(image) && no_room(image)) {
      rt::outln("?? " + image + " is not drawn (is the disk full?): the earlier image is kept");
      continue;
    }
    // A failed run (or one that drew nothing) leaves no earlier image under
    // the name; what the writer refuses there (a link, a protected file,
    // a name out of the folder) is left as it is, never followed.
    if (!kept_off) remove_entry(image);
  }
  // Tables and print files are put in place as gnuplot left them (the caller
  // reads them only after a run that ended well); never through a link.
  for (const auto& [name, temp] : results_) {
    if (!regular(temp)) continue;
    std::error_code ec;
    if (const std::string why = not_plain(name); !why.empty()) {
      rt::outln("?? " + why);
      lost = true;
    } else {
      const rt::Written put = place(temp, name);
      if (put.ok()) continue;
      rt::outln("?? " + put.message());
      lost = true;
    }
    remove_entry(temp);
  }
  for (const auto& e : events_) remove_entry(e);
  if (!images_.empty() || !results_.empty()) {
    bool back = false;
    if (!saved_.empty()) {
      back = rt::place_file(saved_, run_).ok();
      if (!back) remove_entry(saved_);
    }
    if (!back) back = rt::write_file_atomic(run_, original_);
    if (!back) {
      // Left as it is it would draw under the temporary names.
      remove_entry(run_);
      rt::outln("?? " + run_ + " cannot be given back its text: it is removed");
      lost = true;
    }
  }
  return status == 0 && lost ? run_output_lost : status;
}

}  // namespace gnuplot
