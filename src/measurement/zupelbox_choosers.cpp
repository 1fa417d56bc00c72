#include "measurement/zupelbox_choosers.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/console.h"
#include "core/process.h"
#include "core/text.h"
#include "measurement/zupelbox_columns.h"
#include "measurement/zupelbox_names.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

// One answer_given: false at end of input or for an empty (blank) answer_given; the
// typed name or number otherwise (editbox::read_typed_name).
bool answer_given(std::string& text) { return editbox::read_typed_name(text) == editbox::TypedName::Given; }

// The long listing of the files of a folder with the extension ext (".txt",
// ".inp"), newest first, by ls with the names expanded here (a folder
// without them shows nothing).
void show_files(const std::string& folder, std::string_view ext) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.size() > ext.size() && n.front() != '.' && n.ends_with(ext)) names.push_back(n);
  }
  if (names.empty()) return;
  std::sort(names.begin(), names.end());
  std::vector<std::string> argv{"ls", "-ot", "--"};
  argv.insert(argv.end(), names.begin(), names.end());
  rt::RunOptions opt;
  opt.cwd = folder;
  (void)rt::run(argv, opt);
}

}  // namespace

void testfile(std::string_view namefile, int& missing) {
  std::error_code ec;
  missing = fs::exists(std::string(rt::trim(namefile)), ec) ? 0 : 1;
}

namespace {

// The table choosers zupelfile1 and zupelfile2, listing files of extension ext.
bool choose_table(FileTable& fil, int pp, std::string_view ext) {
  const std::string underscores(47, '_');
  rt::outln();
  rt::outln(">> Select file for analysis:");
  rt::outln(underscores);
  rt::outln();
  show_files("./" + std::string(rt::trim(fil(1))), ext);
  rt::outln(underscores);
  rt::outln();
  for (;;) {
    rt::out(">> Enter a file name :");
    std::string name;
    if (!answer_given(name)) return false;
    if (name.size() > kNameLength) {
      rt::outln(std::string(rt::color::red) + "The name is longer than 255 characters." +
                std::string(rt::color::reset));
      continue;
    }
    FileTable trial = fil;
    trial(2) = name;
    trial(11) = "dump.txt";
    int p = pp;
    if (!subfilname(trial, 0, p)) continue;
    int missing = 1;
    if (pp != 1) testfile(trial(3), missing);
    if (pp == 1 || missing == 0) {
      fil = trial;
      return true;
    }
    rt::outln("?? " + trial(3) + " does not exist: give the name of a file of the list.");
  }
}

}  // namespace

bool zupelfile1(FileTable& fil, int pp) { return choose_table(fil, pp, ".txt"); }

bool zupelfile2(FileTable& fil, int pp) { return choose_table(fil, pp, ".inp"); }

namespace {

// The simulator-file choosers loadgleeble1 and loadgleeble, listing the
// entries that match patterns.
bool choose_simulator(FileTable& fil, rt::Array1<std::string>& fil3, rt::Array1<std::string>& fil4, int& n,
                      const std::vector<std::string>& patterns) {
  const std::string folder(rt::trim(fil(1)));
  rt::outln();
  rt::outln(std::string(rt::color::magenta) + "--- Gleeble File ----" + "------------------------- " +
            std::string(rt::color::reset));
  rt::outln();
  // The listing file is the installation's temp.txt.
  editbox::Listing listing;
  (void)editbox::list_folder("./" + folder, patterns, "temp.txt", editbox::ListingOrder::ByName, listing);
  rt::outln(" ");
  for (;;) {
    std::string name;
    if (!editbox::readtemp(listing, name)) return false;
    rt::outln(" ");
    const std::string path = "./" + folder + "/" + name;
    int missing = 1;
    testfile(path, missing);
    if (missing != 0) {
      rt::outln();
      rt::outln("File not found");
      continue;
    }
    fil3.release();
    fil4.release();
    fil3.allocate(1);
    fil4.allocate(1);
    fil3(1) = name;
    fil4(1) = path;
    n = 1;
    fil(11) = fil3(1);
    fil(12) = fil4(1);
    return true;
  }
}

}  // namespace

bool loadgleeble1(FileTable& fil, rt::Array1<std::string>& fil3, rt::Array1<std::string>& fil4, int& n,
                  int /*se*/) {
  return choose_simulator(fil, fil3, fil4, n, {"*.d*", "*.t*"});
}

bool loadgleeble(FileTable& fil, rt::Array1<std::string>& fil3, rt::Array1<std::string>& fil4, int& n,
                 int /*se*/) {
  return choose_simulator(fil, fil3, fil4, n, {"*.d0*", "*.d1*", "*.d2*", "*.d3*"});
}

bool defcolstressflow(std::string_view fil, rt::Array1<std::string>& c, int& xaxis, int& yaxis, int& zaxis,
                      int& nc) {
  column(fil, nc, 0);
  c.release();
  c.allocate(nc);
  if (nc > 0) {
    // Line 1 read free-format into nc names (continuing on the next lines
    // when it holds fewer), each kept to 20 characters.
    auto text = file_bytes(std::string(rt::trim(fil)));
    rt::LinesSource src(text ? std::string_view(*text) : std::string_view());
    std::vector<std::string> names(static_cast<std::size_t>(nc));
    std::vector<rt::Target> targets;
    for (auto& s : names) targets.emplace_back(rt::txt(s, 400));
    (void)rt::read_list_items(src, targets);
    for (int k = 1; k <= nc; ++k) c(k) = rt::cut(names[static_cast<std::size_t>(k - 1)], 20);
  }
  rt::outln();
  rt::outln(">> Head of file");
  rt::outln();
  for (int k = 1; k <= nc; ++k)
    rt::outln(" Col " + std::string(rt::color::bold) + rt::fmt("(I3,$)", k) + std::string(rt::color::reset) +
              " : " + std::string(rt::color::cyan) + std::string(rt::trim(c(k))) +
              std::string(rt::color::reset));
  const char* prompts[] = {">> Select column for the Force : ", ">> Select column for the diameter change : ",
                           ">> Select column for the length change : "};
  int* answers[] = {&xaxis, &yaxis, &zaxis};
  for (int q = 0; q < 3; ++q) {
    rt::outln();
    for (;;) {
      rt::out(prompts[q]);
      std::string word;
      if (!answer_given(word)) return false;
      int v = 0;
      if (rt::readl_str(word, v) == 0) {
        *answers[q] = v;
        break;
      }
    }
  }
  return true;
}

}  // namespace zupelbox
