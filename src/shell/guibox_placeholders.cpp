// Placeholder allocation of the per-dataset arrays: until a dataset is loaded
// every such array exists with a small size, so widgets and plots can refer to
// it. The loaders later release each one and allocate it at the data's size.
#include <algorithm>

#include "core/state_variables.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_windows.h"

namespace guibox {

namespace sv = state_variables;

namespace {

using D1 = rt::Array1<double>;
using D2 = rt::Array2<double>;
using W2 = rt::RowArray2<double>;  // (waveform, sample or bin): one waveform a row

// Arrays of one kind share their bounds; each list is used both to allocate
// and to release, so the two can never disagree.
D1* const kScalarLike[] = {&sv::zero,
                           &sv::txmin,
                           &sv::txmax,
                           &sv::tymin,
                           &sv::tymax,
                           &sv::tzmin,
                           &sv::tzmax,
                           &sv::max_amplitude_echo_ref,
                           &sv::max_amplitude_echo_ref_temp};

// Start at one element each. renew_dataset_arrays leaves them alone, so their size does not follow
// the waveform counts.
D2* const kTableLike[] = {&sv::x1, &sv::y1, &sv::z1, &sv::sx1, &sv::sy1};

// The (line, column, file) tables of the multi-file window that a load of
// tables makes anew; gfmatrix is not one of them (no load touches it).
rt::Array3<double>* const kLoadedTables[] = {
    &sv::fmatrix, &sv::sfmatrix,     &sv::dfmatrix,      &sv::ifmatrix,  &sv::hfmatrix,
    &sv::nfmatrix, &sv::ofmatrix,    &sv::flow_fmatrix,  &sv::flow_fmatrix1, &sv::outfmatrix};

// Repeats the ten entries above by index and adds gfmatrix. A table added to kLoadedTables must be
// added here too, or it is neither allocated at the start nor released. kLoadedTables has to stay
// defined first, because its entries are read when this list is initialised.
rt::Array3<double>* const kFileTables[] = {
    kLoadedTables[0], kLoadedTables[1], kLoadedTables[2], kLoadedTables[3], kLoadedTables[4], kLoadedTables[5],
    kLoadedTables[6], kLoadedTables[7], kLoadedTables[8], kLoadedTables[9], &sv::gfmatrix};

// Results of one value per waveform, (1:nwf), renewed at every load.
D1* const kPerWaveform[] = {&sv::ratio_freq_spec1,
                            &sv::max_amplitude_echo,
                            &sv::delay_dec,
                            &sv::wave_norm,
                            &sv::max_amplitude_echo_temp,
                            &sv::max_amplitude_echo_time,
                            &sv::time_decay_1,
                            &sv::time_decay_2,
                            &sv::time_decay_1_e,
                            &sv::time_decay_2_e,
                            &sv::hvel,
                            &sv::fve,
                            &sv::rfrac_m2,
                            &sv::intv2,
                            &sv::hcut_2,
                            &sv::fmax_t2,
                            &sv::fhve,
                            &sv::ampcor,
                            &sv::mean_noise,
                            &sv::mean_noise_f,
                            &sv::n_sync,
                            &sv::ratio_freq_spec,
                            &sv::vel,
                            &sv::e,
                            &sv::thick,
                            &sv::bp,
                            &sv::delay,
                            &sv::bp_err,
                            &sv::de1,
                            &sv::de2,
                            &sv::de4,
                            &sv::dec,
                            &sv::noise,
                            &sv::delay_err,
                            &sv::k_1,
                            &sv::k_2,
                            &sv::k_3,
                            &sv::k_4,
                            &sv::k_5,
                            &sv::k_6,
                            &sv::k_7,
                            &sv::lcut_2,
                            &sv::gs_m1,
                            &sv::fondl,
                            &sv::famp,
                            &sv::x_pos,
                            &sv::y_pos,
                            &sv::flag_pos,
                            &sv::deep_gs,
                            &sv::deep_d_confidence,
                            &sv::deep_bp,
                            &sv::valp,
                            &sv::light_power_c,
                            &sv::fl_cri_light,
                            &sv::fl_cri_sync,
                            &sv::fl_cri_lnoi,
                            &sv::fl_cri_bs,
                            &sv::fl_cri_fmax,
                            &sv::fl_cri_fit,
                            &sv::fl_cri_cal,
                            &sv::rms_laser_noise,
                            &sv::rms_signal,
                            &sv::fact_hpfil,
                            &sv::rms_bs_ampl,
                            &sv::rms_back_noise,
                            &sv::num_std,
                            &sv::num_std1,
                            &sv::std_deep_gs,
                            &sv::std_deep_bp,
                            &sv::num_glob_conf,
                            &sv::std_global_conf,
                            &sv::bp_c,
                            &sv::gs_m1_c,
                            &sv::flag_del,
                            &sv::flag_syn,
                            &sv::wave_rec_held};

// Grouped by length: these two take n2 elements, the next three n3. An array moved to another list
// changes its size at the start and at each load.
D1* const kSpectrumN2[] = {&sv::f, &sv::fr};
D1* const kSpectrumN3[] = {&sv::fa, &sv::amprat, &sv::att};
D1* const kSpectrumN3out[] = {&sv::out1, &sv::out2};  // (1:n3/2+1) after a load

// (waveform, k) with a fixed or counted second extent.
constexpr long kN2 = -1, kN3out = -2, kSc = -3, kScLoad = -4;
// Pairs an array with its second extent; the first is nwf for all of them. Being a template, it
// serves both array types used below with the same extent rules.
template <class A>
struct Columns {
  // Points to the array in state_variables and does not own it.
  A* a;
  long extent;  // kN2, kN3, kSc: the count's current value; otherwise the extent itself
};
// Entries with a plain number keep that width whatever is loaded, for instance 40 for out6. The
// named codes are negative, so they cannot be mistaken for a real width.
const Columns<D2> kPerWaveformColumns[] = {{&sv::att2, kN3out}, {&sv::p3, 3},   {&sv::a_w, 3},
                                           {&sv::a_x, 3},       {&sv::att1, 4}, {&sv::out6, 40},
                                           {&sv::fh, 50},       {&sv::ffth, 50}};
// The codes are turned into counts only when the arrays are renewed, so a changed n2 or sc takes
// effect at the next renewal without touching this table.
const Columns<W2> kPerWaveformRows[] = {{&sv::fftwavnoise, kN2}, {&sv::fftwav, kN2}, {&sv::fftwav2, kN2},
                                        {&sv::wave1, kSc},       {&sv::wave2, kSc},  {&sv::xc2_wf, kSc},
                                        {&sv::wave_rec, kScLoad}};

// Raw data the readers replace at every load; (waveform, sample) ones get
// 4096 samples as placeholders.
D1* const kRawPerWaveform[] = {&sv::t, &sv::ti};
// Allocated by the placeholder block and released with it, but left out of renew_dataset_arrays,
// so renewing the results does not discard samples already read.
W2* const kRawWaves[] = {&sv::wave, &sv::twi};
W2* const kRawReferenceWaves[] = {&sv::waver, &sv::twir};

D1* const kReference[] = {&sv::tr, &sv::tir};
W2* const kReferenceN2[] = {&sv::fftwavr, &sv::fftwav2r};
W2* const kReferenceSc[] = {&sv::wave1r, &sv::wave2r};
D1* const kReferencePerWaveform[] = {&sv::fact_hpfilr};

// Bounds are (scan, waveform). The last six entries are the ones filled with zero after renewal;
// an array added to that group must be named in both places.
D2* const kPerScan[] = {&sv::d_bp_scan,      &sv::d_gs_scan,      &sv::d_conf_scan,  &sv::d_confidence,
                        &sv::dc_fl_cri_ligh, &sv::dc_fl_cri_sync, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit,
                        &sv::dc_fl_cri_lnoi, &sv::dc_fl_cri_cal};

// Placeholders: n3 and 4096 samples stand where a load uses n3/2+1 and sc.
template <class A>
long columns_of(const Columns<A>& c, bool placeholder) {
  // A new code needs a case of its own, since the default branch would return the negative code as
  // an extent.
  switch (c.extent) {
    case kN2: return sv::n2;
    // With n3 = 4096 the placeholder gets 4096 columns and a load 2049. The same rule is written
    // out again for out1 and out2 in renew_dataset_arrays, and the two must agree.
    case kN3out: return placeholder ? sv::n3 : sv::n3 / 2 + 1;
    case kSc: return sv::sc;
    case kScLoad: return placeholder ? 4096 : sv::sc;
    default: return c.extent;
  }
}

}  // namespace

// Has no io_reset test, so it runs in full on each start. The release comes first because
// allocating an array that already exists stops the program.
void reset_bound_arrays() {
  for (D2* a : {&sv::lbr, &sv::rbr}) {
    a->release();
    a->allocate(1, 2);
    a->fill(0.0);
  }
}

void allocate_placeholders() {
  // Leaves before the first allocation, so a repeated start neither resizes the arrays nor clears
  // their data.
  if (sv::io_reset == 1) return;
  sv::io_reset = 1;
  const long nwf = sv::nwf, nwfr = sv::nwfr;

  // From here to the reference arrays allocate is used and not renew: an array left over from
  // earlier ends the program instead of being replaced.
  sv::snlinef.allocate(1);
  sv::nlinef.allocate(1);
  sv::multfil.allocate(1);
  for (auto* a : kFileTables) a->allocate(1, 1, 1);
  sv::tflow_fmatrix.allocate(1, 1, 1, 4);
  sv::tflow_fmatrix1.allocate(1, 1, 1, 4);
  sv::name1c.allocate(1, 1);
  sv::name2c.allocate(1, 1);
  for (D1* a : kScalarLike) a->allocate(1);
  for (D2* a : kTableLike) a->allocate(1, 1);

  for (D1* a : kRawPerWaveform) a->allocate(nwf);
  for (W2* a : kRawWaves) a->allocate(nwf, 4096);
  for (W2* a : kRawReferenceWaves) a->allocate(nwf, 4096);
  for (D1* a : kReference) a->allocate(nwfr);
  for (W2* a : kReferenceN2) a->allocate(nwfr, sv::n2);
  for (W2* a : kReferenceSc) a->allocate(nwfr, sv::sc);
  for (D1* a : kReferencePerWaveform) a->allocate(nwfr);
  // Shares the sizing code with the loads; the first true adds the arrays of the complete scan,
  // the second picks the start-up extents. It also renews max_amplitude_echo_ref_temp, which
  // kScalarLike has just allocated, again with one element.
  renew_dataset_arrays(true, true);

  // The synchronisation and delay flags are tested before any analysis sets them.
  sv::flag_del.fill(0.0);
  // Both flag arrays belong to kPerWaveform and get their nwf elements in the call above, so the
  // fills must come after it.
  sv::flag_syn.fill(0.0);
}

// The span refers to the static pointer list and stays valid for the whole run. It gives access to
// the tables themselves, not to copies, and leaves out gfmatrix.
std::span<rt::Array3<double>* const> loaded_tables() { return kLoadedTables; }

// Old contents are given up, so the counts must hold their new values before the call, and results
// still needed must be saved first.
void renew_dataset_arrays(bool renew_complete_scan, bool placeholder) {
  const long nwf = sv::nwf;
  for (D1* a : kPerWaveform) rt::renew(*a, nwf);
  // Arrays renewed by name instead of through a list need a matching line in release_placeholders
  // as well.
  rt::renew(sv::n_decay, nwf);
  rt::renew(sv::ind_d_conf, nwf);
  rt::renew(sv::sat_amplitude_c, nwf);
  // The one array here whose count changes kind: nwf elements at the start, nwfr after a load.
  // With 200 waveforms and 5 reference waveforms it goes from 200 to 5.
  rt::renew(sv::sat_amplitude_r, static_cast<long>(placeholder ? nwf : sv::nwfr));
  for (D1* a : kSpectrumN2) rt::renew(*a, static_cast<long>(sv::n2));
  for (D1* a : kSpectrumN3) rt::renew(*a, static_cast<long>(sv::n3));
  for (D1* a : kSpectrumN3out) rt::renew(*a, placeholder ? sv::n3 : sv::n3 / 2 + 1);
  for (const auto& c : kPerWaveformColumns) rt::renew(*c.a, nwf, columns_of(c, placeholder));
  for (const auto& c : kPerWaveformRows) rt::renew(*c.a, nwf, columns_of(c, placeholder));
  // The waveform is the last index here, unlike in the tables above, where it is the first.
  rt::renew(sv::co_xcor, 3L, 2L, nwf);
  // While a complete scan runs, a load skips this block; otherwise the results of the scans
  // already done would be lost with each new dataset.
  if (renew_complete_scan) {
    for (D2* a : kPerScan) rt::renew(*a, static_cast<long>(sv::total_scan), nwf);
    rt::renew(sv::frac_freq, static_cast<long>(sv::total_scan));
    for (D2* a : {&sv::dc_fl_cri_ligh, &sv::dc_fl_cri_sync, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit,
                  &sv::dc_fl_cri_lnoi, &sv::dc_fl_cri_cal})
      a->fill(0.0);
  }
  rt::renew(sv::death2, nwf);
  // The reference divisor of Normalize belongs to the loaded dataset.
  rt::renew(sv::max_amplitude_echo_ref_temp, 1L);
}

// Takes back what allocate_placeholders set up, whether the arrays still have their small sizes or
// those of a load. lbr and rbr are not included, as reset_bound_arrays releases them itself on
// each start.
void release_placeholders() {
  sv::snlinef.release();
  sv::nlinef.release();
  sv::multfil.release();
  // Goes through the longer list, so gfmatrix is released too. An array allocated directly in the
  // placeholder block but forgotten here would stop the program at the next start.
  for (auto* a : kFileTables) a->release();
  sv::tflow_fmatrix.release();
  sv::tflow_fmatrix1.release();
  sv::name1c.release();
  sv::name2c.release();
  for (D1* a : kScalarLike) a->release();
  for (D2* a : kTableLike) a->release();
  for (D1* a : kPerWaveform) a->release();
  sv::death2.release();
  sv::n_decay.release();
  sv::ind_d_conf.release();
  sv::sat_amplitude_c.release();
  sv::sat_amplitude_r.release();
  for (D1* a : kSpectrumN2) a->release();
  for (D1* a : kSpectrumN3) a->release();
  for (D1* a : kSpectrumN3out) a->release();
  // Only the pointers count here; the extents stored beside them play no part in a release.
  for (const auto& c : kPerWaveformColumns) c.a->release();
  for (const auto& c : kPerWaveformRows) c.a->release();
  sv::co_xcor.release();
  for (D1* a : kRawPerWaveform) a->release();
  for (W2* a : kRawWaves) a->release();
  for (W2* a : kRawReferenceWaves) a->release();
  for (D1* a : kReference) a->release();
  for (W2* a : kReferenceN2) a->release();
  for (W2* a : kReferenceSc) a->release();
  for (D1* a : kReferencePerWaveform) a->release();
  for (D2* a : kPerScan) a->release();
  sv::frac_freq.release();
  // Without this the next allocate_placeholders would return at once and leave all these arrays
  // unallocated.
  sv::io_reset = 0;
}

}  // namespace guibox
