// calcbox: the TEXTURE menu of kolva_console (main-menu item 2). One grain
// orientation turned between Bunge and Roe angles, Miller and Miller-Bravais
// indices, Rodrigues vectors, quaternions and orientation matrices; a
// crystal's stiffness rotated into the sample frame with its moduli and
// velocities; the misorientation of two cubic grains and grain 2 from a
// misorientation; the pole figure and turned unit cell of an orientation, the
// pole figure of one family and the phi2 sections of an orientation file.
//
// Angles are typed and printed in degrees, held in radians. Result files go
// to ./user/Vel_sing/tmp/ (pole figures) and ./user/cube_rep/ (unit-cell
// drawings and their scripts); both folders come with the installation. A
// figure that cannot be shown (no display, gnuplot failing) is reported by
// the gnuplot runner and the menu goes on. Numeric questions inside an item
// follow calcbox_texture_prompts.h (asked again when unreadable; the end of
// input stops the program).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/calcbox_menu.h"

namespace calcbox {

// The TEXTURE menu: items 1 to 12, left by 0, a negative answer or the end of
// input. mat (material 1 to 10) and t (K) are read and changed by item 6
// alone and keep what it stored when the menu returns; geo is not used.
void calcul14b(int& mat, double& t, int geo);

// The orientation matrix file's text (item 5): nine free-format finite
// numbers, the matrix column by column, into v; false (v as it was) when it
// does not hold them.
bool matrix_file_text(std::string_view text, std::array<double, 9>& v);

// The whole write of the TEXTURE menu and its table (for the tests).
std::string texture_menu_text();
std::vector<MenuItem> texture_menu_items(int& mat, double& t);

// The items of the TEXTURE menu (each returns to the menu).
void texture_cubic_conversion();                   // 1: Euler angles to everything, pole figure, cell
void texture_miller_to_euler();                    // 2
void texture_rodrigues_to_euler();                 // 3
void texture_quaternion_to_euler();                // 4
void texture_matrix_to_euler();                    // 5: ./user/Vel_sing/omatrix.txt
void texture_stiffness_rotation(int& mat, double& t);  // 6
void texture_hcp_conversion();                     // 7
void texture_bravais_to_euler();                   // 8
void texture_misorientation();                     // 9
void texture_grain2_from_misorientation();         // 10

// Item 11, the pole-figure menu: 1 the pole figure of an orientation typed as
// Euler angles or Miller indices, 2 the same from Miller indices; one family
// {hkl} is drawn from ./user/Vel_sing/tmp/PF_<h><k><l>.txt in a persistent
// window. Any other answer (0, 3 and the end of input included) returns.
void calcul13c();
// The same menu; returns the answer it acted on (-1 at the end of input).
int pole_figure_menu();

// Item 12, the ODF sections: an Euler-angle file of ./user/Vel_sing (asked
// again until it exists; choosing none returns) cut into the 18 phi2
// sections of ./user/Vel_sing/tmp/ and mapped in one window and one jpeg
// image in ./user/Vel_sing/. A missing or unreadable file stops the program
// naming it (texture::readeuler).
void calcul13e();

}  // namespace calcbox
