// brenok: the message log and the status line of the ultrasonic analysis
// window, and the run state every callback of the window consults.
//
// The message log is the text file c_logfile3, one message per line, only
// ever appended to; its newest lines are shown newest first in the log table
// i_table1_log. Prefixes: ">> " information or result, "?? " refusal,
// warning or error, "$$ " hint. The status line (i_table1_log1) shows
// status_soft.
#pragma once

#include <string>
#include <string_view>

#include "core/flag_guard.h"
#include "core/format.h"

namespace brenok {

// One record of a format list without its line end (rt::fmt ends each
// record with one).
template <class... A>
std::string fmtl(std::string_view f, const A&... a) {
  std::string s = rt::fmt(f, a...);
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// Reloads the log file and shows its newest length_command lines in the log
// table, newest in row 1, each cut to 255 characters; rows below the last
// line get "  ". A log without a counted line leaves the table unchanged.
void feed_live3(int idd);
// Shows status_soft (trailing blanks removed, centred) in the status table.
void feed_status(int idd);
// STOP: sets stop_status to 1; the running loop ends at its next test.
// It is also remembered for the scan SUBMIT started: the passes inside a
// scan clear stop_status when they start, so a STOP pressed between two of
// them would otherwise be lost.
void stop_process(int idd);
// Forgets an earlier STOP: SUBMIT calls it as a scan starts.
void forget_stop();
// STOP was pressed since the scan started.
bool stop_pressed();
// Asked while the gnuplot processes of a fitting stage run: takes in the
// window events, then tells whether STOP ended the run (stop_status = 1).
bool stop_during_runs();

// Appends a message (a '\n' inside starts a new line) to c_logfile3 and
// refreshes the log table: the one way the window's procedures log.
void log_message(std::string_view text, int idd = 0);
// Appends without refreshing the table (the separator line of a switch).
void log_append(std::string_view text);
// Sets status_soft and shows it.
void show_status(std::string_view text, int idd = 0);

// Long work: one "run in progress" state (run_in_progress), set by loads,
// preparations, batches and fit loops for their lifetime and cleared on
// every exit, however they leave. While it is set only STOP and view-only
// redraws act; every other callback returns at once (see busy()). A dialog
// waiting for the user is no run. The window applies the test where it
// registers its callbacks; procedures called from a run (the step actions
// after a load, the preparations) do not test it themselves.
class RunGuard : public rt::RunGuard {
 public:
  RunGuard();
};
// True while a run is in progress.
bool busy();

// The window's run and open flags (deep_option, i_deep_scan_running, the
// calculation dialogs' flags) are held by the runtime's guard.
using FlagGuard = rt::FlagGuard;
// Long work's progress: the bar (id_progress, when there is one) at
// `percent`, then one pass of the kit's events, so that the window repaints
// and STOP acts while the work goes on.
void show_progress(double percent);
// A loaded dataset the window may draw, analyse, step or set up: flag >= 1
// and the last load completed (err_dtfile != 1, dataset_complete = 1). After a load that stopped
// half way the arrays mix two datasets; only the A-scan file list and
// File > Open (which load) still act then.
bool dataset_usable();

}  // namespace brenok
