#include "core/text.h"

#include <algorithm>
#include <cstddef>

extern "C" {
// LAPACK: LOGICAL FUNCTION LSAMEN(N, CA, CB) with the hidden lengths of CA and CB.
int lsamen_(const int* n, const char* ca, const char* cb, std::size_t lca, std::size_t lcb);
}

namespace rt {

std::string_view trim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

std::string_view strip(std::string_view s) {
  s = trim(s);
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

std::string adjustl(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(trim(s.substr(i)));
}

std::string cut(std::string_view s, std::size_t n) {
  return std::string(trim(s.substr(0, std::min(n, s.size()))));
}

std::string pad(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, std::min(n, s.size())));
  r.resize(n, ' ');
  return r;
}

std::size_t len_trim(std::string_view s) { return trim(s).size(); }

bool same(std::string_view a, std::string_view b) { return trim(a) == trim(b); }

std::size_t index(std::string_view s, std::string_view sub) {
  auto p = s.find(sub);
  return p == std::string_view::npos ? 0 : p + 1;
}

bool lsamen(int n, std::string_view a, std::string_view b) {
  return lsamen_(&n, a.data(), b.data(), a.size(), b.size()) != 0;
}

std::string replace_all(std::string_view s, char ch, char rep) {
  std::string r(s);
  std::replace(r.begin(), r.end(), ch, rep);
  return r;
}

}  // namespace rt
