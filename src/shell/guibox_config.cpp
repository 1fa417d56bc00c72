#include "shell/guibox_config.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/console.h"
#include "core/fatal.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "kit/kit.h"

namespace guibox {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

// The 16:9 ratio is a single-precision constant; the products and quotients
// are formed in extended precision and truncated.
constexpr long double kRatio1 = static_cast<long double>(1.7778f);

constexpr std::string_view kAskLabel = "Enter a directory";

// Asks for the work directory, proposing one under the user's home folder,
// and creates it ("mkdir -p", without a shell). Cancel creates nothing and
// ends the program: it cannot work without a work directory.
std::string ask_directory(bool sized) {
  if (sized) kit::swgsiz(500, 100);
  std::string typed = kit::dwgtxt(kAskLabel, proposed_work_directory());
  if (kit::dialog_cancelled())
    rt::stop("No work directory was chosen. Start KOLVA again and enter a directory for its data.", 1);
  typed = rt::cut(typed, 200);
  std::error_code ec;
  std::string dir(rt::strip(typed));
  if (!dir.empty()) fs::create_directories(dir, ec);
  return typed;
}

// On a first start, before the work directory is asked for: where the
// shipped examples lie and how the two windows reach them (File > Open of
// the ultrasonic window, OPEN of the DASKOR window), for a user who has not
// read the README.
fs::path examples_folder(std::string_view kolva_direc) {
  return fs::path(std::string(rt::trim(kolva_direc))) / "examples";
}

// Where the installation's examples lie, as one clause ("" when it holds
// none).
std::string examples_where(std::string_view kolva_direc) {
  const fs::path examples = examples_folder(kolva_direc);
  std::error_code ec;
  const bool ultrasonic = fs::is_directory(examples / "TRASKEL", ec);
  const bool daskor = fs::is_directory(examples / "Dilatometry", ec);
  std::string where;
  if (ultrasonic) where = "the ultrasonic dataset in " + (examples / "TRASKEL").string();
  if (daskor)
    where += std::string(ultrasonic ? ", " : "") + "the DASKOR tables in " +
             (examples / "Dilatometry" / "Cooling").string() + " (project Dilatometry, dataset Cooling)";
  return where;
}

void tell_example(std::string_view kolva_direc) {
  const fs::path examples = examples_folder(kolva_direc);
  const std::string where = examples_where(kolva_direc);
  if (where.empty()) return;
  kit::swgtit("Message");
  kit::dwgmsg("File > Open of the ultrasonic window lists the dataset folders of <work directory>/TRASKEL;|"
              "OPEN of the DASKOR window lists the projects of <work directory>.|The examples: " +
              where + ".|Enter " + examples.string() +
              " as the work directory to open them (or copy its folders into your own).");
  // Without a display the message window shows nothing: the console has
  // the same hint, on one line.
  if (kit::headless())
    rt::outln(">> File > Open of the ultrasonic window lists <work directory>/TRASKEL, OPEN of the DASKOR window "
              "the projects of <work directory>; the examples: " +
              where + " (work directory " + examples.string() +
              ", second line of option.txt, or copy its folders into your own).");
}

std::string current_directory() {
  std::error_code ec;
  return rt::cut(fs::current_path(ec).string(), 200);
}

}  // namespace

int running_platform() { return 2; }

std::string no_dataset_hint(std::string_view listing, std::string_view folder, std::string_view kolva_direc) {
  std::string text = std::string(listing) + " of " + std::string(rt::trim(folder)) + ", and it holds none.";
  const std::string where = examples_where(kolva_direc);
  if (where.empty()) return text;
  const fs::path option = fs::path(std::string(rt::trim(kolva_direc))) / "option.txt";
  return text + "|The examples: " + where + ".|To open them, put " + examples_folder(kolva_direc).string() +
         " as the work directory on the second line of " + option.string() +
         " and start the program again (or copy its folders into your work directory).";
}

std::string proposed_work_directory() {
  // HOME, which the user (or a fresh test home) sets; the account's home
  // folder from the password database only when HOME is unset or empty.
  std::string home;
  if (const char* h = std::getenv("HOME")) home = h;
  if (home.empty())
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) home = pw->pw_dir;
  if (home.empty()) home = current_directory();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  if (home == "/") home.clear();
  return home + "/KOLVA/Data";
}

std::string option_file_text(std::string_view work_direc, int platform) {
  return ">> Work directory: \r\n" + std::string(rt::trim(work_direc)) +
         "\r\n>> Platform Windows 1 and Linux 2\r\n" + std::to_string(platform) + "\r\n";
}

bool write_option_file(std::string_view work_direc, int platform) {
  rt::TextWriter w("./option.txt", rt::TextWriter::Mode::Replace);
  w.put(option_file_text(work_direc, platform));
  w.close();
  return w.ok();
}

int read_option_text(std::string_view text, std::string& dir, int& platform) {
  // The read takes four records: the lines after them are not split.
  std::size_t at = 0;
  std::string_view line;
  for (int k = 0; k < 4 && rt::next_line(text, at, line); ++k) {}
  rt::LinesSource src(text.substr(0, at));
  std::string skip;
  int code = platform;
  const int st =
      rt::readf(src, "(A,/,A200,/,A,/,1I4)", rt::txt(skip, 200), rt::txt(dir, 200), rt::txt(skip, 200), code);
  if (st == 0) platform = code;
  return st;
}

