/*
 * Picks the reference waveform and stores its number, time and temperature in the shared state.
 * find_ref branches on i_ref_select: two choices search the time or temperature axis for a target,
 * the third takes wfr as given. ref_file_not_selected decides whether the test's own arrays or the
 * reference ones are used.
 */
#include "ultrasonic/brenok_reference.h"

#include "core/state_variables.h"

namespace brenok {

namespace sv = state_variables;

namespace {

struct Searched {
  rt::Array1<double>* time;
  rt::Array1<double>* temp;
  int n;
  bool reference;
};

bool searched(Searched& s) {
  if (sv::ref_file_not_selected == 1) {
    s = {&sv::ti, &sv::t, sv::nwf, false};
    return true;
  }
  if (sv::ref_file_not_selected == 0) {
    s = {&sv::tir, &sv::tr, sv::nwfr, true};
    return true;
  }
  return false;
}

void choose(const Searched& s, int k) {
  sv::wfr = sv::wf_ref = k;
  sv::ti_ref = (*s.time)(k);
  sv::t_ref = (*s.temp)(k);
}

// by_time: the time axis against ti_ref_t, else the temperatures against t_ref_t.
void search(bool by_time) {
  Searched s{};
  if (!searched(s) || s.n <= 1) return;
  const rt::Array1<double>& axis = by_time ? *s.time : *s.temp;
  const float target = static_cast<float>(by_time ? sv::ti_ref_t : sv::t_ref_t);
  // With times 0, 4, 5, 6 and target 5, the test's own axis yields waveform 3, the reference axis
  // waveform 4.
  const bool strict = by_time && s.reference;
  for (int k = 2; k <= s.n; ++k) {
    const float v = static_cast<float>(axis(k));
    if (strict ? v > target : v >= target) return choose(s, k);
  }
  // When no value reaches the target, the last but one waveform is taken: 19 of 20.
  choose(s, s.n - 1);
}

}  // namespace

void find_ref(int idd) {
  switch (sv::i_ref_select) {
    case 1:
      find_ref_time(idd);
      sv::ref_null = 1;
      break;
    case 2:
      find_ref_temperature(idd);
      sv::ref_null = 1;
      break;
    case 3:
      find_ref_waveform(idd);
      sv::ref_null = 0;
      break;
    default: break;
  }
}

void find_ref_time(int) { search(true); }
void find_ref_temperature(int) { search(false); }

void find_ref_waveform(int) {
  Searched s{};
  if (!searched(s)) return;
  // A number below 1 falls back to waveform 2; wfr itself keeps its value.
  const int k = sv::wfr >= 1 ? sv::wfr : 2;
  sv::t_ref = (*s.temp)(k);
  sv::ti_ref = (*s.time)(k);
  sv::wf_ref = k;
}

}  // namespace brenok
