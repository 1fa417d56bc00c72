// brenok: folder and file listings of File > Open and the pairing of an
// A-scan file with its trigger and simulator files.
//
// A listing is the file <kolva_direc>/bin/temp.txt written in process (no
// shell): one line per entry, its modification time "dd-Mon-yy_hh:mm:ss", a
// tab and its name. The names themselves are taken as the file system gives
// them (every byte, a folder without its trailing "/"), never read back from
// those lines. Each listing gives a list text for the kit, "Blank" first,
// then one item "time---->name" per entry ("|" and control characters of a
// name shown as "?"), all blanks removed and cut at 10,000 characters, and a
// name array whose element k + 1 is the name of entry k (element 1, "Blank",
// holds no name).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"

namespace brenok {

// What to list: the sub-folders or the A-scan files of a folder.
enum class ListingKind { Folders, AscanFiles };

// Writes the listing of folder and makes its list text and names. flag2 is
// counted up first; after it, 1 fills lis1 and 2 fills lis2 (released and
// allocated 1 .. n + 1); other values fill neither. i_nofile = 1 when no
// entry was found, n the number of entries.
void feed_filname(const std::filesystem::path& folder, ListingKind kind, std::string& cl1,
                  rt::Array1<std::string>& lis1, rt::Array1<std::string>& lis2, int& flag2,
                  std::string_view kolva_direc, int& i_nofile, int& n);

// True when an entry of that kind in folder has a blank in its name.
bool names_with_blanks(const std::filesystem::path& folder, ListingKind kind);

// Lists the folders of bre_direc into cl1_s, lis2 (with flag2 = 1 on entry),
// n_file and i_nofile, after the blank check (a yes/no box naming the
// problem; nothing is renamed). A remembered folder item beyond the listing
// becomes 1.
void get_directory_name(int idd);

// Second pass of File > Open: selects, without a dialog, the current A-scan
// file and its reference in fname(19) from the remembered items (the
// mm_mult_proc-th selection when mult_file_engaged = 1) and pairs them. Sets
// ascanfile, ascanfiler, dtfile, dtfiler, dilfile, id_lisfi(2), id_lisfi(5),
// asc, ascr, or i_nofile = 1 (no A-scan file, or an item no longer in the
// folder, or a name too short to pair: a "?? " message in the log) or
// i_blank_file = 1 (the "Blank" item).
void contentfile2();

// The pairing rule: an A-scan name base + one character + two characters dd
// (given without ".ascan", with its length) pairs with the trigger file
// base.dt<dd> and the simulator file base.d<dd>; sets dtfile, dilfile from
// name and dtfiler from namer. A length below 3 has no pairing: false, and
// nothing is set.
[[nodiscard]] bool create_dt_name(std::string_view name, std::string_view namer, int len1, int len2);

// out_date = the current time "yyyy-m-d-hhmnss" written
// "(1I4,'-',1I2,'-',1I2,'-',1I2,'h',1I2,'mn',1I2,'s')" without blanks.
void time_and_date5(int idd);

// The list text of item texts: "Blank", then the items, joined by "|", every
// blank removed, at most 10,000 characters.
std::string list_text(const std::vector<std::string>& items);

}  // namespace brenok
