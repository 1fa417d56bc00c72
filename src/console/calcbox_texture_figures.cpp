// Items 11 and 12 of the TEXTURE menu: the pole-figure menu and the ODF
// section maps.
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "console/calcbox_texture.h"
#include "console/calcbox_texture_prompts.h"
#include "core/array.h"
#include "core/console.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "materials/editbox_props.h"
#include "materials/texture_files.h"
#include "materials/texture_matvec.h"
#include "materials/texture_miller.h"
#include "materials/texture_orient.h"
#include "materials/texture_pole.h"
#include "measurement/zupelbox_choosers.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_texture_figs.h"

namespace calcbox {

using texture::Vec3;

namespace {

// The orientation of a pole figure: plane (hkl) // ND and direction [uvw] // RD.
struct Orientation {
  Vec3 nd, rd, ndo, rdo;
};

// "Plot from": 1 Euler angles, 2 Miller indices, asked until one of them.
int ask_plot_from() {
  const std::string prompt =
      rt::fmt("(/,' Plot from :',//,' 1 - Euler angles              2 - Miller indices ',//,' Selection :',$)");
  for (;;) {
    int p3 = 0;
    ask_numbers(prompt, p3);
    if (p3 == 1 || p3 == 2) return p3;
  }
}

// The orientation from Euler angles: the pole figure is drawn for the
// integer approximation of its plane and direction.
Orientation from_euler() {
  Orientation o;
  double phi1 = 0, phi = 0, phi2 = 0;
  ask_euler(phi1, phi, phi2);
  editbox::dispangle(0, phi1, phi, phi2);
  texture::deg2rad(0, phi1, phi, phi2);
  Vec3 nd, rd;
  texture::eul2mil(phi1, phi, phi2, nd, rd, o.ndo, o.rdo);
  double nor = 0;
  texture::normvect(o.ndo, o.nd, nor);
  texture::normvect(o.rdo, o.rd, nor);
  return o;
}

// The orientation from exactly orthogonal Miller indices (help shown once),
// printed as the Miller block.
Orientation from_miller() {
  Orientation o;
  ask_miller(0.0, MillerHelp::once, o.ndo, o.rdo, o.nd, o.rd);
  miller_block(o.nd, o.rd, o.ndo, o.rdo);
  return o;
}

// The pole figure of one family: asks {hkl}, writes the point file and shows
// it in a persistent window.
void pole_figure(const Orientation& o) {
  Vec3 dir;
  const std::string prompt = rt::fmt("(' Pole Figure Orientation {hkl} : ',$)");
  for (;;) {
    ask_numbers(prompt, dir(1), dir(2), dir(3));
    if (dir(1) != 0.0 || dir(2) != 0.0 || dir(3) != 0.0) break;
    rt::outln("?? The pole {0 0 0} has no direction: type another.");
  }
  texture::Pole24 px, py, rr, eta;
  texture::pfcoord(o.nd, o.rd, dir, px, py, rr, eta);
  const std::string namefile = pole_file_name(dir);
  const PoleColumns family[] = {{&rr, &eta}};
  if (!write_pole_file(namefile, px, py, family)) return;
  const std::vector<std::string> names = {namefile};
  const std::string cmdfile = rt::scratch("gnu_scr/plotcalcul14c.sh");
  if (gnuplot::gnuconfig14c(names, std::span<const double>(dir.data(), 3)) != gnuplot::run_ok) return;
  (void)gnuplot::rungplot2(cmdfile);
  gnuplot::closegplot();
}

}  // namespace

void calcul13c() { (void)pole_figure_menu(); }

int pole_figure_menu() {
  const std::string menu =
      rt::fmt("(' 1 - Plot Pole Figures',/,/,' 2 - Inverse Pole Figures',/,/,' 0 - Exit',/,' Selection : ',$)");
  for (;;) {
    rt::out(menu);
    int ss = 0;
    const int st = rt::ask(ss);
    if (st < 0) return -1;
    if (st > 0) continue;
    // Answer 3 is not offered: the grid of orientations it once wrote
    // rotated a stiffness that was never filled. It returns like 0.
    if (ss == 1) pole_figure(ask_plot_from() == 1 ? from_euler() : from_miller());
    else if (ss == 2) pole_figure(from_miller());
    return ss;
  }
}

void calcul13e() {
  zupelbox::FileTable fil1;
  fil1(1) = "user/Vel_sing";
  if (!zupelbox::zupelfile1(fil1, 0)) return;
  const std::string file(rt::trim(fil1(3)));
  // The file is the user's choice from the list: one the reader cannot take
  // is named and the menu comes back (the reader itself would end the run).
  if (const std::string why = texture::euler_file_problem(file, 4); !why.empty()) {
    rt::outln("?? " + why + ": no ODF map is drawn.");
    return;
  }
  // The section files and the image are named after the typed name: one
  // that reaches into a sub-folder would name files that cannot be made.
  if (const std::string typed(rt::trim(fil1(2))); typed.find('/') != std::string::npos) {
    rt::outln("?? " + typed + " holds \"/\": the ODF sections are named after the file, so it must be a file "
              "of the list itself; no ODF map is drawn.");
    return;
  }
  rt::Array1<double> a1, a2, a3, vf, inten;
  int nl = 0;
  texture::readeuler(file, a1, a2, a3, vf, inten, nl);
  rt::Fixed1<std::string, 40> fil3;
  rt::Fixed1<double, 20> p33;
  rt::Array2<double> maxi;
  texture::filephi2opt(fil3, fil1, nl, p33, a1, a2, a3, inten, vf, maxi);
  if (!std::isfinite(maxi(1, 1)) || !std::isfinite(maxi(2, 1))) {
    rt::outln("?? " + file +
              ": no orientation lies on the phi2 sections 0, 5, ..., 85 degrees: no ODF map is drawn.");
    return;
  }
  const std::string cmdfile = rt::scratch("gnu_scr/plotcalcul14g.sh");
  int l = 0;  // the quantity, chosen inside gnuconfig14g
  if (gnuplot::gnuconfig14g(std::span<const std::string>(fil3.data(), 40),
                            std::span<const std::string>(fil1.data(), 20), l, maxi) != gnuplot::run_ok)
    return;
  const std::string jpeg = gnuplot::gnuconfig14g_jpeg(std::span<const std::string>(fil1.data(), 20), l);
  std::error_code ec;
  std::filesystem::remove(jpeg, ec);  // an image of an earlier run is not this one's
  (void)gnuplot::rungplot2(cmdfile);
  gnuplot::closegplot();
  rt::outln();
  if (std::filesystem::is_regular_file(jpeg, ec) && std::filesystem::file_size(jpeg, ec) > 0)
    rt::outln("Figure saved in  \"" + jpeg + "\"");
  else rt::outln("?? The figure " + jpeg + " was not saved (gnuplot wrote no image).");
}

}  // namespace calcbox