std::string normalise_directory(std::string_view dir, bool remove_blanks) {
  std::string s = rt::replace_all(rt::adjustl(dir), '\\', '/');
  if (!remove_blanks) return s;
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}

void screen_geometry(int& nwpix, int& nhpix, int& i_nx) {
  kit::getscr(nwpix, nhpix);
  if (static_cast<long double>(nwpix) / kRatio1 > static_cast<long double>(nhpix))
    nwpix = static_cast<int>(static_cast<long double>(nhpix) * kRatio1);
  i_nx = nwpix;
}

void config_directory1(std::string& kolva_direc, std::string& bre_direc, std::string& gnu_direc,
                       int& ope_system, int, int& i_nx, int& i_ny, std::string& work_direc) {
  kolva_direc = current_directory();

  sv::direxists = fs::exists("./option.txt");
  if (!sv::direxists) {
    // First start. The platform recorded is the one the program runs on: a
    // Windows code on Linux would send every later gnuplot run to a Windows path.
    tell_example(kolva_direc);
    sv::myname = ask_directory(true);
    write_option_file(sv::myname, running_platform());
    if (kit::headless())
      rt::outln(">> No display to ask for the work directory: " + std::string(rt::trim(sv::myname)) +
                " is used (kept in " +
                (fs::path(std::string(rt::trim(kolva_direc))) / "option.txt").string() + ").");
  }

  {
    // A failed read keeps what was delivered before the failure.
    std::string dir = work_direc;
    sv::io = read_option_text(rt::read_file("./option.txt").value_or(std::string()), dir, ope_system);
    work_direc = dir;
  }

  screen_geometry(sv::nwpix, sv::nhpix, i_nx);

  // A work directory that holds a blank is refused.
  std::string adjusted = normalise_directory(work_direc, false);
  std::string compact = normalise_directory(work_direc, true);
  if (rt::len_trim(compact) != rt::len_trim(adjusted)) {
    sv::myname = ask_directory(true);
    write_option_file(sv::myname, running_platform());
    compact = normalise_directory(sv::myname, true);
  }
  work_direc = rt::cut(compact, 200);

  std::error_code ec;
  sv::direxists = !work_direc.empty() && fs::exists(std::string(rt::trim(work_direc)), ec);
  if (sv::direxists) {
    bre_direc = rt::cut(std::string(rt::trim(work_direc)) + "/TRASKEL", 200);
  } else if (ope_system == 2) {
    kit::swgtit("Message");
    kit::dwgmsg(
        "The work directory can not be found. Open the option.txt file and select an existing directory.");
    std::string chosen;
    for (;;) {
      chosen = kit::dwgfil("Choose directory, Click filter, Press OK", "", "");
      std::string q = rt::fmt("('Did you select this directory  \"',A,'\" ?',$)", rt::trim(chosen));
      if (kit::dwgbut(q, 1) == 1) break;
    }
    write_option_file(chosen, ope_system);
    work_direc = rt::cut(normalise_directory(chosen, true), 200);
    bre_direc = rt::cut(work_direc + "/TRASKEL", 200);
  } else if (ope_system == 1) {
    sv::myname = ask_directory(false);
    write_option_file(sv::myname, 1);
    work_direc = rt::cut(normalise_directory(sv::myname, true), 200);
    bre_direc = rt::cut(work_direc + "/TRASKEL", 200);
  }

  i_ny = static_cast<int>(static_cast<long double>(i_nx) / kRatio1);

  if (ope_system == 1) gnu_direc = "./lib/gnuplot/gnuplot.exe";
  if (ope_system == 2) gnu_direc = "gnuplot";

  state_variables::patch_namechange(work_direc, bre_direc);
}

}  // namespace guibox

namespace state_variables {

void config_directory(std::string& kolva_direc_out) {
  kolva_direc_out = guibox::normalise_directory(std::filesystem::current_path().string(), false);
  std::string local = work_direc;
  {
    std::string dir;
    (void)guibox::read_option_text(rt::read_file("./option.txt").value_or(std::string()), dir, ope_system);
    // Without a readable file the directories already known stay in use.
    if (!dir.empty()) local = dir;
  }
  guibox::screen_geometry(nwpix, nhpix, i_nx);
  local = rt::replace_all(local, '\\', '/');
  std::string base(rt::trim(local));
  gor_direc = rt::cut(base + "/WAVFILE", 200);
  das_direc = rt::cut(base, 200);
  bre_direc = rt::cut(base + "/TRASKEL", 200);
  i_ny = static_cast<int>(static_cast<long double>(i_nx) / static_cast<long double>(1.778f));
  if (ope_system == 1) gnu_direc = "./lib/gnuplot/gnuplot.exe";
}

void patch_namechange(std::string_view work, std::string_view bre) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path old = std::string(rt::trim(work)) + "/BRENOK";
  if (!fs::is_directory(old, ec)) return;
  fs::path target = std::string(rt::trim(bre));
  // As "mv": into an existing folder, else under the new name.
  if (fs::is_directory(target, ec)) target /= "BRENOK";
  (void)rt::rename_entry(old, target);
  rt::outl("Older version of KOLVA detected. The name of the ",
           "BRENOK directory has been changed to TRASKEL.", "All the content of the previous directory has",
           "been copied over. ");
}

}  // namespace state_variables
