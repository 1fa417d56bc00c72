// editbox: console list pickers. A caller writes a listing file of a folder
// (editbox::write_listing); a picker reads it, prints it as a numbered,
// coloured table and, for most members, asks for the number of one entry.
//
// Listing files: "temp.txt" in the current (installation) directory and
// "./bin/tmp/tempfile.txt"; a missing one reads as empty. Each entry is read
// as two free-format items, the 18-character date and the name (255
// characters): lines without an item are passed over, and a "/" ends the
// name, so a folder's trailing "/" is not part of it. Only the entries
// actually read are offered.
//
// Asking: the prompt ">> Selection :" stays on the line; an answer that is not
// an integer, or not the number of an entry shown, is asked again. The members
// that ask return true when an entry was chosen and false when there was
// nothing to choose from or standard input ended (the result is then
// unchanged).
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "services/editbox_names.h"

namespace editbox {

// Listing "temp.txt", folder heading, names in blue: sub = the chosen name.
[[nodiscard]] bool readtemp(std::string& sub);
// Listing "./bin/tmp/tempfile.txt", folder heading, names in cyan.
[[nodiscard]] bool readtemp4(std::string& sub);
// As readtemp4, for listings that may begin with the size summary (a line
// holding only a tab): the summary and other blank lines are passed over and
// every entry of the listing is offered, with or without that line.
[[nodiscard]] bool readtemp3(std::string& sub);
// Listing "./bin/tmp/tempfile.txt", scan heading, cyan: fname = gname trimmed,
// "/", the chosen name (255 characters); file_name = the chosen name; nlines =
// the number of entries. None: the message " No scan file present in
// "./user/scn/"" and fname, file_name unchanged.
[[nodiscard]] bool readtemp7(std::string_view gname, std::string& fname, std::string& file_name, int& nlines);
// Listing "./bin/tmp/tempfile.txt", scan heading, cyan, no question: fname is
// (re)allocated to nlines (the number of entries) with element i = gname
// trimmed, "/", name i. None: the message " No scan file present in
// "./user/ascan/"" and fname left as it was.
void readtemp5(std::string_view gname, rt::Array1<std::string>& fname, int& nlines);
// Listing "temp.txt", folder heading, blue, no question: shows the table only.
void readtemp2();
// Listing "./bin/tmp/tempfile.txt" that must hold exactly one trigger file:
// dtname = gname trimmed, "/", its name; prints the trigger heading, the entry
// and "File  <dtname>  #lines: <count>" (the file's lines less its header
// line). No line, or more than one: a message and dtname unchanged.
void readtemp6(std::string_view gname, std::string& dtname);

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
