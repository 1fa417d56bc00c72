// The choice of the reference shot: by time, by temperature, by number.
#include <gtest/gtest.h>

#include <vector>

#include "core/state_variables.h"
#include "ultrasonic/brenok_reference.h"

namespace {

namespace sv = state_variables;

// Checks how find_ref picks a reference shot from global state. The helpers fill the 1-based time
// and temperature arrays of both datasets, each case sets a mode, a dataset and a target, and the
// results are read back from the same globals. Since nothing is passed or returned, every input
// and output has to be set again before each call.
void set(rt::Array1<double>& a, const std::vector<double>& v) {
  a.release();
  a.allocate(static_cast<long>(v.size()));
  for (std::size_t k = 0; k < v.size(); ++k) a(static_cast<long>(k) + 1) = v[k];
}

// Current dataset: times 10, 10, 20, 30, 40 s at 100 .. 500 C; reference
// dataset: the same times at 110 .. 510 C.
void datasets() {
  set(sv::ti, {5.0, 10.0, 20.0, 30.0, 40.0});
  set(sv::t, {100, 200, 300, 400, 500});
  sv::nwf = 5;
  set(sv::tir, {5.0, 10.0, 20.0, 30.0, 40.0});
  set(sv::tr, {110, 210, 310, 410, 510});
  sv::nwfr = 5;
}

TEST(FindRef, ModesAndDatasetsAsATable) {
  // The last five fields are the expected results; -1 there means that find_ref left the global as
  // the loop had set it.
  struct Case {
    const char* name;
    int mode, file_not_selected;
    double target;  // time (mode 1) or temperature (mode 2)
    int wfr_in;
    int wf_ref, wfr, ref_null;
    double ti_ref, t_ref;
  };
  // The search by value stays within shots 2 to n - 1: a target of 1.0 gives shot 2, and 99.0
  // gives shot 4 of 5. The target 20.0000001 equals 20 once rounded to single precision, so it
  // still matches shot 3.
  const Case cases[] = {
      {"time before shot 2, current", 1, 1, 1.0, 0, 2, 2, 1, 10.0, 200},
      {"time before shot 2, reference", 1, 0, 1.0, 0, 2, 2, 1, 10.0, 210},
      {"time equal to shot 3, current (>=)", 1, 1, 20.0, 0, 3, 3, 1, 20.0, 300},
      {"time equal to shot 3, reference (>)", 1, 0, 20.0, 0, 4, 4, 1, 30.0, 410},
      {"equal in single precision", 1, 1, 20.0000001, 0, 3, 3, 1, 20.0, 300},
      {"time beyond all: shot n - 1", 1, 1, 99.0, 0, 4, 4, 1, 30.0, 400},
      {"temperature 300, current", 2, 1, 300.0, 0, 3, 3, 1, 20.0, 300},
      {"temperature 300, reference (>= too)", 2, 0, 310.0, 0, 3, 3, 1, 20.0, 310},
      {"temperature beyond all", 2, 0, 999.0, 0, 4, 4, 1, 30.0, 410},
      {"waveform 5 of the reference", 3, 0, 0, 5, 5, 5, 0, 40.0, 510},
      {"waveform 0: shot 2, wfr kept", 3, 1, 0, 0, 2, 0, 0, 10.0, 200},
      {"mode 0 changes nothing", 0, 1, 0, 7, -1, 7, -1, -1, -1},
      {"unknown dataset changes nothing", 1, 2, 1.0, 7, -1, 7, 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    datasets();
    sv::i_ref_select = c.mode;
    // 1 reads ti and t, 0 reads tir and tr. The 10 degree offset shows which was used: shot 3 is
    // 300 or 310.
    sv::ref_file_not_selected = c.file_not_selected;
    sv::ti_ref_t = c.mode == 1 ? c.target : 0.0;
    sv::t_ref_t = c.mode == 2 ? c.target : 0.0;
    sv::wfr = c.wfr_in;
    sv::wf_ref = -1;
    sv::ref_null = -1;
    sv::ti_ref = sv::t_ref = -1;
    brenok::find_ref(0);
    EXPECT_EQ(sv::wf_ref, c.wf_ref);
    EXPECT_EQ(sv::wfr, c.wfr);
    EXPECT_EQ(sv::ref_null, c.ref_null);
    EXPECT_DOUBLE_EQ(sv::ti_ref, c.ti_ref);
    EXPECT_DOUBLE_EQ(sv::t_ref, c.t_ref);
  }
}

TEST(FindRef, ADatasetOfOneShotChangesNothing) {
  set(sv::ti, {1.0});
  set(sv::t, {20});
  // One shot leaves nothing between 2 and n - 1, so the old wf_ref must survive.
  sv::nwf = 1;
  sv::ref_file_not_selected = 1;
  sv::i_ref_select = 1;
  sv::wf_ref = 9;
  brenok::find_ref(0);
  EXPECT_EQ(sv::wf_ref, 9);
}

}  // namespace
