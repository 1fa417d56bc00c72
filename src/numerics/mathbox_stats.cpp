// Sample moments and the log-normal / normal grain-size distribution model.
#include "numerics/mathbox_stats.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "numerics/mathbox_sampled.h"
#include "numerics/mathcomp.h"

namespace mathbox {

void moment(const rt::Array1<double>& data, int n, double& ave, double& adev, double& sdev, double& var,
            double& skew, double& curt) {
  double s = 0.0;
  for (int j = 1; j <= n; ++j) s += data(j);
  ave = s / n;
  double ep = 0.0;
  adev = 0.0;
  var = 0.0;
  skew = 0.0;
  curt = 0.0;
  for (int j = 1; j <= n; ++j) {
    s = data(j) - ave;
    ep += s;
    adev += std::fabs(s);
    double p = s * s;
    var += p;
    p *= s;
    skew += p;
    p *= s;
    curt += p;
  }
  adev /= n;
  // The corrected two-pass formula: ep removes the rounding error of ave.
  var = (var - ep * ep / n) / (n - 1);
  sdev = std::sqrt(var);
  skew = skew / (n * sdev * sdev * sdev);
  curt = curt / (n * var * var) - 3.0;
}

void moment2(const rt::Array1<double>& data, int n, double& ave, double& adev, double& sdev, double& var,
             double& skew, double& curt) {
  moment(data, n, ave, adev, sdev, var, skew, curt);
}

namespace {
const char* const param_file = "./Simulations/Density_Func/temp.txt";
// The parameters last written or read back in this process (the file is
// written at every change, and read only while none is known).
struct LndistParams {
  bool known = false;
  double sd = 0.0, dg = 0.0;
};
LndistParams lndist_params;
const char* const table_dir = "./Simulations/Density_Func/";
}  // namespace

bool lndist_params_text(std::string_view text, double& sd, double& dg) {
  rt::LinesSource in(text);
  double s = 0.0, d = 0.0;
  if (rt::readl(in, s, d) != 0 || !std::isfinite(s) || !std::isfinite(d)) return false;
  sd = s;
  dg = d;
  return true;
}

void paramlndist(double& sd, double& dg, int i) {
  if (i == 0) {
    // The values are kept in the process as well: the density is evaluated
    // thousands of times per integral, and reading them back from the file
    // at every evaluation would cost more than the integration.
    lndist_params = {true, sd, dg};
    rt::TextWriter out(param_file);
    if (!out.ok()) {
      rt::errln(std::string(" Cannot write ") + param_file + " (is the folder there?)");
      return;
    }
    out.list(sd, dg);
    out.close();
    return;
  }
  if (i != 1) return;
  std::error_code ec;
  // A missing file reads as empty.
  const auto text = std::filesystem::exists(param_file, ec) ? rt::read_file(param_file) : std::optional<std::string>("");
  if (!text) return;
  if (!lndist_params_text(*text, sd, dg))
    rt::errln(std::string(" Cannot read the two distribution parameters from ") + param_file);
  else
    lndist_params = {true, sd, dg};
}

double lndist_at(double d, double sd, double dg) {
  const double u = std::log(d) - dg;
  return std::exp(-(u * u) / (2.0 * sd * sd)) / (sd * 2.5066282746310002 * d);
}

double lndist(double d) {
  double sd = 0.0, dg = 0.0;
  if (lndist_params.known) {
    sd = lndist_params.sd;
    dg = lndist_params.dg;
  } else {
    paramlndist(sd, dg, 1);
  }
  return lndist_at(d, sd, dg);
}

void log_tarvik(const rt::Array1<double>& dg, const rt::Array1<double>& sd, const rt::Array1<double>& w,
                rt::Array1<double>& d, rt::Array2<double>& fd, int nmod, const rt::Array1<double>& frac,
                int dist, rt::Array2<double>& vi, rt::Array1<double>& vit, rt::Array2<double>& norm,
                rt::Array1<std::string>& fil1) {
  constexpr int npt = 1000;
  norm.allocate(nmod, 8);
  fd.allocate(nmod, npt);
  vi.allocate(nmod, npt);
  rt::Array2<double> pd, ni;
  pd.allocate(nmod, npt);
  ni.allocate(nmod, npt);
  fil1.allocate(4);

  // Name suffix of the three tables.
  auto record = [](const std::string& r) { return rt::cut(r.substr(0, r.find('\n')), 255); };
  if (dist == 1) nom = record(rt::fmt("('DG=',E9.2,'_SD=',E9.2,A5)", dg(1), sd(1), txt));
  if (dist == 2) nom = record(rt::fmt("('DG=',E9.2,'_W=',E9.2,A5)", dg(1), w(1), txt));
  const char* const kinds[3] = {"LOGNORMAL_FD", "LOGNORMAL_NI", "LOGNORMAL_VI"};
  for (int k = 0; k < 3; ++k) fil1(k + 2) = rt::cut(std::string(table_dir) + kinds[k] + nom, 255);

  rt::TextWriter u2(fil1(2)), u3(fil1(3)), u4(fil1(4));
  if (!u2.ok() || !u3.ok() || !u4.ok()) {
    rt::errln(" Cannot create the distribution tables in ./Simulations/Density_Func (is the folder there?)");
    return;
  }
  for (auto* u : {&u2, &u3, &u4}) u->write("('Parameter for calculation:')");

  // Volume of a sphere of diameter d um, in m^3; 1e-6 as the single-precision
  // constant the tables have always been made with.
  const double um = static_cast<double>(1.0e-6f);
  auto volume = [um](double dd) {
    const double x = dd * um;
    return 0.5235987755982988 * (x * x * x);
  };

  for (int j = 1; j <= nmod; ++j) {
    double sdj = sd(j), dgj = dg(j);
    paramlndist(sdj, dgj, 0);
    for (int i = 1; i <= npt; ++i) {
      if (dist == 1) {
        // Logarithmic grid from 10^-1.994 to 10^4 um; the constants are
        // log10(1e4) - log10(0.01) and -log10(0.01) with 0.01 in single precision.
        d(i) = std::pow(10.0, i * 6.000000009707238 / 1000.0 - 2.000000009707238);
        fd(j, i) = lndist(d(i));
        if (i >= 2) {
          double res = 0.0, err = 0.0;
          mathcomp::dqags(lndist, d(i - 1), d(i), 1.0e-6, 1.0e-6, res, err, 1000, 5000);
          pd(j, i) = res;
        }
      } else if (dist == 2) {
        // Linear grid from 9.99999 to 9999.99 um; normal density of mean dg
        // and standard deviation w/2.
        const double wj = w(j);
        auto density = [&](double x) {
          return std::exp(-2.0 * (x - dgj) * (x - dgj) / (wj * wj)) / (wj * 1.2533141373155001);
        };
        d(i) = i * 9999.990000000224 / 1000.0;
        fd(j, i) = density(d(i));
        if (i >= 2) {
          // Probability of the bin between the previous and this grid point:
          // trapezoidal rule on 1000 abscissae spanning the bin.
          const double lo = (i - 1) * 9999.990000000224 / 1000.0;
          const double hi = d(i);
          rt::Array1<double> xs, ys;
          xs.allocate(npt);
          ys.allocate(npt);
          for (int k = 1; k <= npt; ++k) {
            xs(k) = lo + (k - 1) * (hi - lo) / (npt - 1);
            ys(k) = density(xs(k));
          }
          double ans = 0.0;
          num_int(xs, ys, ans, npt);
          pd(j, i) = ans;
        }
      }
      const double v = volume(d(i));
      ni(j, i) = pd(j, i) / v;
      vi(j, i) = ni(j, i) * v;
    }
    // The first grid point has no bin below it.
    pd(j, 1) = 0.0;
    ni(j, 1) = 0.0;
    vi(j, 1) = 0.0;
    double s1 = 0.0, s2 = 0.0, s3 = 0.0;
    for (int i = 1; i <= npt; ++i) {
      s1 += pd(j, i);
      s2 += ni(j, i);
      s3 += vi(j, i);
    }
    norm(j, 1) = s1;
    norm(j, 2) = s2;
    norm(j, 3) = s3;
  }

  u2.list("D(um) FD(1)");
  u3.list("D(um) ND(1)");
  u4.list("D(um) VI(1)");
  // File values and the console diameters and volume values are single precision.
  for (int i = 1; i <= npt; ++i) {
    vit(i) = vi(1, i);
    std::vector<rt::Item> con, f2, f3, f4;
    const float di = static_cast<float>(d(i));
    con.emplace_back(di);
    f2.emplace_back(di);
    f3.emplace_back(di);
    f4.emplace_back(di);
    for (int j = 1; j <= nmod; ++j) {
      con.emplace_back(static_cast<float>(vi(j, i)));
      f2.emplace_back(static_cast<float>(fd(j, i)));
      f3.emplace_back(static_cast<float>(ni(j, i)));
      f4.emplace_back(static_cast<float>(vi(j, i)));
    }
    con.emplace_back(pd(1, i));
    rt::outln(rt::list_record(con));
    u2.put(rt::format("(E15.8,', ',E15.8)", f2));
    u3.put(rt::format("(E15.8,', ',E15.8)", f3));
    u4.put(rt::format("(E15.8,', ',E15.8)", f4));
  }
  u2.close();
  u3.close();
  u4.close();
}

}  // namespace mathbox
