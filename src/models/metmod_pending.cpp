// Stand-ins of the model procedures not built yet (see metmod_pending.h).
#include "models/metmod_pending.h"

#include <string>
#include <string_view>

#include "core/console.h"

namespace {

// The label is copied into a std::string because operator+ does not join a literal and a
// string_view. Nothing is returned, so a caller cannot tell that no model ran.
void not_available(std::string_view label) { rt::outln(" >> " + std::string(label) + " is not available yet."); }

}  // namespace

namespace metmod {

// No arguments and no result is the shape ModelItem::call expects, so a menu table can hold such a
// function directly and its menu comes back after the message. Once a real procedure with the same
// name and signature is linked in, the definition here has to go, or the linker finds two.
void steel_aa3() { not_available("Paraequilibrium Ae3 temperature"); }
void steel_cool() { not_available("Kinetics of formation of bainitic ferrite"); }
void steel_all3() { not_available("Parabolic thickening rate constant"); }
void steel_nuc() { not_available("Heterogeneous nucleation rate"); }
void steel_allsol() { not_available("Parabolic thickening constant"); }
void steel_baintt() { not_available("C curve of bainite"); }
void strenex() { not_available("Strength of weld microstructures"); }
void steel_mucg() { not_available("Critical driving force for bainite"); }
void steel_tim() { not_available("Cooling of a fusion zone"); }
void steel_an2() { not_available("Volume fractions of weld-deposit microstructures"); }
void steel_avolf() { not_available("Volume fractions of allotriomorphic ferrite"); }
void steel_bainca() { not_available("Volume fractions of bainitic ferrite"); }
void steel_diffus() { not_available("Diffusivity of carbon in austenite"); }
void steel_gbpot() { not_available("Activation energy barrier to nucleation"); }
void steel_cctsolve() { not_available("Time to a given volume fraction"); }
void steel_param2() { not_available("Carbon-enriched austenite"); }
void steel_bsms() { not_available("Martensite and bainite start temperatures"); }
void steel_ttt_cct() { not_available("TTT to CCT conversion"); }

}  // namespace metmod
