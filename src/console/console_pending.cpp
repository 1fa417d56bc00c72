// Stand-ins of the console procedures not built yet (see console_pending.h).
#include "console/console_pending.h"

#include <string_view>

#include "core/console.h"

namespace {

void not_available(std::string_view label) {
  rt::outln(" >> " + std::string(label) + " is not available yet.");
}

}  // namespace

namespace calcbox {

void calcul25c() { not_available("ALPHA TO BETA TRANSFORMATION IN CP TITANIUM"); }
void velti553() { not_available("ALPHA TO BETA TRANSFORMATION IN TI5553"); }
void modify_odf() { not_available("MODIFY HCP ODF"); }
void halvorn_normalized() { not_available("test"); }

void calcul25(const std::string&, const std::string&) { not_available("ABAQUS :  INP CONSTRUCTION"); }

void dyn_rex_file() { not_available("MERGE STRESS STRAIN CURVE TO ZUPEL SCAN"); }
void reconstruct_ascan() { not_available("MERGE ASCAN FILES"); }

}  // namespace calcbox

namespace kavros {

void convert_scn_to_ascan() { not_available("CONVERT SCN TO ASCAN"); }
void combine_scn() { not_available("MERGE SCN FILE"); }
void bravimetron_process() { not_available("BRAVIMETRON"); }
void libs_log(int) { not_available("LIBS datalogging"); }
void cscan_construction() { not_available("C-scan"); }
void averaging_cscan() { not_available("C-scan Averaging Section"); }
void convert_bdf_ascii() { not_available("CONVERT BDF TO ASCII"); }

}  // namespace kavros

namespace module_select {

void ostrel_fraction() { not_available("Fraction Measurement"); }

}  // namespace module_select
