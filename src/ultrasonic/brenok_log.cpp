/*
 * Carries messages, status, progress and stop requests between running work and the window. Log
 * text goes to the file first and the table is then rebuilt from that file, so the file is the
 * source of what is shown. Stop requests and the busy mark are plain flags that long work has to
 * poll.
 */
#include "ultrasonic/brenok_log.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/editbox_services.h"

namespace brenok {

namespace sv = state_variables;

void feed_live3(int) {
  sv::m = 0;
  const std::string file(rt::trim(sv::c_logfile3));
  editbox::lenf(file, sv::n_report);
  // An empty log leaves the table as it was.
  if (sv::n_report < 1) return;
  // The first n_report lines, each as its first 255 characters.
  std::vector<std::string> c_report;
  c_report.reserve(static_cast<std::size_t>(sv::n_report));
  {
    rt::LineReader in(file);
    std::string line;
    while (static_cast<int>(c_report.size()) < sv::n_report && in.next(line))
      c_report.push_back(std::string(rt::trim(rt::cut(line, 255))));
  }
  // Counts the lines actually read, which can be fewer than n_report if the file ends early.
  const int n = static_cast<int>(c_report.size());
  const int id = sv::i_table1_log;
  kit::swgtbs(id, "LEFT", -1, -1, "ALIGN");
  const int shown = std::min(n, sv::length_command);
  for (int r = 1; r <= shown; ++r) kit::swgtbs(id, c_report[static_cast<std::size_t>(n - r)], r, 1, "VALUE");
  for (int r = shown + 1; r <= sv::length_command; ++r) kit::swgtbs(id, "  ", r, 1, "VALUE");
}

void feed_status(int) {
  kit::swgtbs(sv::i_table1_log1, "CENTER", -1, -1, "ALIGN");
  kit::swgtbs(sv::i_table1_log1, rt::trim(sv::status_soft), 1, 1, "VALUE");
  sv::m = 0;
}

namespace {
// Kept apart from stop_status, so forget_stop clears this mark without touching the flag that runs
// test.
bool stop_pressed_ = false;
}  // namespace

void stop_process(int) {
  sv::stop_status = 1;
  stop_pressed_ = true;
}

void forget_stop() { stop_pressed_ = false; }

bool stop_pressed() { return stop_pressed_; }

bool stop_during_runs() {
  // Polling first lets a waiting press reach stop_process before the flag is read.
  kit::poll();
  return sv::stop_status == 1;
}

void log_append(std::string_view text) {
  const std::filesystem::path file(std::string(rt::trim(sv::c_logfile3)));
  if (file.empty()) return;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  rt::TextWriter out(file, rt::TextWriter::Mode::Append);
  out.put(text).put("\n");
}

void log_message(std::string_view text, int idd) {
  // Appending must come before the redraw, or the new line would be absent from it.
  log_append(text);
  feed_live3(idd);
}

void show_status(std::string_view text, int idd) {
  sv::status_soft = rt::cut(text, 255);
  feed_status(idd);
}

RunGuard::RunGuard() : rt::RunGuard(sv::run_in_progress) {}

bool busy() { return sv::run_in_progress == 1; }

void show_progress(double percent) {
  if (sv::id_progress != 0) kit::swgval(sv::id_progress, percent);
  // Runs even without a progress bar (id_progress 0), so the window keeps handling events.
  kit::poll();
}

bool dataset_usable() { return sv::flag >= 1 && sv::err_dtfile != 1 && sv::dataset_complete == 1; }

}  // namespace brenok
