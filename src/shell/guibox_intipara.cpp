// Start values of the window state: the order of the groups, the values that
// belong to no window in particular, the message-log name and the
// file-selection choices remembered in ./bin/initfilewizard.txt.
#include "shell/guibox_intipara.h"

#include "core/fatal.h"
#include "core/files.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "services/editbox_log.h"

namespace guibox {

namespace sv = state_variables;

namespace {

// Values shared by both windows (and the console program's m).
void defaults_shared() {
  sv::m = 1;
  sv::mat = 1;  // "Steel"
  sv::cmes = "Ready for new calculation. Press Load File";
  sv::multi_y = 2;
  sv::i_blo1 = sv::i_blo2 = sv::i_blo3 = sv::i_blo4 = 0;
  // Exactly ten characters: the kit writes its messages to the file ./bin/disl.
  sv::cfile = "./bin/disl";
  sv::dum_wget1 = "connected";
}

}  // namespace

void intipara() {
  // The groups depend on one another only as follows: the counts nwf, n2,
  // n3, nwfr and total_scan are set (ultrasonic settings) before the
  // placeholder block takes its bounds from them; fname2 is set before
  // namefileloaded is built from it (both in the multi-file group).
  reset_bound_arrays();
  defaults_ultrasonic_settings();
  defaults_shared();
  defaults_ultrasonic_lists();
  name_message_log();
  load_file_choices();
  defaults_multifile();
  default_colours();
  allocate_placeholders();
}

void name_message_log() {
  editbox::get_utc_time(sv::c_date_log);
  sv::c_logfile3 = rt::cut(rt::fmt("('./statuslog/log_',A17,'.txt',$)", rt::pad(sv::c_date_log, 17)), 255);
}

int read_file_choices(rt::RecordSource& src, rt::Fixed1<int, 6>& first, rt::Fixed1<int, 15>& second) {
  const int first_status = rt::readl(src, first(1), first(2), first(3), first(4), first(5), first(6));
  int status =
      rt::readl(src, second(1), second(2), second(3), second(4), second(5), second(6), second(7), second(8),
                second(9), second(10), second(11), second(12), second(13), second(14), second(15));
  // A sum of 0 means no choice was ever stored: every list starts at its first item.
  long sum = 0;
  for (long k = 1; k <= 6; ++k) sum += first(k);
  if (sum == 0) first.fill(1);
  sum = 0;
  for (long k = 1; k <= 15; ++k) sum += second(k);
  if (sum == 0) second.fill(1);
  return status != 0 ? status : first_status;
}

void load_file_choices() {
  const char* path = "./bin/initfilewizard.txt";
  rt::LineReader file(path);  // a missing file reads as empty
  if (!file.ok()) rt::stop(std::string("Cannot open the file ") + path);
  sv::io = read_file_choices(file, sv::id_lisfi, sv::id_lisfi2);
}

std::string join_items(std::initializer_list<std::string_view> items, std::size_t len) {
  std::string s;
  bool first = true;
  for (std::string_view it : items) {
    if (!first) s += '|';
    s += it;
    first = false;
  }
  return rt::cut(s, len);
}

}  // namespace guibox
