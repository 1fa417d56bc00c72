// File names that a free-format read or a first-word cut would take for
// another name: a repeat count "2*", a comma, a blank, a leading dash or
// quote, a tab, the list separator "|", a name of 255 bytes and names in
// Greek and CJK script. Tests of the console pickers and typed-name prompts
// put each beside "plain" with its own data and check that the chosen one is
// what is read.
#pragma once

#include <string>
#include <vector>

namespace kolva_test {

// Names ending in ext (".txt", ".scn", ...); the first one is the plain name
// the others could be mistaken for. The long one is 255 bytes with ext.
inline std::vector<std::string> awkward_names(const std::string& ext) {
  std::vector<std::string> v = {"plain",
                                "2*plain",
                                "a,b",
                                "a b",
                                "-dash",
                                "'quote",
                                "tab\there",
                                "pipe|name",
                                "\xce\xb1\xce\xb2\xce\xb3",   // Greek alpha beta gamma
                                "\xe6\xb8\xac\xe5\xae\x9a"};  // CJK
  for (auto& s : v) s += ext;
  v.push_back(std::string(255 - ext.size(), 'L') + ext);
  return v;
}

}  // namespace kolva_test
