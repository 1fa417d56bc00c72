// Text helpers for fixed-length texts held as std::string without trailing
// blanks: trimming, left adjustment, cutting and padding to a declared length,
// comparison as if the shorter text were padded with blanks.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Removes trailing blanks (only blanks, as a fixed-length text is padded with them).
std::string_view trim(std::string_view s);
// Removes leading and trailing blanks.
std::string_view strip(std::string_view s);
// Left-adjusts: leading blanks move to the end; held without trailing blanks
// that is the text without its leading blanks.
std::string adjustl(std::string_view s);
// Value of assigning s to a text of declared length n: cut to n characters,
// held without trailing blanks.
std::string cut(std::string_view s, std::size_t n);
// Exactly n characters: cut, or padded with blanks on the right.
std::string pad(std::string_view s, std::size_t n);
// Length without trailing blanks.
std::size_t len_trim(std::string_view s);
// True when a and b are equal once the shorter is padded with blanks.
bool same(std::string_view a, std::string_view b);
// 1-based position of the first occurrence of sub in s, 0 when absent.
std::size_t index(std::string_view s, std::string_view sub);
// Case-insensitive comparison of the first n characters (LAPACK lsamen):
// false when either text is shorter than n.
bool lsamen(int n, std::string_view a, std::string_view b);
// Replaces every occurrence of ch by rep.
std::string replace_all(std::string_view s, char ch, char rep);

}  // namespace rt
