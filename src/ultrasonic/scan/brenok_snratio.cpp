// Signal-to-noise table of a complete scan (see the header).
#include "ultrasonic/scan/brenok_snratio.h"

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/scan/brenok_gs_table.h"
#include "ultrasonic/scan/brenok_scan_names.h"

namespace brenok {

namespace sv = state_variables;

void write_sn_ratio(int idd) {
  const auto path = scan_names::sn_table(sv::fname(19), sv::c_session_folder,
                                         scan_names::suffixed_ascan(sv::fname(1), table_suffix_in_use()),
                                         sv::cren, sv::lcut);
  sv::sign_to_noise_file = rt::cut(path.string(), 255);
  if (const std::string problem = rt::outside_folder_problem(std::string(rt::trim(sv::fname(19))), path);
      !problem.empty()) {
    log_message("?? The signal to noise table is not written: " + problem + ".", idd);
    return;
  }
  rt::AtomicWriter out(rt::Within(std::string(rt::trim(sv::fname(19)))), path);
  out.list("wfm Time(s) Temperature(C) SignalToNoise");
  const long lo = sv::ti.allocated() ? sv::ti.lbound(1) : 1, hi = sv::ti.allocated() ? sv::ti.ubound(1) : 0;
  for (int i = sv::wf1; i <= sv::wf; ++i) {
    if (i < lo || i > hi || i > sv::mean_noise.ubound(1) || i > sv::t.ubound(1)) break;
    out.list(i, sv::ti(i), sv::t(i), sv::mean_noise(i));
  }
  if (!out.commit()) log_message("?? The signal to noise table " + out.error() + ".", idd);
}

}  // namespace brenok
