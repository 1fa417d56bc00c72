// metmod: stand-ins of the model procedures the VAPH and MAP menus call
// that are not built yet; each says so and returns. Removed as each lands.
#pragma once

namespace metmod {

void steel_aa3();
void steel_cool();
void steel_all3();
void steel_nuc();
void steel_allsol();
void steel_baintt();
void strenex();
void steel_mucg();
void steel_tim();
void steel_an2();
void steel_avolf();
void steel_bainca();
void steel_diffus();
void steel_gbpot();
void steel_cctsolve();
void steel_param2();
void steel_bsms();
void steel_ttt_cct();

}  // namespace metmod
