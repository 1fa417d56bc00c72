#include "measurement/zupelbox_console_choosers.h"

#include <filesystem>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "core/text.h"
#include "measurement/zupelbox_bytes.h"
#include "measurement/zupelbox_choosers.h"
#include "measurement/zupelbox_columns.h"
#include "measurement/zupelbox_numbers.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"

namespace zupelbox {

namespace fs = std::filesystem;

std::vector<std::string> header_words(std::string_view text, int n) {
  std::vector<std::string> names;
  if (n < 1) return names;
  TextLines tl(text);
  std::string_view line;
  if (!tl.next(line)) return names;
  std::size_t i = 0;
  while (static_cast<int>(names.size()) < n) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    names.push_back(rt::cut(line.substr(i, j - i), 20));
    i = j;
  }
  return names;
}

namespace {

// One answer: false at end of input; the typed name or number otherwise
// (empty for a blank line; editbox::read_typed_name).
bool answer(std::string& text) { return editbox::read_typed_name(text) != editbox::TypedName::EndOfInput; }

// Lists the entries of folder matching patterns into the installation's
// temp.txt.
editbox::Listing listing(const std::string& folder, const std::vector<std::string>& patterns) {
  editbox::Listing l;
  (void)editbox::list_folder(folder, patterns, "temp.txt", editbox::ListingOrder::ByName, l);
  return l;
}

// Picks a sub-folder of parent; false at end of input or when it has none.
bool pick_folder(const std::string& parent, std::string& name) {
  return editbox::readtemp(listing(parent, {"*/"}), name);
}

void section(std::string_view title) {
  rt::outln();
  rt::outln(std::string(rt::color::magenta) + std::string(title) + "------------------------- " +
            std::string(rt::color::reset));
  rt::outln();
}

bool exists(const std::string& path) {
  int missing = 1;
  testfile(path, missing);
  return missing == 0;
}

// Names of a header: the first n words of line 1, cut to 20 characters.
std::vector<std::string> header_names(std::string_view filename, int n) {
  const auto text = file_bytes(std::string(rt::trim(filename)));
  if (!text) return {};
  return header_words(*text, n);
}


void show_header(const std::vector<std::string>& names) {
  rt::outln();
  rt::outln(">> Head of file");
  rt::outln();
  for (std::size_t k = 0; k < names.size(); ++k)
    rt::outln(" Col " + std::string(rt::color::bold) + rt::fmt("(I3,$)", static_cast<int>(k + 1)) +
              std::string(rt::color::reset) + " : " + std::string(rt::color::cyan) + std::string(rt::trim(names[k])) +
              std::string(rt::color::reset));
}

bool multi_analysis(FileTable& fil, rt::Array1<std::string>& fil1, rt::Array1<std::string>& fil2, int& n) {
  rt::outln();
  rt::outln(">> Files selection ");
  rt::outln();
  std::string name;
  if (!pick_folder("Zupel/analysis", name)) return false;
  fil(1) = "Zupel/analysis/" + name;
  rt::outln();
  if (!pick_folder(fil(1), name)) return false;
  const std::string folder = fil(1) + "/" + name;
  fil(1) = folder;
  section("--- File ----");
  editbox::readtemp2(listing(folder, {"*.txt", "*.d*"}));
  for (;;) {
    rt::outln();
    rt::outln();
    rt::out(">> Number of files to analyse (0 = Change folder): ");
    std::string word;
    if (!answer(word)) return false;
    if (word == "0") {
      n = 0;
      return true;
    }
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '9') {
      n = word[0] - '0';
      break;
    }
    rt::outln();
    rt::outln(">> Wrong format for number of files");
  }
  fil1.release();
  fil2.release();
  fil1.allocate(n);
  fil2.allocate(n);
  rt::outf("('>> Enter the ',I2,' file names :')", n);
  for (int k = 1; k <= n; ++k) {
    for (;;) {
      rt::outf("(' File ',I2,': ',$)", k);
      std::string word;
      if (!answer(word)) return false;
      const std::string path = "./" + folder + "/" + word;
      if (word.empty() || !exists(path)) {
        rt::outln();
        rt::outln("File not found");
        if (!word.empty()) rt::outln("?? " + path + " does not exist: give the name of a file of the list.");
        continue;
      }
      fil1(k) = word;
      fil2(k) = path;
      rt::outln("Loaded...");
      break;
    }
  }
  return true;
}

bool single_ascan(FileTable& fil, rt::Array1<std::string>& fil1, rt::Array1<std::string>& fil2, int& n) {
  rt::outln();
  rt::outln(std::string(rt::color::red) + ">> Select folder " + std::string(rt::color::reset));
  rt::outln();
  std::string name;
  if (!pick_folder("Zupel/ascan", name)) return false;
  const std::string folder = "Zupel/ascan/" + name;
  fil(16) = name;
  fil(1) = folder;
  section("--- Ultrasonic File ----");
  const editbox::Listing tables = listing(folder, {"*.txt"});
  rt::outln();
  n = 1;
  fil1.release();
  fil2.release();
  fil1.allocate(1);
  fil2.allocate(1);
  for (;;) {
    std::string file;
    if (!editbox::readtemp(tables, file)) return false;
    const std::string path = "./" + folder + "/" + file;
    if (!exists(path)) {
      rt::outln();
      rt::outln("File not found");
      continue;
    }
    fil1(1) = file;
    fil2(1) = path;
    break;
  }
  fil(2) = fil1(1);
  fil(11) = "dump.txt";
  return true;
}

}  // namespace

bool multizupelfile(FileTable& fil, rt::Array1<std::string>& fil1, rt::Array1<std::string>& fil2, int& n,
                    int se) {
  if (se == 0) return multi_analysis(fil, fil1, fil2, n);
  if (se == 1) return single_ascan(fil, fil1, fil2, n);
  return true;
}

void defascancol(std::string_view filename, int nca, int /*nwfa*/) { show_header(header_names(filename, nca)); }

bool defxy(const rt::Array1<std::string>& fil2, rt::Array1<std::string>& c, int& xaxis, int& yaxis, int& nc) {
  column(fil2(1), nc, 1);
  c.release();
  c.allocate(nc);
  const auto names = header_names(fil2(1), nc);
  for (std::size_t k = 0; k < names.size(); ++k) c(static_cast<long>(k + 1)) = names[k];
  show_header(names);
  rt::outln();
  const char* prompts[] = {">> Select column for the X axis : ", ">> Select column for the Y axis : "};
  int* answers[] = {&xaxis, &yaxis};
  for (int q = 0; q < 2; ++q) {
    for (;;) {
      rt::out(prompts[q]);
      std::string word;
      if (!answer(word)) return false;
      int v = 0;
      if (rt::readl_str(word, v) == 0 && v >= 1 && v <= nc) {
        *answers[q] = v;
        break;
      }
      rt::outln(rt::fmt("('>> A column number from 1 to ',I0,' please')", nc));
    }
  }
  return true;
}

void column3(std::string_view fil, int& nc, int& /*nl*/) { column(fil, nc, 0); }

}  // namespace zupelbox
