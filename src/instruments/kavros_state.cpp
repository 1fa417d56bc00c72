/*
 * Sizes and frees the per-folder arrays of the LIBS state as one set. Allocation releases the set
 * through a shared visitor, turns the counts into extents and gives each array its shape; the
 * final release runs the same visitor after freeing file_libs. The counts must be set before
 * allocation, and a new array has to be entered both in the visitor and in the allocation.
 */
#include "instruments/kavros_state.h"

#include "core/state_libs.h"

namespace kavros {

namespace sv = state_variables;

namespace {

// Calls f on every per-folder array except file_libs.
template <class F>
void each_folder_array(F&& f) {
  f(sv::file_libs_addresst), f(sv::file_libs_address), f(sv::spectrum_file), f(sv::quick_plot);
  f(sv::fitbgd_file_libs), f(sv::distribution_file_al), f(sv::distribution_file_fe), f(sv::hname_libs);
  f(sv::shots_file), f(sv::shots_file1), f(sv::title_cloud);
  f(sv::wlength), f(sv::time_stamp), f(sv::intensity), f(sv::ave_intensity);
  // A list of pointers needs one common type, so the loops here group arrays by type and not by
  // size.
  for (auto* a : {&sv::sum_al, &sv::max_al, &sv::wid_al, &sv::wid_loc_al, &sv::remove_al, &sv::sum_al2,
                  &sv::max_al2, &sv::wid_al2, &sv::wid_loc_al2, &sv::remove_al2, &sv::sum_fe, &sv::max_fe,
                  &sv::wid_fe, &sv::wid_loc_fe, &sv::remove_fe, &sv::sum_zn, &sv::max_zn, &sv::wid_zn,
                  &sv::wid_loc_zn, &sv::remove_zn, &sv::sum_zn2, &sv::max_zn2, &sv::wid_zn2,
                  &sv::wid_loc_zn2, &sv::remove_zn2, &sv::ratios_alzn, &sv::ratios_fezn, &sv::ratios_zn2zn,
                  &sv::ratios_alzn_keep, &sv::ratios_fezn_keep})
    f(*a);
  // conc_al and conc_fe share this list for their type only; their extent is
  // number_of_pot_samples, not the number of files.
  for (auto* a : {&sv::alzn_mean, &sv::fezn_mean, &sv::alzn_std, &sv::fezn_std, &sv::alzn, &sv::fezn,
                  &sv::alzn_sm, &sv::fezn_sm, &sv::alzn_90, &sv::fezn_90, &sv::alzn_gau, &sv::fezn_gau,
                  &sv::alzn_all, &sv::fezn_all, &sv::conc_al, &sv::conc_fe})
    f(*a);
  for (auto* a : {&sv::ave_alzn, &sv::ave_fezn, &sv::std_alzn, &sv::std_fezn, &sv::ave_alzn_all,
                  &sv::std_alzn_all})
    f(*a);
  f(sv::ind_site_reject_al), f(sv::ind_site_reject_fe);
}

// Clips a count to a usable extent: 12 stays 12, while 0 and -3 both give 0.
long ext(int n) { return n > 0 ? n : 0; }

}  // namespace

void allocate_libs_cali() {
  // file_libs is not in this set, so it keeps its content through the allocation.
  each_folder_array([](auto& a) { a.release(); });
  // The extents are taken once; a count changed later does not resize anything.
  const long nf = ext(sv::n_file_libs), ns = ext(sv::nl_libs), np = ext(sv::nc_libs);
  const long nm = ext(sv::number_of_samples), nt = ext(sv::number_of_samples_sites);
  const long nk = ext(sv::number_of_samples_shots_keep), nq = ext(sv::number_of_pot_samples);
  const long na = ext(sv::numb_method);
  for (auto* a : {&sv::file_libs_addresst, &sv::file_libs_address, &sv::spectrum_file, &sv::quick_plot,
                  &sv::fitbgd_file_libs, &sv::distribution_file_al, &sv::distribution_file_fe,
                  &sv::hname_libs})
    a->allocate(nf);
  for (auto* a : {&sv::shots_file, &sv::shots_file1, &sv::title_cloud}) a->allocate(nm);
  sv::wlength.allocate(np, nf);
  sv::time_stamp.allocate(ns, nf);
  // The three extents multiply: 2000 by 100 by 10 already makes two million elements.
  sv::intensity.allocate(np, ns, nf);
  sv::ave_intensity.allocate(np, nf);
  // The first extent is the number of kept shots, not of shots done, so a shot index must count
  // within the kept ones.
  for (auto* a : {&sv::sum_al, &sv::max_al, &sv::wid_al, &sv::wid_loc_al, &sv::remove_al, &sv::sum_al2,
                  &sv::max_al2, &sv::wid_al2, &sv::wid_loc_al2, &sv::remove_al2, &sv::sum_fe, &sv::max_fe,
                  &sv::wid_fe, &sv::wid_loc_fe, &sv::remove_fe, &sv::sum_zn, &sv::max_zn, &sv::wid_zn,
                  &sv::wid_loc_zn, &sv::remove_zn, &sv::sum_zn2, &sv::max_zn2, &sv::wid_zn2,
                  &sv::wid_loc_zn2, &sv::remove_zn2, &sv::ratios_alzn, &sv::ratios_fezn, &sv::ratios_zn2zn,
                  &sv::ratios_alzn_keep, &sv::ratios_fezn_keep})
    a->allocate(nk, nf);
  for (auto* a : {&sv::alzn_mean, &sv::fezn_mean, &sv::alzn_std, &sv::fezn_std, &sv::alzn, &sv::fezn,
                  &sv::alzn_sm, &sv::fezn_sm, &sv::alzn_90, &sv::fezn_90, &sv::alzn_gau, &sv::fezn_gau,
                  &sv::alzn_all, &sv::fezn_all})
    a->allocate(nf);
  for (auto* a : {&sv::ave_alzn, &sv::ave_fezn, &sv::std_alzn, &sv::std_fezn, &sv::ave_alzn_all,
                  &sv::std_alzn_all})
    a->allocate(nm, na);
  sv::ind_site_reject_al.allocate(nt);
  sv::ind_site_reject_fe.allocate(nt);
  sv::conc_al.allocate(nq);
  sv::conc_fe.allocate(nq);
}

void deallocate_libs_cali() {
  // Freed here and not by the visitor, which also runs at the start of an allocation.
  sv::file_libs.release();
  each_folder_array([](auto& a) { a.release(); });
}

}  // namespace kavros
