// editbox: listing files for the console list pickers. A listing holds one
// line per folder entry: its modification time as "dd-Mon-yy_hh:mm:ss" (18
// characters, English month abbreviation), a tab, and the entry name up to its
// first blank or tab. It is the file a long listing of the folder filtered to
// those two fields gives, made here without a shell so that no folder or
// file name ever goes into a command.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace editbox {

enum class ListingOrder {
  ByName,       // byte order of the names
  OldestFirst,  // modification time, oldest first (ties: names in reverse order)
};

// Writes the listing of the entries of folder into the file listing (a path
// of its own, not relative to folder; replaced).
// - No pattern: every entry whose name does not start with "."; the listing
//   starts with a line holding only a tab (where a long listing has its size
//   summary line).
// - Patterns ("*.ascan", "*.dt*", ...; shell wildcards * ? [..]): the entries
//   matching any of them, each once; a name starting with "." only matches a
//   pattern starting with ".". A pattern ending in "/" ("*/") matches folders
//   only, and they are listed with a trailing "/".
// A folder that does not exist gives an empty listing. False when the listing
// cannot be written.
// The listing's lines cut names at their first blank; a caller that needs
// the names themselves passes `entries`, which receives every entry listed,
// in listing order, with its name exactly as the file system gives it (no
// trailing "/") and its date stamp.
struct ListedEntry {
  std::string name;
  std::string date;
};
[[nodiscard]] bool write_listing(const std::filesystem::path& folder,
                                 const std::vector<std::string>& patterns,
                                 const std::filesystem::path& listing,
                                 ListingOrder order = ListingOrder::ByName,
                                 std::vector<ListedEntry>* entries = nullptr);

// The 18-character date stamp of a listing for a time (local time, English
// month abbreviation): "05-Mar-24_13:04:05".
std::string listing_date(std::time_t t);

// A name as a list shows it: "|" (the item separator of a window list) and
// control characters (a tab, a line feed) as "?". Only for showing: the name
// handed back and opened is the entry's own.
std::string shown_name(std::string name);

}  // namespace editbox
