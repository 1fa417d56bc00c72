// Builds of the scan report project (reporting/, a Sphinx project in make
// mode): the PDF at the end of a complete scan, and HTML and LaTeX outputs as
// entry points of their own. make runs in the folder reporting with its
// input from /dev/null and a time limit; what it prints goes to the make
// log kReportMakeLog, which stays after the program ends. Each procedure
// takes the identifier passed down from its caller (not used) and returns
// nothing.
#pragma once

#include <string>
#include <string_view>

namespace brenok {

// The make log of the last report build (replaced by each build).
inline constexpr std::string_view kReportMakeLog = "reporting/report_make.txt";

// Seconds after which a report build is stopped.
inline constexpr int kReportBuildSeconds = 1200;

// Builds reporting/build/latex/output.pdf, moves it to D/S/N_T.pdf (D =
// fname(19), S = c_session_folder, N = project_name without blanks, T = the
// first 14 characters of c_date_log), copies last_used_parameters.txt to
// D/S/N_T_parameters.txt, starts the PDF viewer on the moved file (not
// waited for) and logs ">> Scanning completed." and ">> PDF report
// available: " with the PDF's path. A failed build or move is logged with a "?? "
// line naming the make log and, when LaTeX ran, reporting/build/latex/output.log
// (only logs that are there), and no viewer is started.
void make_pdf(int idd);
// "make clean" then "make html"; logs the time stamp and ">> Report html
// created for the session" when reporting/build/html/index.html was built,
// a "?? " line otherwise.
void make_html(int idd);
// "make clean" then "make latex"; logs only a failure ("?? ").
void make_latex(int idd);

// The path D/S/N_T.pdf of the current report (without the extension when
// `suffix` is empty; make_pdf uses ".pdf" and "_parameters.txt").
std::string report_session_file(const std::string& suffix);

}  // namespace brenok
