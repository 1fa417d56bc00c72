// brenok: the schematics that explain the entries of the calculation
// dialogs, each a png of the installation drawn into its dialog's draw area
// (over the picture already there). Each takes the identifier of the calling
// button (not used); a missing file or a draw area not made yet draws
// nothing and reports nothing.
#pragma once

namespace brenok {

void displayschematics1(int idd);   // ./lib/FractTransDilato.png into i_image_dilato
void displayschematics2(int idd);   // ./lib/FractTransVelocity.png into i_image_velocity
void displayschematics3a(int idd);  // ./lib/FractTransRex1.png into i_image_rec
void displayschematics3b(int idd);  // ./lib/FractTransRex2.png into i_image_rec
void displayschematics3c(int idd);  // ./lib/FractTransRex3.png into i_image_rec
void displayschematics4(int idd);   // ./lib/GrainSize_coblat.png into i_image_cal1

}  // namespace brenok
