#include "ultrasonic/report/brenok_report_build.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/files.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "measurement/zupelbox_choosers.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

// The make log a failed build points to: it must outlive the program (its
// scratch goes when the program ends) and make clean (which removes
// reporting/build), so it stays beside the project it builds.
const std::string kMakeLog = std::string(kReportMakeLog);

// The LaTeX log of the PDF build, there only when LaTeX ran.
const fs::path kLatexLog = "reporting/build/latex/output.log";

// Runs make with the given targets' argument vector in the folder reporting:
// no input, output appended to the make log (replaced when `fresh`),
// stopped after kReportBuildSeconds. Returns make's status (124 when the
// time limit ended it, 127 when it could not be started).
int run_make(const std::vector<std::string>& make_argv, bool fresh) {
  std::error_code ec;
  std::vector<std::string> argv = {"timeout", "-k", "10", std::to_string(kReportBuildSeconds)};
  argv.insert(argv.end(), make_argv.begin(), make_argv.end());
  rt::RunOptions opt;
  opt.cwd = "reporting";
  opt.stdin_file = "/dev/null";
  opt.stdout_file = fs::absolute(kMakeLog, ec);
  opt.append_stdout = !fresh;
  opt.stderr_to_stdout = true;
  return rt::run(argv, opt);
}

bool is_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Moves a file into the data folder `folder` by the writer's rules (copying
// it when a rename is not possible: another file system); never onto a
// symbolic link, nor through one leading out of the folder. A refused move
// leaves the file where it was built. Empty when done, else why.
std::string move_file(const rt::Within& folder, const fs::path& from, const fs::path& to) {
  if (const rt::Written refused = rt::placing_refused(&folder, to); !refused.ok()) return refused.message();
  return rt::place_file(folder, from, to).message();
}

// Why the make log cannot take make's output ("" when it can): the runner
// then refuses to start make at all, with the same status as a make that is
// not there.
std::string make_log_refusal() {
  std::error_code ec;
  const fs::path log = kMakeLog;
  if (fs::is_symlink(log, ec)) return std::string("the make log ") + kMakeLog + " is a symbolic link";
  if (fs::exists(log, ec)) {
    if (!fs::is_regular_file(log, ec)) return std::string("the make log ") + kMakeLog + " is not a file";
    if (access(kMakeLog.c_str(), W_OK) != 0) return std::string("the make log ") + kMakeLog + " cannot be written";
  } else if (access(log.parent_path().c_str(), W_OK | X_OK) != 0) {
    return std::string("the make log ") + kMakeLog + " cannot be made";
  }
  return {};
}

// Status 127: make was not started; why, when the make log is the cause.
std::string not_started() {
  const std::string log = make_log_refusal();
  return log.empty() ? "make could not be started" : "make was not started: " + log;
}

// Why a build that make ran (or could not run) gave no PDF: its status as
// what it means; a build that ended with 0 and left no PDF says so.
std::string build_failure(int status, const fs::path& built) {
  if (status == -1) return "no build is run on this platform";
  if (status == 127) return not_started();
  if (status == 124 || status == 128 + 9)
    return "make latexpdf stopped after " + std::to_string(kReportBuildSeconds) + " s";
  if (status > 128) return "make latexpdf killed by signal " + std::to_string(status - 128);
  if (status != 0) return "make latexpdf ended with status " + std::to_string(status);
  return "make latexpdf ended without " + built.string();
}

}  // namespace

std::string report_session_file(const std::string& suffix) {
  sv::project_name2 = sv::project_name;
  std::erase(sv::project_name2, ' ');
  const std::string stamp = rt::pad(sv::c_date_log, 17).substr(0, 14);
  return std::string(rt::trim(sv::fname(19))) + "/" + std::string(rt::trim(sv::c_session_folder)) + "/" +
         sv::project_name2 + "_" + stamp + suffix;
}

