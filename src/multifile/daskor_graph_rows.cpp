/*
 * Binds each of the four graphs to its own set of global state variables, so that code elsewhere
 * can handle any graph through one row instead of naming variables per graph. The rows hold
 * addresses, not values: a reader dereferences a member and sees the variable as it is at that
 * moment, and a write through the member changes the shared state for every other user. The second
 * function goes one step further and reads a row's widget variables, handing back a plain list of
 * their present values.
 */
#include "multifile/daskor_graph_rows.h"

#include "core/state_variables.h"

namespace daskor {

namespace sv = state_variables;

// The table is built on the first call and the same object is returned afterwards; its const
// covers the pointers, not the variables they lead to. Rows are in graph order, so graph g is
// element g - 1. Initialisers match the members of GraphRow by position alone: two swapped int
// pointers still compile, and one left out at the end of a braced group becomes null. Row 1
// doesn't follow the numbering of the others, so it can't be computed from them: w_mafac is tip8,
// tip16, tip23 and tip30, a step of 8 and then of 7. A value text and its number share an index,
// as fc[0] and d_fc[0] are fc2_m3 and d_fc2_m3 in row 1.
const std::array<GraphRow, 4>& graph_rows() {
  // clang-format off
  static const std::array<GraphRow, 4> rows{{
      {1,
       &sv::a_method, &sv::a_xaxis, &sv::a_yaxis, &sv::a_zaxis, &sv::a_plotm, &sv::a_width, &sv::a_type,
       &sv::a_size, &sv::a_fitm, &sv::a_mafac, &sv::a_intfac, &sv::a_difac, &sv::a_reglin, &sv::a_filtmet,
       &sv::a_window, &sv::a_norma, &sv::a_opera, &sv::a_xaxis_y, &sv::a_yaxis_y,
       &sv::ip13_m3, &sv::ip7_m3, &sv::ip8_m3, &sv::ip9_m3, &sv::ip10_m3, &sv::ip11_m3, &sv::ip12_m3,
       &sv::sip13_m3, &sv::sip10_m3, &sv::sip7_m3, &sv::sip8_m3, &sv::sip11_m3, &sv::sip12_m3,
       &sv::tip13_m3, &sv::tip7_m3, &sv::tip8_m3, &sv::tip9_m3, &sv::tip10_m3, &sv::tip11_m3, &sv::tip12_m3,
       &sv::rip6_m3, &sv::rip7_m3, {&sv::rip8_m3, &sv::rip9_m3, &sv::rip10_m3},
       &sv::fip6_m3, {&sv::fip7_m3, &sv::fip8_m3, &sv::fip9_m3, &sv::fip10_m3},
       &sv::mip6_m3, {&sv::mip7_m3, &sv::mip8_m3, &sv::mip9_m3, &sv::mip10_m3},
       &sv::bip6_m3, {&sv::bip7_m3, &sv::bip8_m3},
       {&sv::fc2_m3, &sv::fc3_m3, &sv::fc4_m3}, {&sv::c1_m3, &sv::c2_m3, &sv::c3_m3, &sv::c4_m3}, {&sv::mc1_m3, &sv::mc2_m3, &sv::mc3_m3, &sv::mc4_m3}, {&sv::bc1_m3, &sv::bc2_m3},
       {&sv::d_fc2_m3, &sv::d_fc3_m3, &sv::d_fc4_m3}, {&sv::d_c1_m3, &sv::d_c2_m3, &sv::d_c3_m3, &sv::d_c4_m3}, {&sv::d_mc1_m3, &sv::d_mc2_m3, &sv::d_mc3_m3, &sv::d_mc4_m3}, {&sv::d_bc1_m3, &sv::d_bc2_m3},
       &sv::imug1},
      {2,
       &sv::b_method, &sv::b_xaxis, &sv::b_yaxis, &sv::b_zaxis, &sv::b_plotm, &sv::b_width, &sv::b_type,
       &sv::b_size, &sv::b_fitm, &sv::b_mafac, &sv::b_intfac, &sv::b_difac, &sv::b_reglin, &sv::b_filtmet,
       &sv::b_window, &sv::b_norma, &sv::b_opera, &sv::b_xaxis_y, &sv::b_yaxis_y,
       &sv::ip14_m3, &sv::ip15_m3, &sv::ip16_m3, &sv::ip17_m3, &sv::ip18_m3, &sv::ip19_m3, &sv::ip20_m3,
       &sv::sip14_m3, &sv::sip18_m3, &sv::sip15_m3, &sv::sip16_m3, &sv::sip19_m3, &sv::sip20_m3,
       &sv::tip14_m3, &sv::tip15_m3, &sv::tip16_m3, &sv::tip17_m3, &sv::tip18_m3, &sv::tip19_m3, &sv::tip20_m3,
       &sv::rip11_m3, &sv::rip12_m3, {&sv::rip13_m3, &sv::rip14_m3, &sv::rip15_m3},
       &sv::fip11_m3, {&sv::fip12_m3, &sv::fip13_m3, &sv::fip14_m3, &sv::fip15_m3},
       &sv::mip11_m3, {&sv::mip12_m3, &sv::mip13_m3, &sv::mip14_m3, &sv::mip15_m3},
       &sv::bip11_m3, {&sv::bip12_m3, &sv::bip13_m3},
       {&sv::fc6_m3, &sv::fc7_m3, &sv::fc8_m3}, {&sv::c5_m3, &sv::c6_m3, &sv::c7_m3, &sv::c8_m3}, {&sv::mc5_m3, &sv::mc6_m3, &sv::mc7_m3, &sv::mc8_m3}, {&sv::bc5_m3, &sv::bc6_m3},
       {&sv::d_fc6_m3, &sv::d_fc7_m3, &sv::d_fc8_m3}, {&sv::d_c5_m3, &sv::d_c6_m3, &sv::d_c7_m3, &sv::d_c8_m3}, {&sv::d_mc5_m3, &sv::d_mc6_m3, &sv::d_mc7_m3, &sv::d_mc8_m3}, {&sv::d_bc5_m3, &sv::d_bc6_m3},
       &sv::imug2},
      {3,
       &sv::c_method, &sv::c_xaxis, &sv::c_yaxis, &sv::c_zaxis, &sv::c_plotm, &sv::c_width, &sv::c_type,
       &sv::c_size, &sv::c_fitm, &sv::c_mafac, &sv::c_intfac, &sv::c_difac, &sv::c_reglin, &sv::c_filtmet,
       &sv::c_window, &sv::c_norma, &sv::c_opera, &sv::c_xaxis_y, &sv::c_yaxis_y,
       &sv::ip21_m3, &sv::ip22_m3, &sv::ip23_m3, &sv::ip24_m3, &sv::ip25_m3, &sv::ip26_m3, &sv::ip27_m3,
       &sv::sip21_m3, &sv::sip25_m3, &sv::sip22_m3, &sv::sip23_m3, &sv::sip26_m3, &sv::sip27_m3,
       &sv::tip21_m3, &sv::tip22_m3, &sv::tip23_m3, &sv::tip24_m3, &sv::tip25_m3, &sv::tip26_m3, &sv::tip27_m3,
       &sv::rip16_m3, &sv::rip17_m3, {&sv::rip18_m3, &sv::rip19_m3, &sv::rip20_m3},
       &sv::fip16_m3, {&sv::fip17_m3, &sv::fip18_m3, &sv::fip19_m3, &sv::fip20_m3},
       &sv::mip16_m3, {&sv::mip17_m3, &sv::mip18_m3, &sv::mip19_m3, &sv::mip20_m3},
       &sv::bip16_m3, {&sv::bip17_m3, &sv::bip18_m3},
       {&sv::fc10_m3, &sv::fc11_m3, &sv::fc12_m3}, {&sv::c9_m3, &sv::c10_m3, &sv::c11_m3, &sv::c12_m3}, {&sv::mc9_m3, &sv::mc10_m3, &sv::mc11_m3, &sv::mc12_m3}, {&sv::bc9_m3, &sv::bc10_m3},
       {&sv::d_fc10_m3, &sv::d_fc11_m3, &sv::d_fc12_m3}, {&sv::d_c9_m3, &sv::d_c10_m3, &sv::d_c11_m3, &sv::d_c12_m3}, {&sv::d_mc9_m3, &sv::d_mc10_m3, &sv::d_mc11_m3, &sv::d_mc12_m3}, {&sv::d_bc9_m3, &sv::d_bc10_m3},
       &sv::imug3},
      {4,
       &sv::d_method, &sv::d_xaxis, &sv::d_yaxis, &sv::d_zaxis, &sv::d_plotm, &sv::d_width, &sv::d_type,
       &sv::d_size, &sv::d_fitm, &sv::d_mafac, &sv::d_intfac, &sv::d_difac, &sv::d_reglin, &sv::d_filtmet,
       &sv::d_window, &sv::d_norma, &sv::d_opera, &sv::d_xaxis_y, &sv::d_yaxis_y,
       &sv::ip28_m3, &sv::ip29_m3, &sv::ip30_m3, &sv::ip31_m3, &sv::ip32_m3, &sv::ip33_m3, &sv::ip34_m3,
       &sv::sip28_m3, &sv::sip32_m3, &sv::sip29_m3, &sv::sip30_m3, &sv::sip33_m3, &sv::sip34_m3,
       &sv::tip28_m3, &sv::tip29_m3, &sv::tip30_m3, &sv::tip31_m3, &sv::tip32_m3, &sv::tip33_m3, &sv::tip34_m3,
       &sv::rip21_m3, &sv::rip22_m3, {&sv::rip23_m3, &sv::rip24_m3, &sv::rip25_m3},
       &sv::fip21_m3, {&sv::fip22_m3, &sv::fip23_m3, &sv::fip24_m3, &sv::fip25_m3},
       &sv::mip21_m3, {&sv::mip22_m3, &sv::mip23_m3, &sv::mip24_m3, &sv::mip25_m3},
       &sv::bip21_m3, {&sv::bip22_m3, &sv::bip23_m3},
       {&sv::fc14_m3, &sv::fc15_m3, &sv::fc16_m3}, {&sv::c13_m3, &sv::c14_m3, &sv::c15_m3, &sv::c16_m3}, {&sv::mc13_m3, &sv::mc14_m3, &sv::mc15_m3, &sv::mc16_m3}, {&sv::bc13_m3, &sv::bc14_m3},
       {&sv::d_fc14_m3, &sv::d_fc15_m3, &sv::d_fc16_m3}, {&sv::d_c13_m3, &sv::d_c14_m3, &sv::d_c15_m3, &sv::d_c16_m3}, {&sv::d_mc13_m3, &sv::d_mc14_m3, &sv::d_mc15_m3, &sv::d_mc16_m3}, {&sv::d_bc13_m3, &sv::d_bc14_m3},
       &sv::imug4}}};
  // clang-format on
  return rows;
}

// Returns a copy of the numbers, not pointers, so a list taken before the row's widget variables
// are set, or kept after they change, holds old values; call it again when they may have changed.
std::array<int, 22> parameter_controls(const GraphRow& g) {
  // Positions count from 0: the factor lists take 0 to 3, w_filtmet starts its group at 4,
  // w_reglin at 9, w_norma at 14 and w_opera at 19, with w_bc[1] last at 21. For graph 2, element
  // 1 is thus the value of tip16_m3 and element 9 that of fip11_m3. The labels l_aver, l_inter and
  // l_step are left out. A control added here needs the array size raised in the header too, while
  // a dropped one would leave a trailing 0 in the list without a compile error.
  return {*g.w_fitm,  *g.w_mafac,  *g.w_intfac, *g.w_difac, *g.w_filtmet, *g.w_window, *g.w_fc[0], *g.w_fc[1],
          *g.w_fc[2], *g.w_reglin, *g.w_c[0],   *g.w_c[1],  *g.w_c[2],    *g.w_c[3],   *g.w_norma, *g.w_mc[0],
          *g.w_mc[1], *g.w_mc[2],  *g.w_mc[3],  *g.w_opera, *g.w_bc[0],   *g.w_bc[1]};
}

}  // namespace daskor
