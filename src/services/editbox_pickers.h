// editbox: console list pickers. A caller lists a folder (editbox::list_folder,
// which writes the listing file the user may look at and holds its entries);
// a picker prints the held entries as a numbered, coloured table and, for
// most members, asks for the number of one entry. The names offered and
// handed back are the entries' names as the file system gives them: no name
// is ever read back out of the listing file, so "2*x", "a,b", "a b", a
// leading quote or dash and names of 255 bytes or in any script stay whole.
// In the table "|" and control characters of a name show as "?"
// (editbox::shown_name); the name handed back keeps them.
//
// Asking: the prompt ">> Selection :" stays on the line; an answer that is not
// an integer, or not the number of an entry shown, is asked again. The members
// that ask return true when an entry was chosen and false when there was
// nothing to choose from, standard input ended, or the chosen entry is no
// longer in its folder (a "?? " line names it); the result is then unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "services/editbox_listing.h"
#include "services/editbox_names.h"

namespace editbox {

// The listing a picker offers: the folder as the caller gave it and its
// entries in listing order.
struct Listing {
  std::string folder;
  std::vector<ListedEntry> entries;
};

// Writes the listing file of folder (editbox::write_listing) and holds its
// entries in `listing`. False (with a "?? " line naming the listing file)
// when the listing file cannot be written; the entries are held either way.
[[nodiscard]] bool list_folder(const std::string& folder, const std::vector<std::string>& patterns,
                               const std::string& listing_file, ListingOrder order, Listing& listing);

// The one reader of a listed choice: asks ">> Selection :" until a number 1 to
// n is given. The 1-based choice, or 0 when standard input ended.
[[nodiscard]] int ask_choice(int n);

// The one reader of a typed file or folder name: the whole answer line with
// its leading and trailing blanks and tabs removed. An answer wholly inside
// quotes ('a b.txt' or "a b.txt") is the text between them, a doubled quote
// standing for one, as a free-format read takes it. Nothing else of the line
// is interpreted: "2*x.txt", "a,b.txt" and "a b.txt" are names as typed.
enum class TypedName { Given, Empty, EndOfInput };
[[nodiscard]] TypedName read_typed_name(std::string& name);
// The same rule over one answer line (without its line end): Given or Empty.
[[nodiscard]] TypedName typed_name_of(std::string_view line, std::string& name);

// True when folder/name still names an entry (a file, a folder or a link);
// otherwise prints "?? <path> is no longer there: nothing is read from it."
[[nodiscard]] bool still_there(const std::string& path);

// Folder heading, names in blue: sub = the chosen name.
[[nodiscard]] bool readtemp(const Listing& listing, std::string& sub);
// Folder heading, names in cyan.
[[nodiscard]] bool readtemp4(const Listing& listing, std::string& sub);
// As readtemp4, for listings written without a pattern (whose file begins
// with the size summary line, never an entry): every entry is offered.
[[nodiscard]] bool readtemp3(const Listing& listing, std::string& sub);
// Scan heading, cyan: fname = the folder trimmed, "/", the chosen name;
// file_name = the chosen name; nlines = the number of entries. None: the
// message " No scan file present in "./user/scn/"" and fname, file_name
// unchanged.
[[nodiscard]] bool readtemp7(const Listing& listing, std::string& fname, std::string& file_name, int& nlines);
// Scan heading, cyan, no question: fname is (re)allocated to nlines (the
// number of entries) with element i = the folder trimmed, "/", name i. None:
// the message " No scan file present in "./user/ascan/"" and fname left as
// it was.
void readtemp5(const Listing& listing, rt::Array1<std::string>& fname, int& nlines);
// Folder heading, blue, no question: shows the table only.
void readtemp2(const Listing& listing);
// A listing that must hold exactly one trigger file: dtname = the folder
// trimmed, "/", its name; prints the trigger heading, the entry and
// "File  <dtname>  #lines: <count>" (the file's lines less its header line).
// No entry, or more than one: a message and dtname unchanged.
void readtemp6(const Listing& listing, std::string& dtname);

// Picks the files of one measurement below "Zupel/ascan": the folder
// (fname(18); fname(19) = "Zupel/ascan/" and the folder), the A-scan
// (fname(1)) and its trigger file (fname(2)), and after the question
// ">> Load dilation file (N:0, Y:1) " (answer s, 0 or 1) the dilation file
// (fname(6), its path in fname(7)); fname(3) and fname(4) = the paths of the
// A-scan and trigger file ("./" folder "/" name). The listings go to
// "temp.txt". False when a pick found nothing or standard input ended (the
// slots written so far keep their new values).
[[nodiscard]] bool loadfile(NameList& fname, int& s);

}  // namespace editbox
