#include "plots/gnuplot_images.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/console.h"
#include "core/files.h"
#include "core/process.h"
#include "core/text.h"

namespace gnuplot {

namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> g_counter{0};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The value of a gnuplot string expression made of literals joined by '.'
// ('...' with '' for a quote, "..." without backslashes), when the rest of
// the line from pos holds only that expression and blanks; end receives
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
      if (line[i] == '\\' && q == '"') return std::nullopt;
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

// Where the output name of a "set output" (or "set out") line begins, when
// the line is one.
std::optional<std::size_t> output_name_at(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_space(line[i])) ++i;
  if (line.substr(i, 3) != "set" || i + 3 >= line.size() || !is_space(line[i + 3])) return std::nullopt;
  i += 3;
  while (i < line.size() && is_space(line[i])) ++i;
  std::size_t w = i;
  while (w < line.size() && line[w] >= 'a' && line[w] <= 'z') ++w;
  const std::string_view word = line.substr(i, w - i);
  if (word != "output" && word != "out" && word != "outp" && word != "outpu") return std::nullopt;
  if (w >= line.size() || !is_space(line[w])) return std::nullopt;
  while (w < line.size() && is_space(line[w])) ++w;
  return w;
}

std::string temporary_for(const std::string& image) {
  const fs::path p(image);
  const std::string name =
      ".kolva-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++) + ".img";
  return p.has_parent_path() ? (p.parent_path() / name).string() : name;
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

void remove_entry(const std::string& path) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) fs::remove(path, ec);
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

}  // namespace

ImageRun::ImageRun(std::string_view script) : run_(rt::trim(script)) {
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
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t nl = text->find('\n', start);
    const std::size_t stop = nl == std::string::npos ? text->size() : nl;
    std::string_view line(text->data() + start, stop - start);
    if (window_terminal(line)) window_ = true;
    if (starts_word_pair(line, "set", "table")) in_table = true;
    if (starts_word_pair(line, "unset", "table")) in_table = false;
    std::size_t end = 0;
    std::optional<std::size_t> at = in_table ? std::nullopt : output_name_at(line);
    std::optional<std::string> image = at ? literal_value(line, *at, end) : std::nullopt;
    // A name the script uses again (an output read back later in the same
    // run) stays as it is.
    if (image && mentions(*text, line.substr(*at, end - *at)) > 1) image.reset();
    if (image) {
      std::string temp;
      for (const auto& [name, t] : images_)
        if (name == *image) temp = t;
      if (temp.empty()) {
        temp = temporary_for(*image);
        images_.emplace_back(*image, temp);
      }
      out.append(line.substr(0, *at));
      out += rt::gnuplot_quote(temp);
      out.append(line.substr(end));
    } else {
      out.append(line);
    }
    if (nl != std::string::npos) out += '\n';
    start = stop + 1;
  }
  if (images_.empty()) return;
  for (const auto& im : images_) remove_entry(im.second);
  // The script itself points at the temporary names for the run (so gnuplot
  // names it in its messages, as the caller gave it) and gets its own text
  // back afterwards.
  rt::AtomicWriter prepared{fs::path(run_)};
  prepared.put(out);
  if (!prepared.commit()) {
    error_ = prepared.error();
    images_.clear();
    return;
  }
  original_ = *text;
}

ImageRun::~ImageRun() {
  if (!finished_) finish(-1);
}

void ImageRun::finish(int status) {
  if (finished_) return;
  finished_ = true;
  for (const auto& [image, temp] : images_) {
    std::error_code ec;
    // A run that failed after an image was drawn whole (a fit after the
    // figure that does not converge) keeps that image; an empty or half one
    // goes.
    const bool made = fs::is_regular_file(fs::symlink_status(temp, ec));
    const bool drawn = made && (status == 0 || complete_image(temp));
    const bool link = fs::is_symlink(fs::symlink_status(image, ec));
    if (drawn && link) {
      rt::outln("?? " + image + " is a symbolic link; it is not replaced");
    } else if (drawn) {
      fs::rename(temp, image, ec);
      if (!ec) {
        placed_.push_back(image);
        continue;
      }
      rt::outln("?? " + image + " cannot be replaced (" + ec.message() + ")");
    }
    remove_entry(temp);
    // A failed run (or one that drew nothing) leaves no earlier image under
    // the name; a link there is left as it is, never followed.
    if (!link) remove_entry(image);
  }
  if (!images_.empty() && !rt::write_file_atomic(run_, original_))
    rt::outln("?? " + run_ + " cannot be given back its text");
}

}  // namespace gnuplot
