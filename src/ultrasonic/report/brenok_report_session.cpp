#include "ultrasonic/report/brenok_report_session.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/editbox_log.h"
#include "services/strings_edit.h"
#include "shell/guibox_windows.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_open.h"
#include "ultrasonic/report/brenok_report_rst.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSource = "reporting/source";

// Removes the regular files of a folder whose extension is ext (the old
// pages or figures of the previous report); the folder is made when missing.
void remove_with_extension(const fs::path& folder, std::string_view ext) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ext) doomed.push_back(it->path());
  }
  for (const auto& p : doomed) fs::remove(p, ec);
}

// The dialog: returns the text of its field; Cancel sets i_select_other_folder5.
std::string ask_project_name(const std::string& default_text) {
  kit::swgtit("Project name");
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "FORE");
  kit::swgpop("NOOK");
  kit::swgpop("NOQUIT");
  kit::swgpop("NOHELP");
  kit::swgwin(sv::ixlen(1), 50, 510, 150);
  sv::i_get_session_file = kit::wgini("FORM");

  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "BACK");
  kit::swgclr(0, 0, 0, "FORE");
  kit::swgwin(5, 5, 100, sv::iylen(3.5));
  sv::id_i_get_ses_ok = kit::wgok(sv::i_get_session_file);
  kit::swgwin(105, 5, 100, sv::iylen(3.5));
  sv::id_i_get_ses_cancel = kit::wgpbut(sv::i_get_session_file, "Cancel");
  kit::swgcbk(sv::id_i_get_ses_cancel, select_other_folder5);

  // Black on the window's light grey: the palette's colour 14 (white) on
  // it cannot be read.
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgclr(0, 0, 0, "FORE");
  kit::swgwin(5, 49, 200, 25);
  sv::id_i_get_ses_lab = kit::wglab(sv::i_get_session_file, " Give a project name");

  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "BACK");
  kit::swgclr(0, 0, 0, "FORE");
  kit::swgwin(5, 75, 480, 35);
  sv::id_i_get_ses_fname = kit::wgtxt(sv::i_get_session_file, default_text);
  kit::wgfin();
  return kit::gwgtxt(sv::id_i_get_ses_fname);
}

}  // namespace

std::string clean_project_name(std::string_view typed) {
  // A line break (or a run of them, or a tab) would end the title's line in
  // the report source: it becomes one blank.
  std::string one_line;
  for (char c : typed) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    if (!control) one_line += c;
    else if (one_line.empty() || one_line.back() != ' ') one_line += ' ';
  }
  std::string name = rt::cut(one_line, 200);
  strings::replacestring(name, "_", "-");
  name = rt::cut(name, 255);
  for (const char* c : {"%", "/", "\\", "<", ">", ":", "\"", "?", "*", "|", "."}) {
    strings::replacestring(name, c, "-");
  }
  return valid_utf8(name);
}

std::string config_lines(std::string_view project_name, std::string_view version) {
  std::string out = "project_name = ";
  out += rt::python_quote("PROJECT: " + std::string(rt::trim(project_name)));
  out += "\nrelease_version = ";
  out += rt::python_quote("KOLVA V" + rt::pad(version, 8));
  out += "\n";
  return out;
}

void gen_session_file(int) {
  sv::i_select_other_folder5 = 0;
  std::error_code ec;
  if (!fs::is_directory(kSource, ec)) {
    log_message("?? Report project not found: the folder reporting/source is missing.");
    guibox::message("The report project (folder reporting/source) is missing.|The complete scan is not run.");
    sv::i_select_other_folder5 = 1;
    return;
  }

  // 1. The previous name: one record, a blank before the name.
  std::string default_text = "Project Name";
  // Read without creating the file, so that Cancel leaves the tree as it was.
  const auto previous = rt::read_file("bin/project-name.txt");
  if (previous && !previous->empty()) {
    sv::io = 0;
    std::string first = previous->substr(0, previous->find('\n'));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    sv::project_name = rt::cut(first, 255);
    default_text = rt::cut(sv::project_name, 200);
  } else {
    sv::io = 1;
  }

  // 2, 3. The dialog. Cancel leaves every file as it was.
  sv::myname = rt::cut(ask_project_name(default_text), 200);
  if (sv::i_select_other_folder5 == 1) return;

  // 4 to 7. The name, its two files and the configuration.
  sv::project_name = clean_project_name(sv::myname);
  const std::string lines = config_lines(sv::project_name, sv::version);
  if (!rt::write_file("bin/project-name.txt", rt::list(rt::trim(sv::project_name)) + "\n") ||
      !rt::write_file("bin/project-name1.txt", lines)) {
    log_message("?? The project name cannot be stored in bin/project-name.txt.");
  }
  const auto templ = rt::read_file("reporting/source/conf_temp.py");
  if (!templ) log_message("?? The report template reporting/source/conf_temp.py is missing.");
  if (!rt::write_file("reporting/source/conf.py", lines + templ.value_or(""))) {
    log_message("?? The report configuration reporting/source/conf.py cannot be written.");
  }

  // 8. The time stamp of this report.
  editbox::get_utc_time(sv::c_date_log);

  // 9. The previous report's pages and figures.
  remove_with_extension("reporting/source", ".rst");
  remove_with_extension("reporting/source/content/images", ".png");

  // 10. The page index.
  RstPage index;
  index.line(".. toctree::").line("   :numbered:").line("   :maxdepth: 15").empty();
  index.line("   intro.rst").line("   filenames.rst").line("   program-param.rst");
  if (!index.replace("./reporting/source/index.rst")) {
    log_message("?? The report index reporting/source/index.rst cannot be written.");
  }
}

}  // namespace brenok
