/*
 * Runs a menu loop around one bundle of material data, which is computed on entry and again after
 * the material or temperature is asked anew. The velocity items take stiffness and density from
 * that bundle, turn them into an oriented crystal, build their whole table as text in memory and
 * save it in one go. The bundle must therefore be computed before an item reads it, and it has to
 * be recomputed whenever mat or t changes, or the tables would belong to the earlier material.
 */
#include "console/calcbox_representation.h"

#include <numbers>
#include <string>

#include "console/calcbox_aggregate.h"
#include "console/calcbox_answers.h"
#include "console/calcbox_elastic_maps.h"
#include "console/calcbox_texture.h"
#include "console/calcbox_velocity_maps.h"
#include "core/console.h"
#include "core/format.h"
#include "materials/editbox_props.h"
#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "materials/texture_oriented.h"
#include "plots/gnuplot_texture_figs.h"
#include "services/editbox_progress.h"

namespace calcbox {

namespace {

// The menu's material: constants, density, stiffness and isotropic averages.
struct MenuMaterial {
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         covera = 0;
  matprop::Err6 err;
  SingleCrystal crystal;
  double csa = 0, rs = 0;
  matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;

  // The order matters: singel fills the stiffness constants and the density, which stiffness and
  // elastavera then take as input. Calling it again overwrites the results for the previous
  // material.
  void compute(int mat, double t) {
    matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
    texture::stiffness(cs11, cs12, cs44, cs13, cs33, crystal.stif, mat);
    crystal.dens = dens;
    texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l,
                        eps_s);
  }
};

// Item 6: the longitudinal velocity along [1 0 0] at every orientation of
// the 1-degree grid phi2 (outer), Phi, phi1 = 0..89, one data block per
// phi2, then the animation. The animation script draws the blocks 1 to 90:
// block 0 (phi2 = 0) is not shown and the last frame, block 90, is empty.
void velocity_animation(const SingleCrystal& sc) {
  rt::outl("--Vp - Pressure Wave propagating along [1 0 0]");
  texture::OrientedCrystal crystal(sc.stif, sc.dens);
  const texture::Vec3 dirn{1.0, 0.0, 0.0};
  constexpr double kDeg = std::numbers::pi / 180.0;
  std::string out;
  // Room for 90 x 90 x 90 = 729000 rows plus two separator lines for each of the 90 blocks, at an
  // estimated 100 characters a line, so that the string seldom or never has to grow.
  out.reserve(729180ul * 100);
  for (int k = 0; k < 90; ++k) {
    for (int j = 0; j < 90; ++j)
      for (int i = 0; i < 90; ++i) {
        crystal.orient(i * kDeg, j * kDeg, k * kDeg);
        out += rt::list(static_cast<double>(i), static_cast<double>(j), static_cast<double>(k),
                        crystal.vp(dirn) * 0.001);
        out += '\n';
      }
    // Two blank records end a block; gnuplot counts data blocks by such pairs, so a single one
    // would not start a new block.
    out += rt::list(" ") + "\n" + rt::list(" ") + "\n";
    editbox::advbar(k + 1, 90);
  }
  // Without a saved table the animation is not started, as it would have nothing of this run to
  // draw.
  if (!save(kVelocityMapFile, out)) return;
  (void)gnuplot::gnuconfig76(kVelocityMapFile);
}

// Item 7: the velocities (m/s) in the XY plane of one orientation.
void plane_velocities(const SingleCrystal& sc) {
  const AskedOrientation o = ask_orientation(
      "(/,' Plot from :',//,' 1 - Euler angles              2 - Miller indices ',//,' Selection :',$)");
  texture::OrientedCrystal crystal(sc.stif, sc.dens);
  // orient takes radians, as the kDeg factors of the animation show; the asked angles are passed
  // on without conversion.
  crystal.orient(o.phi1, o.phi, o.phi2);
  std::string out = rt::list(" Theta  Vp  Vs1  Vs2 ") + "\n";
  // Starting at 1 and ending at 360 gives each whole degree once, with 360 standing for 0.
  for (int theta = 1; theta <= 360; ++theta) {
    const texture::Waves w = crystal.waves(plane_direction(1, theta));
    out += rt::list(static_cast<double>(theta), w.vp, w.vs1, w.vs2) + "\n";
  }
  save(kPlaneVelocityFile, out);
}

}  // namespace

void calcul14(int& mat, double& t, int geo) {
  MenuMaterial m;
  m.compute(mat, t);
  const std::string menu = rt::fmt(
      "(/,'--- ELASTICITY/VELOCITY AND TEXTURE REPRESENTATION---',//,"
      "' 1 - MATERIAL & TEMPERATURE',//,"
      "' 6 - GIF animate o elastic properties in euler space',//,"
      "' 0- Exit',//,"
      "' Selection : ',$)");
  for (;;) {
    rt::out(menu);
    int answer = 0;
    const int st = rt::ask(answer);
    // The end of input leaves the menu, which would otherwise loop forever; a positive status only
    // shows it again.
    if (st < 0) return;
    if (st > 0) continue;
    rt::outl(std::string(53, '-'));
    switch (answer) {
      case 1: {
        editbox::callmat(mat);
        editbox::calltemp(t);
        // Items 3, 6 and 7 read m.crystal, so it has to follow the new mat and t at once.
        m.compute(mat, t);
        // Unit 1 is connected to no file: the report shows on the console only.
        matprop::display(1, mat, m.cs11, m.cs12, m.cs44, m.cs13, m.cs33, m.rs, m.csa, m.r, m.lambda, m.mulame,
                         m.ca, m.lame, t, m.dens, geo, m.bv, m.vm, m.e, m.nu, m.b, m.cle, m.lp, m.covera * m.lp,
                         m.n, m.err, m.eps_l, m.eps_s);
        break;
      }
      case 2: {
        const int ss = pole_figure_menu();
        if (ss < 0 || ss > 3) return;
        break;
      }
      case 3: single_crystal_maps(mat, t, m.crystal); break;
      case 4: textured_aggregate(mat, t, false); break;
      case 5: calcul13e(); break;
      case 6: velocity_animation(m.crystal); break;
      case 7: plane_velocities(m.crystal); return;
      default: return;
    }
  }
}

}  // namespace calcbox
