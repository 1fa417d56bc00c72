/*
 * Builds the text of table rows, heads and summaries and returns it; nothing is written here and
 * no state is kept between calls. Free-format records come from rt::list or rt::list_record and
 * get their line end from line, while rt::fmt records follow a Fortran-style format in which "/"
 * starts a new line. The single-shot rows and the QuantitySpectrum rows share one item list, so
 * their columns stay in step.
 */
#include "instruments/kavros_records.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "core/format.h"
#include "services/editbox_services.h"

namespace kavros::records {

namespace {

// For free-format and hand-built text only; the rt::fmt records are returned without it, and
// adding it there would give an extra line end.
std::string line(std::string s) { return s + "\n"; }

}  // namespace

std::string instant_shots_head() { return line(rt::list("Site shots Instant_Al/Zn_ave Instant_Al/Zn_std")); }
// Fixed columns: site 3, slot 12, 1.2345 and 0.01 give "   3  12    1.2345      0.0100". A number
// too wide for its field is shown as asterisks and does not shift the columns.
std::string instant_shots_line(int site, int slot, double ave, double std) {
  return rt::fmt("(1I4,1I4,F10.4, '  ',F10.4)", site, slot, ave, std);
}
std::string instant_sites_head() { return line(rt::list("Site Instant_Al/Zn_ave Instant_Al/Zn_std")); }
std::string site_line(int site, double a, double b) { return rt::fmt("(1I4,F10.4, '  ',F10.4)", site, a, b); }
std::string blank_pair() { return line(rt::list(" ")) + line(rt::list(" ")); }

// The first two slashes leave two empty lines above the label, the next two end the label's line
// and leave one empty line before the column names.
std::string first_sample_head(std::string_view label) {
  return rt::fmt("(//,A,//,' Site Al/Zn_ave    ','Fe/Zn_ave  ')", label);
}
std::string next_sample_head(std::string_view label) {
  return rt::fmt("(//,A,//,' Site  Al/Zn_ave    Fe/Zn_ave  ',/)", label);
}

namespace {

// The order here is the column order of both tables and must match the words of quantity_head.
// shot and site go in as integers, the others as doubles. With the time in front, shot is column
// 2, site column 6 and area_al column 7.
std::vector<rt::Item> shot_items(const ShotItems& s) {
  return {s.shot,    s.alzn,   s.fezn,   s.zn2zn,   s.site,   s.area_al, s.area_fe,    s.area_zn,
          s.area_zn2, s.area_total, s.loc_al, s.max_al, s.wid_al, s.loc_fe, s.max_fe, s.wid_fe,
          s.loc_zn,  s.max_zn, s.wid_zn, s.loc_zn2, s.max_zn2, s.wid_zn2, s.min_intensity};
}

}  // namespace

std::string shot_line(const ShotItems& s) {
  const auto items = shot_items(s);
  return line(rt::list_record(items));
}

std::string quantity_head() {
  return line(std::string(" ") + "time(s)  shots  RatioAlZn   RatioFeZn RatioZn2Zn " +
              "  SiteNumber  AreaAl  AreaFe  AreaZn AreaZn2 AreaTotal" + "WavelengthCenterAl MaxAl WidthAl " +
              "WavelengthCenterFe MaxFe WidthFe " + "WavelengthCenterZn MaxZn WidthZn " +
              "WavelengthCenterZn2 MaxZn WidthZn2 " + "MinIntensity ");
}
std::string quantity_line(double seconds, const ShotItems& s) {
  std::vector<rt::Item> items{seconds};
  const auto rest = shot_items(s);
  items.insert(items.end(), rest.begin(), rest.end());
  return line(rt::list_record(items));
}

std::string spectrum_head() { return line(rt::list("waveform(nm) counts_file1")); }
std::string pair_line(double a, double b) { return line(rt::list(a, b)); }

std::string mean_stdv(double mean_al, double mean_fe, double std_al, double std_fe) {
  return rt::fmt("(/,'Mean',F10.4,'  ',F10.4,/,'Stdv',F10.4,'  ',F10.4)", mean_al, mean_fe, std_al, std_fe);
}

std::string averaging_line(std::span<const double> values) {
  std::vector<rt::Item> items;
  rt::append_items(items, values);
  return line(rt::list_record(items));
}

// Marks 0, 2, 0 become "020". A mark of two digits is not set apart from its neighbours: 0, 10
// gives "010".
std::string rejected_list(std::span<const int> marks) {
  std::vector<rt::Item> items;
  rt::append_items(items, marks);
  std::string s = rt::list_record(items);
  // The cut comes before the blanks are removed, so the 500 characters include blanks and the
  // returned text is shorter than that.
  if (s.size() > 500) s.resize(500);
  editbox::remove_spaces(s, static_cast<int>(s.size()));
  return s;
}

// std 0.5 with ave 20 gives 2.5 and so 3; a negative ave gives a negative percentage.
std::int64_t percentage(double std, double ave) {
  const double p = 100.0 * std / ave;
  // Tested before rounding, because llround has no defined result for a value outside its range. A
  // zero ave ends here, as the quotient is infinite or NaN. The largest integer is returned, whose
  // absolute value still fits the type.
  if (!std::isfinite(p) || std::abs(p) > 1e15) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::llround(p));
}

