/*
 * Joins several scan files into one and turns a single SCN scan into an ASCAN file with two text
 * tables. merge_scan_files goes over the parts twice: the first pass counts waveforms to size one
 * matrix, the second fills it, and only then is an output name asked for and the file written. The
 * kind number selects both the row of kKinds and the reader and writer functions.
 * convert_scn_to_ascan works alone and builds its tables from the counts its reader returns.
 */
#include "instruments/kavros_scan_merge.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/array.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_merge.h"
#include "measurement/zupelbox_scn.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"
#include "services/strings_edit.h"

namespace kavros {

namespace fs = std::filesystem;

namespace {

// One listing path serves all the menus here; in a merge the part names are already copied into
// fname before the trigger listing uses it again.
const std::string kListing = rt::scratch("tmp/tempfile.txt");

// order also sets the sequence in which the parts are numbered and read, by name for SCN and by
// age for ASCAN.
struct MergeKind {
  const char* folder;
  const char* pattern;
  editbox::ListingOrder order;
  const char* extension;
};
constexpr MergeKind kKinds[2] = {{"user/scn/combine", "*.scn", editbox::ListingOrder::ByName, ".scn"},
                                 {"user/ascan", "*.ascan", editbox::ListingOrder::OldestFirst, ".ascan"}};

// Compares the path texts without looking at the disk, so the output need not exist yet:
// "user/ascan/./a.ascan" equals "user/ascan/a.ascan".
bool same_file(const fs::path& a, const fs::path& b) {
  return a.lexically_normal() == b.lexically_normal();
}

// The "?? " line of merged records that the single trigger file of the
// folder contradicts (it must hold one line per record), with the sample
// count that would make one record per line; "" when they agree or the
// trigger file cannot be read.
std::string records_against_lines(int nwfg, int sc, const std::string& dtname) {
  const long lines = zupelbox::trigger_file_lines(dtname);
  // A negative count stands for a trigger file that could not be read. The result is only a
  // message: the caller prints it and goes on merging.
  if (lines < 0 || lines == nwfg) return {};
  zupelbox::AscanHeader merged;  // versions 4 and 5: records of samples only
  merged.n = sc;
  merged.record_bytes = 2L * sc;
  merged.nwf = nwfg;
  std::string s = "?? The " + std::to_string(nwfg) + " records to merge, of " + std::to_string(sc) +
                  " samples, against the " + std::to_string(lines) + " lines of the trigger file " + dtname;
  if (const long n = zupelbox::samples_for_lines(merged, lines); n > 0)
    s += "; the data make " + std::to_string(lines) + " records of " + std::to_string(n) + " samples, one per line";
  return s;
}

}  // namespace

// kind must be 0 or 1, as it indexes kKinds unchecked. Each early return comes before the writer
// is called, so an abandoned merge leaves no output file.
void merge_scan_files(int kind) {
  const MergeKind& k = kKinds[kind];
  rt::outln();
  if (kind == 0) {
    rt::outln("    RECONBINATION OF MULTIPLE SCN");
    rt::outln();
    rt::outln("The multiple SCN must be placed into the directory : \"./user/scn/combine\"");
  } else {
    rt::outln("    RECONSTRUCTION OF MULTIPLE ASCAN");
    rt::outln();
    rt::outln(
        "The multiple ascan must be placed into the directory : \"./user/ascan/\" together with the single dt file "
        "linked to these multiple scan");
  }
  rt::outln();
  editbox::Listing parts;
  if (!editbox::list_folder(k.folder, {k.pattern}, kListing, k.order, parts)) return;
  rt::Array1<std::string> fname;
  int n = 0;
  editbox::readtemp5(parts, fname, n);
  if (n == 0) return;
  // All the parts are checked before the first is opened, so one that has vanished since the
  // listing ends the merge early.
  for (int i = 1; i <= n; ++i)
    if (!editbox::still_there(fname(i))) return;
  std::string dtname;
  // Only ASCAN parts come with a trigger file. If none is found or chosen, dtname stays empty and
  // the comparison of records with lines is skipped.
  if (kind == 1) {
    editbox::Listing triggers;
    if (editbox::list_folder(k.folder, {"*.dt*"}, kListing, editbox::ListingOrder::OldestFirst, triggers))
      editbox::readtemp6(triggers, dtname);
  }
  rt::Array1<int> nwf;
  nwf.allocate(n);
  // sc is shared by all the parts and sizes the matrix with the value it holds after the last one;
  // a part that does not fit is refused in the second pass.
  int sc = 0, nwfg = 0;
  for (int i = 1; i <= n; ++i) {
    if (kind == 0) zupelbox::readbinary_scn1(fname(i), nwf(i), sc);
    else zupelbox::readbinary2_recon1(fname(i), nwf(i), sc);
    rt::outf("(/,'File  ',A,'  #Waveform: ', 1I8)", std::string(rt::trim(fname(i))), nwf(i));
    if (nwf(i) <= 0) {
      rt::outln("?? " + fname(i) + " gives no waveform: no merged file written.");
      return;
    }
    // Parts of 4 and 6 waveforms give 10, the row count of the merged matrix.
    nwfg += nwf(i);
  }
  rt::outf("(/,'Total # Waveform : ', 1I8)", nwfg);
  if (const std::string said = dtname.empty() ? std::string() : records_against_lines(nwfg, sc, dtname);
      !said.empty())
    rt::outln(said);
  rt::Array2<std::int16_t> waveg;
  waveg.allocate(nwfg, sc);
  for (int i = 1; i <= n; ++i) {
    const bool ok = kind == 0 ? zupelbox::readbinary_scn2(fname(i), waveg, i, nwf)
                              : zupelbox::readbinary2_recon2(fname(i), waveg, i, nwf);
    if (!ok) {
      rt::outln("?? " + fname(i) + " does not fit the other parts: no merged file written.");
      return;
    }
  }
  std::string out;
  // Left only with a usable name; end of input gives up the merge, while an empty or refused name
  // asks again.
  for (;;) {
    rt::outln();
    rt::outl("Provide name for the final ascan file ");
    std::string name;
    const editbox::TypedName st = editbox::read_typed_name(name);
    if (st == editbox::TypedName::EndOfInput) return;
    if (st == editbox::TypedName::Empty) continue;
    if (name.find('/') != std::string::npos || name == "." || name == "..") {
      rt::outln("?? A name without \"/\" is needed: the file is written into " + std::string(k.folder) + ".");
      continue;
    }
    out = std::string(k.folder) + "/" + name + k.extension;
    // The writer receives the first part's name along with the output name, and writing onto any
    // part would destroy source data, so all the part names are compared.
    bool taken = false;
    for (int i = 1; i <= n; ++i) taken = taken || same_file(out, std::string(rt::trim(fname(i))));
    if (taken) {
      rt::outln("?? " + out + " is one of the parts being merged: give another name.");
      continue;
    }
    break;
  }
  const bool ok = kind == 0 ? zupelbox::readbinary_scn3(fname(1), out, nwfg, waveg)
                            : zupelbox::readbinary2_recon3(fname(1), out, nwfg, waveg);
  if (!ok) rt::outln("?? " + out + " is not written.");
}

void combine_scn() { merge_scan_files(0); }

std::string scn_trigger_text(int nwf) {
  std::string s = rt::list("Time(sec)      TC1(C)") + "\n";
  for (int m = 1; m <= nwf; ++m) s += rt::fmt("(F9.2,'  ',F9.3)", m / 100.0, 20.0);
  return s;
}

std::string scn_grid_text(int nbx, int nby, float step) {
  std::string s = rt::list("Time(sec) TC1(C) waveform ", "CoordX(ind) CoordY(ind) step") + "\n";
  int m = 0;
  // i runs fastest, so m = (j - 1) * nbx + i: on a 3 by 2 grid, waveform 5 is i = 2, j = 2 at 0.05
  // s. Time and step are floats, which makes free format print them in single precision.
  for (int j = 1; j <= nby; ++j)
    for (int i = 1; i <= nbx; ++i) {
      ++m;
      s += rt::list(static_cast<float>(m) / 100.0f, 20.0f, m, i, j, step) + "\n";
    }
  return s;
}

// A scan plate.scn gives plate_01.ascan, plate.dt01 and plate.d01.
void convert_scn_to_ascan() {
  rt::outf("(/,T5,'Conversion of SCN into ASCAN',/)");
  editbox::Listing listing;
  if (!editbox::list_folder("user/scn", {"*.scn"}, kListing, editbox::ListingOrder::OldestFirst, listing))
    return;
  std::string fname, name;
  int n = 0;
  if (!editbox::readtemp7(listing, fname, name, n)) return;
  std::string stem = fname;
  strings::delall(stem, ".scn");
  stem = std::string(rt::trim(stem));
  int nwf = 0, sc = 0, nbx = 0, nby = 0;
  float step = 0;
  // This call must come first: it supplies nwf, the grid size and the step used by both tables. If
  // it fails, neither table is written.
  if (!zupelbox::readbinary_scn(fname, stem + "_01.ascan", nwf, sc, nbx, nby, step)) return;
  // Results beside the scan in its folder: never through a link leading out.
  const rt::Within scans("user/scn");
  // The two tables are independent: if one cannot be written, that is reported and the other is
  // still tried.
  if (!rt::write_file_atomic(scans, stem + ".dt01", scn_trigger_text(nwf)))
    rt::outln("?? " + stem + ".dt01 cannot be written.");
  if (!rt::write_file_atomic(scans, stem + ".d01", scn_grid_text(nbx, nby, step)))
    rt::outln("?? " + stem + ".d01 cannot be written.");
}

}  // namespace kavros
