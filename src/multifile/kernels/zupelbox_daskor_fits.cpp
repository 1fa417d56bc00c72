#include "multifile/kernels/zupelbox_daskor_fits.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"
#include "plots/gnuplot_catalogue.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_readback.h"

namespace zupelbox {

namespace {

using Results = std::array<rt::Fixed1<double, 10>*, 4>;

// The sampled curve of file i into hfmatrix; false when the table does not
// hold intfac points.
bool read_curve(rt::Array3<double>& h, int intfac, int xaxis, int yaxis, int i) {
  const gnuplot::Table t = gnuplot::read_table(std::string(daskor_fit_table));
  if (t.status != 0 || t.blocks.empty() || t.blocks.front().size() < static_cast<std::size_t>(intfac))
    return false;
  const auto& pts = t.blocks.front();
  for (int j = 1; j <= intfac; ++j)
    if (pts[static_cast<std::size_t>(j - 1)].values.size() < 2) return false;
  for (int j = 1; j <= intfac; ++j) {
    const auto& p = pts[static_cast<std::size_t>(j - 1)];
    h(j, xaxis, i) = p.x();
    h(j, yaxis, i) = p.y();
  }
  return true;
}

}  // namespace

void gnuplot_fitting(const rt::Array3<double>& fmatrix, rt::Array3<double>& hfmatrix,
                     const rt::Array1<int>& nlinef, int /*nc_m3*/, int multi_n, int xaxis, int yaxis, int wf1,
                     int wf, double d_c1, double d_c2, double d_c3, double d_c4, int reglin, int intfac,
                     rt::Fixed1<double, 10>& d_a_v1, rt::Fixed1<double, 10>& d_a_v2,
                     rt::Fixed1<double, 10>& d_a_v3, rt::Fixed1<double, 10>& d_a_v4,
                     rt::Fixed1<double, 10>& d_a_ase1, rt::Fixed1<double, 10>& d_a_ase2,
                     rt::Fixed1<double, 10>& d_a_ase3, rt::Fixed1<double, 10>& d_a_ase4,
                     rt::Fixed1<double, 10>& d_a_pc1, rt::Fixed1<double, 10>& d_a_pc2,
                     rt::Fixed1<double, 10>& d_a_pc3, rt::Fixed1<double, 10>& d_a_pc4,
                     rt::Fixed1<double, 10>& d_rcs, rt::Fixed1<double, 10>& d_rms, rt::Fixed1<int, 10>& i_ndf,
                     int /*countfit*/, rt::Fixed1<int, 10>& error2, std::string_view jname) {
  const Results v = {&d_a_v1, &d_a_v2, &d_a_v3, &d_a_v4};
  const Results ase = {&d_a_ase1, &d_a_ase2, &d_a_ase3, &d_a_ase4};
  const Results pc = {&d_a_pc1, &d_a_pc2, &d_a_pc3, &d_a_pc4};
  const auto models = gnuplot::fit_models();
  const int npar = reglin >= 1 && reglin <= static_cast<int>(models.size())
                       ? models[static_cast<std::size_t>(reglin - 1)].parameters
                       : 0;
  static constexpr std::string_view letters[] = {"a", "b", "c", "d"};
  const std::vector<std::string> names = {std::string(daskor_fit_log), std::string(daskor_fit_table)};

  std::string params = rt::list("File# a  b  c  d  Err(a)  Err(b)  Err(c)  Err(d)") + "\n";
  for (int i = 1; i <= multi_n; ++i) {
    const int n = daskor_lines(nlinef, i);
    bool ok = npar > 0 && daskor_write_scratch(fmatrix, n, i);
    if (ok) {
      const Extremes xr = daskor_extremes(daskor_column(fmatrix, n, xaxis, i));
      // gnuconfig94 removes the log and the table before the run, so a
      // failed run leaves nothing of the previous file to be read.
      ok = gnuplot::gnuconfig94(names, xaxis, yaxis, wf1, wf, d_c1, d_c2, d_c3, d_c4, reglin, intfac, xr.min,
                                xr.max) == 0 &&
           read_curve(hfmatrix, intfac, xaxis, yaxis, i);
    }
    // Nothing of an earlier fit of this file stays: a failed fit leaves its
    // results cleared (0), and a model with fewer parameters leaves the
    // others 0.
    for (std::size_t k = 0; k < 4; ++k) (*v[k])(i) = (*ase[k])(i) = (*pc[k])(i) = 0.0;
    i_ndf(i) = 0;
    d_rms(i) = d_rcs(i) = 0.0;
    if (ok) {
      const gnuplot::FitLog log = gnuplot::read_fitlog(std::string(daskor_fit_log));
      const gnuplot::FitReport* fit = log.status == 0 && !log.fits.empty() ? &log.fits.back() : nullptr;
      std::array<const gnuplot::FitParameter*, 4> p{};
      for (int k = 0; fit && k < npar; ++k)
        if (!(p[static_cast<std::size_t>(k)] = fit->find(letters[k]))) fit = nullptr;
      ok = fit != nullptr;
      if (ok) {
        i_ndf(i) = fit->ndf;
        d_rms(i) = fit->rms_residuals;
        d_rcs(i) = fit->variance_residuals;
        for (int k = 0; k < npar; ++k) {
          const auto kk = static_cast<std::size_t>(k);
          (*v[kk])(i) = p[kk]->value;
          (*ase[kk])(i) = p[kk]->error;
          (*pc[kk])(i) = std::fabs(p[kk]->error / p[kk]->value * 100.0);
        }
      }
    }
    error2(i) = ok ? 0 : i;
    if (!ok) rt::outln("?? Fitting: the fit of file " + std::to_string(i) + " failed; its parameters are 0");
    params += rt::list(i, static_cast<float>(d_a_v1(i)), static_cast<float>(d_a_v2(i)),
                       static_cast<float>(d_a_v3(i)), static_cast<float>(d_a_v4(i)),
                       static_cast<float>(d_a_ase1(i)), static_cast<float>(d_a_ase2(i)),
                       static_cast<float>(d_a_ase3(i)), static_cast<float>(d_a_ase4(i))) +
              "\n";
  }

  const std::string_view folder = rt::trim(jname);
  if (folder.empty()) {
    rt::outln(">> Fitting: no dataset folder; fitting_parameters.txt is not written");
    return;
  }
  const std::string path = std::string(folder) + "/fitting_parameters.txt";
  if (!rt::write_file_atomic(path, params)) rt::outln("?? Fitting: " + path + " cannot be written");
}

}  // namespace zupelbox