// Opens with an empty line, which iron_summary does not, so the two records printed in turn form
// one block. In list, digits other than 0 mark the rejected sites.
std::string aluminium_summary(double ave, double std, std::int64_t pct, int kept, int sites,
                              std::string_view list) {
  return rt::fmt(
      "(/,'Aluminium: ',F9.5,'  +/- ',F9.5,' (',1I4,'% ) ','Sites kept :',1I4,'/',1I4,/,'  Site rejected is "
      "not 0 [',A,']')",
      ave, std, pct, kept, sites, list);
}
std::string iron_summary(double ave, double std, std::int64_t pct, int kept, int sites, std::string_view list) {
  return rt::fmt(
      "('Iron     : ',F9.5,'  +/- ',F9.5,' (',1I4,'% ) ','Sites kept :',1I4,'/',1I4,/,'  Site rejected is "
      "not 0 [',A,']')",
      ave, std, pct, kept, sites, list);
}
std::string aluminium_cloud(double ave, double std) {
  return rt::fmt("(/,'Aluminium: ',F9.5,'  +/- ',F9.5)", ave, std);
}
std::string iron_cloud(double ave, double std) { return rt::fmt("('Iron     : ',F9.5,'  +/- ',F9.5)", ave, std); }

std::string stop_line(std::string_view text) { return line(rt::list(text)); }

std::string calib_al_head() { return line(rt::list("libsAl  concentrationAl errorLibs")); }
std::string calib_fe_head() { return line(rt::list("libsFe  concentrationFe  errorLibs")); }
std::string three_values(double a, double b, double c) { return line(rt::list(a, b, c)); }
std::string pot_on_calib_head() {
  return line(std::string(" ") + "libsAl     Al(wt%)_real  " +
              "libsFe   Fe(wt%)_real   Al(wt%)_calib  Fe(wt%)_calib  " + "ErrorLibsAl   ErrorLibsFe ");
}
// Measured and real values alternate here, whereas allsample_line puts each deviation right after
// its ratio. All arguments are doubles, so the compiler cannot catch a swapped pair; keep each
// order equal to its head.
std::string pot_on_calib_line(double alzn, double al_real, double fezn, double fe_real, double conc_al,
                              double conc_fe, double std_al, double std_fe) {
  return line(rt::list(alzn, al_real, fezn, fe_real, conc_al, conc_fe, std_al, std_fe));
}
std::string allsample_head() {
  return line(std::string(" ") + "libsAl   ErrorLibsAl  Al(wt%)_real  " + "libsFe   ErrorLibsFe  Fe(wt%)_real  ");
}
std::string allsample_line(double alzn, double std_al, double al_real, double fezn, double std_fe,
                           double fe_real) {
  return line(rt::list(alzn, std_al, al_real, fezn, std_fe, fe_real));
}

// The meaning of the two numbers depends on law. Intercept 0.5 and slope 2 print as m 2.0000 and p
// 0.5000 under law 1, but as b 0.5000 and n 2.0000 under law 2. element is pasted into quoted text
// of the format, so it must not contain an apostrophe.
std::string calibration_head(std::string_view element, int law, double intercept, double slope) {
  const std::string e(element);
  std::string lower = e;
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string tail = "'SUMMARY OF RESULTS:',/,'Sample  " + e + "(wt%)  Err(wt%)   Err(%)  ',/)";
  if (law == 1)
    return rt::fmt("(//'Calibration " + e + " (linear m*libs+p):',/,'m_" + lower + "',F10.4,/,'p_" + lower +
                       "',F10.4,//," + tail,
                   slope, intercept);
  if (law == 2)
    return rt::fmt("(//'Calibration " + e + " (power b*libs^n):',/,'b_" + lower + "',F10.4,/,'n_" + lower +
                       "',F10.4,/," + tail,
                   intercept, slope);
  return {};
}

std::string calibration_row(int q, double conc, double err_wt, double err_pct) {
  return rt::fmt("(1I5,F10.5,F10.5,'    (',F6.2') ',F10.5,F10.5,'      (',F6.2')')", q, conc, err_wt, err_pct);
}

}  // namespace kavros::records
