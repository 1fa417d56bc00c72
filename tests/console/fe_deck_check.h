// A structural check of an Abaqus input deck as the deck builder writes it:
// the keyword order of the template parts and the pieces, node and element
// counts, grain element sets that name existing elements and share none,
// sections that name existing sets, materials and the orientation Ori-1, and
// materials with a density and 9 (the nine-constant layout) or 21 constants.
// No solver is involved: whether Abaqus accepts the grain sections on top of
// the common section is not checked here.
#pragma once

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/test_tree.h"

namespace fe_check {

// Findings gathered by check_deck. The counts are of what the text holds, damaged lines included,
// and problems stays empty when each check holds. materials leaves out Material-1, and a material
// whose constants can't be read is counted there but under neither layout, so nine + twenty_one
// can be less than materials.
struct DeckReport {
  long nodes = 0, elements = 0;
  long grain_sets = 0, grain_elements = 0, sections = 0, materials = 0;
  long nine = 0, twenty_one = 0;  // materials by layout
  std::vector<std::string> problems;
};

// Goes through unsigned char because std::tolower is undefined for negative char values, which
// bytes above 127 can be.
inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Finds key without regard to the line's case but returns the value in its own case. key must be
// lower case. Without the key the result is empty. From "*Solid Section, elset=meshgrain_3 ,
// orientation=Ori-1", key elset gives meshgrain_3: cut at the comma, then stripped of the blank
// before it.
inline std::string value_of(const std::string& line, const std::string& key) {
  const std::string l = lower(line);
  const std::size_t p = l.find(key + "=");
  if (p == std::string::npos) return {};
  std::string v = line.substr(p + key.size() + 1);
  const std::size_t e = v.find(',');
  if (e != std::string::npos) v = v.substr(0, e);
  while (!v.empty() && v.back() == ' ') v.pop_back();
  // Quotes are dropped so that a name matches whether or not it is quoted where it is defined or
  // used.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

// Runs two passes over the lines, one for keyword order and one for content, then resolves
// references between blocks. A problem is recorded and checking goes on, so one call reports
// several. A negative expected count skips that comparison.
inline DeckReport check_deck(const std::string& text, long expect_nodes, long expect_elements) {
  DeckReport r;
  const std::vector<std::string> lines = kolva_test::split_lines(text);
  auto problem = [&](std::size_t i, const std::string& what) {
    r.problems.push_back("line " + std::to_string(i + 1) + ": " + what);
  };
  // Keyword order: each must come after the one before it.
  const std::vector<std::string> order = {"*heading",
                                          "*part,",
                                          "*node",
                                          "*element,",
                                          "*elset, elset=meshgrain_",
                                          "*orientation, name=ori-1",
                                          "*solid section, elset=meshgrain_",
                                          "*end part",
                                          "*assembly",
                                          "*instance, name=part-1-1",
                                          "*end assembly",
                                          "*amplitude",
                                          "*material, name=material-1",
                                          "*material, name=\"isotropic\"",
                                          "*step",
                                          "*end step"};
  std::size_t at = 0;
  for (const std::string& k : order) {
    std::size_t i = at;
    while (i < lines.size() && lower(lines[i]).rfind(k, 0) != 0) ++i;
    if (i == lines.size()) {
      r.problems.push_back("keyword " + k + " missing or out of order");
      // at stays on the last keyword found, so one missing keyword does not make the later ones
      // fail too.
      continue;
    }
    at = i;
  }
  std::set<long> element_ids;
  // allelements is entered beforehand because only meshgrain_ sets are collected below, and a
  // section may name it. Set names are held in lower case; material names keep their case and must
  // match exactly.
  std::set<std::string> sets = {"allelements"}, materials;
  // Maps an element to the first grain set that named it.
  std::map<long, std::string> owner;
  // Sections come before the materials in the deck, so their references are kept and resolved
  // after the pass.
  std::vector<std::pair<std::size_t, std::string>> section_refs;
  bool orientation = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string l = lower(lines[i]);
    // Gives the index just past a data block, which ends at an empty line or one starting with an
    // asterisk, comments included. With the keyword at 10 and data on 11 to 14 it returns 15, and
    // 15 - 10 - 1 = 4 lines.
    auto data_lines = [&](std::size_t from) {
      std::size_t j = from;
      while (j < lines.size() && !lines[j].empty() && lines[j][0] != '*') ++j;
      return j;
    };
    // An exact match, so that longer keywords starting with *node are not counted as node blocks.
    if (l == "*node") {
      const std::size_t e = data_lines(i + 1);
      r.nodes += static_cast<long>(e - i - 1);
    } else if (l.rfind("*element,", 0) == 0) {
      const std::size_t e = data_lines(i + 1);
      for (std::size_t j = i + 1; j < e; ++j) {
        const auto v = kolva_test::numbers(lines[j]);
        // An element line is its number followed by four node numbers.
        if (v.size() != 5) problem(j, "an element without 4 nodes");
        else element_ids.insert(static_cast<long>(v[0]));
      }
      r.elements += static_cast<long>(e - i - 1);
    } else if (l.rfind("*elset, elset=meshgrain_", 0) == 0) {
      const std::string name = lower(value_of(lines[i], "elset"));
      if (!sets.insert(name).second) problem(i, "set " + name + " defined twice");
      ++r.grain_sets;
      const std::size_t e = data_lines(i + 1);
      for (std::size_t j = i + 1; j < e; ++j) {
        const auto v = kolva_test::numbers(lines[j]);
        // The finite test must precede the cast to long, which is undefined for NaN or infinity.
        if (v.size() != 1 || !std::isfinite(v[0])) {
          problem(j, "a set line that is not one element");
          continue;
        }
        const long id = static_cast<long>(v[0]);
        ++r.grain_elements;
        if (!owner.emplace(id, name).second)
          problem(j, "element " + std::to_string(id) + " in two grain sets");
      }
    } else if (l.rfind("*orientation, name=ori-1", 0) == 0) {
      orientation = true;
    } else if (l.rfind("*solid section", 0) == 0) {
      ++r.sections;
      if (!orientation || value_of(lines[i], "orientation") != "Ori-1")
        problem(i, "a section without Ori-1 before it");
      section_refs.emplace_back(i, lines[i]);
    } else if (l.rfind("*material,", 0) == 0) {
      const std::string name = value_of(lines[i], "name");
      if (!materials.insert(name).second) problem(i, "material " + name + " defined twice");
      // Material-1 is registered so that sections can name it, but its constants are not examined.
      if (name == "Material-1") continue;
      ++r.materials;
      if (i + 5 >= lines.size() || lower(lines[i + 1]) != "*density" ||
          kolva_test::numbers(lines[i + 2]).size() != 1 ||
          lower(lines[i + 3]) != "*elastic, type=anisotropic") {
        problem(i, "material " + name + " without *Density and *Elastic");
        continue;
      }
      std::vector<double> c;
      for (int k = 4; k <= 6; ++k)
        for (double v : kolva_test::numbers(lines[i + static_cast<std::size_t>(k)])) c.push_back(v);
      // Exactly 21 values are required before the layout test below indexes c from 0 to 20.
      bool finite = c.size() == 21;
      for (double v : c) finite = finite && std::isfinite(v);
      if (!finite) {
        problem(i, "material " + name + " without 21 numbers");
        continue;
      }
      // The nine-constant layout: zeros everywhere but the orthotropic terms.
      static const int kNine[] = {0, 1, 2, 3, 4, 5, 9, 14, 20};
      // The layout is judged by values alone: one nonzero constant outside the listed positions,
      // say at index 6, makes it a 21-constant material.
      bool nine = true;
      for (int k = 0; k < 21; ++k)
        if (std::find(std::begin(kNine), std::end(kNine), k) == std::end(kNine) &&
            c[static_cast<std::size_t>(k)] != 0)
          nine = false;
      ++(nine ? r.nine : r.twenty_one);
    }
  }
  // Done after the pass, so a set may precede the elements it names.
  for (const auto& [id, name] : owner)
    if (!element_ids.count(id))
      r.problems.push_back("set " + name + " names element " + std::to_string(id) + ", which does not exist");
  for (const auto& [i, line] : section_refs) {
    if (!sets.count(lower(value_of(line, "elset")))) problem(i, "a section of an unknown set");
    if (!materials.count(value_of(line, "material"))) problem(i, "a section of an unknown material");
  }
  if (expect_nodes >= 0 && r.nodes != expect_nodes)
    r.problems.push_back(std::to_string(r.nodes) + " nodes, expected " + std::to_string(expect_nodes));
  if (expect_elements >= 0 && r.elements != expect_elements)
    r.problems.push_back(std::to_string(r.elements) + " elements, expected " +
                         std::to_string(expect_elements));
  return r;
}

}  // namespace fe_check