void make_pdf(int) {
  log_message(">> Generate pdf report, this step can take several minute...\r");

  const fs::path built = "reporting/build/latex/output.pdf";
  std::error_code ec;
  // The whole LaTeX build folder goes: the LaTeX Makefile would otherwise
  // recompile the previous report's output.tex when Sphinx fails, and that
  // PDF would be delivered under the new name.
  const rt::FolderLock report_lock("reporting");  // the complete scan holds it already
  if (!report_lock.held()) {
    log_message("?? " + report_lock.problem());
    return;
  }
  fs::remove_all("reporting/build/latex", ec);
  int status = -1;
  if (sv::ope_system == 2) {
    status = run_make({"make", "latexpdf"}, true);
  } else if (sv::ope_system == 1) {
    // The build in a terminal window of the POSIX layer.
    status = run_make({"mintty.exe", "make", "latexpdf"}, true);
  }

  const std::string pdf = report_session_file(".pdf");
  const std::string params = report_session_file("_parameters.txt");
  sv::c_pdf_session_file = rt::cut(pdf, 1000);
  sv::c_param_session_file = rt::cut(params, 1000);

  if (status != 0 || !is_file(built)) {
    // Only logs that are there are named.
    std::string see = is_file(kMakeLog) ? kMakeLog : "";
    if (is_file(kLatexLog)) see += (see.empty() ? "" : " and ") + kLatexLog.string();
    log_message("?? PDF report not built (" + build_failure(status, built) + ")" +
                (see.empty() ? "" : ": see " + see));
    return;  // the session folder gets no parameters of a report it does not have
  }
  // The report and its parameters are results of the data folder D.
  const rt::Within data(std::string(rt::trim(sv::fname(19))));
  if (const std::string problem = move_file(data, built, pdf); !problem.empty()) {
    log_message("?? The PDF report cannot be moved to " + pdf + " (" + problem + "); it stays in " +
                built.string());
    return;
  }

  // The parameters go beside the report they belong to.
  if (const std::string problem = rt::copy_file_atomic(data, "last_used_parameters.txt", params);
      !problem.empty())
    log_message("?? last_used_parameters.txt cannot be copied to " + params + " (" + problem + ")");

  std::vector<std::string> opener;
  if (sv::ope_system == 2) {
    opener = {"xdg-open", pdf};
  } else if (sv::ope_system == 1) {
    opener = {"cygstart", "acrord32.exe", pdf};
  }
  if (!opener.empty()) {
    rt::RunOptions opt;
    opt.stdin_file = "/dev/null";
    opt.wait = false;
    if (rt::run(opener, opt) != 0) log_message("?? No PDF viewer could be started (" + opener.front() + ").");
  }

  sv::fname7 = rt::cut(pdf, 255);
  zupelbox::testfile(pdf, sv::k_file);
  if (sv::k_file == 0) {
    log_message(">> Scanning completed.\r");
    // Where it is, also for a machine where no viewer opens it.
    log_message(">> PDF report available: " + pdf);
  }
}

void make_html(int) {
  log_message(">> Generating html report, please wait...\r");
  const rt::FolderLock report_lock("reporting");
  if (!report_lock.held()) {
    log_message("?? " + report_lock.problem());
    return;
  }
  std::error_code ec;
  fs::remove_all("reporting/build/html", ec);  // no page of an earlier build passes for this one
  (void)run_make({"make", "clean"}, true);  // what matters is the html build below
  const int status = run_make({"make", "html"}, false);
  if (status == 0 && is_file("reporting/build/html/index.html")) {
    log_message(rt::pad(sv::c_date_log, 17) + ">> Report html created for the session");
  } else {
    log_message("?? HTML report not built (make html, " +
                (status == 127 ? not_started() : "status " + std::to_string(status)) + "): see " + kMakeLog);
  }
}

void make_latex(int) {
  const rt::FolderLock report_lock("reporting");
  if (!report_lock.held()) {
    log_message("?? " + report_lock.problem());
    return;
  }
  (void)run_make({"make", "clean"}, true);  // what matters is the latex build below
  const int status = run_make({"make", "latex"}, false);
  if (status != 0 || !is_file("reporting/build/latex/output.tex")) {
    log_message("?? LaTeX report not built (make latex, " +
                (status == 127 ? not_started() : "status " + std::to_string(status)) + "): see " + kMakeLog);
  }
}

}  // namespace brenok
