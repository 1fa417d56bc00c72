// Composition files: parse_curie (./Composition/Substitutional_Curie.txt, a
// title record and eight weight per cent) and parse_compo (compo.dat, eight
// lines of text, then twenty "(6X,F8.5)" records). Either the text is read
// whole, every value a finite number, or it is refused with a status and a
// message naming the file and the field (compo.dat: the line), the caller's
// values kept. The Curie values written as list records read back equal; the
// composition file written as compo_template lays it out (values "(F8.5)")
// reads back to the same digits, and the template itself to twenty zeros.
//
// Input: one byte, its low bit picks the reader, then the text.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/format.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "materials/matprop_composition.h"

namespace {

constexpr double kSentinel = 12345.678;

void curie(const std::string& text) {
  matprop::Comp8 w;
  for (int i = 1; i <= 8; ++i) w(i) = kSentinel;
  std::string msg;
  if (matprop::parse_curie(text, w, msg) != 0) {
    if (!msg.starts_with("?? " + std::string(matprop::kCurieFile) + ": "))
      kolva_fuzz::property_failed("a refusal without the file's name", msg);
    for (int i = 1; i <= 8; ++i)
      if (w(i) != kSentinel)
        kolva_fuzz::property_failed("a refusal changed a value", kolva_fuzz::shown(text));
    return;
  }
  std::string back = "Substitutional_elements_in_weight_per_cent: V Cr Mn Co Ni Mo Si Fe\n";
  for (int i = 1; i <= 8; ++i) {
    if (!std::isfinite(w(i)))
      kolva_fuzz::property_failed("a value that is not finite", kolva_fuzz::shown(text));
    back += rt::list(w(i));
  }
  back += "\n";
  matprop::Comp8 again;
  if (matprop::parse_curie(back, again, msg) != 0)
    kolva_fuzz::property_failed("the values written do not read back", msg + "\n" + kolva_fuzz::shown(back));
  for (int i = 1; i <= 8; ++i)
    if (!kolva_fuzz::same(w(i), again(i)))
      kolva_fuzz::property_failed("a value read back differs", kolva_fuzz::shown(back));
}

// compo.dat as compo_template lays it out, with the values w.
std::string compo_text(const std::array<double, 20>& w) {
  std::string t = matprop::compo_template();
  std::string out = t.substr(0, t.find("WC "));
  for (std::size_t i = 0; i < 20; ++i) {
    std::string v = rt::fmt("(F8.5)", w[i]);
    if (v.ends_with('\n')) v.pop_back();
    out += "W" + rt::pad(matprop::kCompoElements[i], 2) + " = " + v + "\n";
  }
  return out;
}

void compo(const std::string& text) {
  std::array<double, 20> w;
  w.fill(kSentinel);
  std::string msg;
  const int st = matprop::parse_compo(text, w, msg);
  if (st != 0) {
    if (!msg.starts_with("?? " + std::string(matprop::kCompoFile) + ": line "))
      kolva_fuzz::property_failed("a refusal without the file's name and line", msg);
    for (double v : w)
      if (v != kSentinel) kolva_fuzz::property_failed("a refusal changed a value", kolva_fuzz::shown(text));
    return;
  }
  for (double v : w)
    if (!std::isfinite(v)) kolva_fuzz::property_failed("a value that is not finite", kolva_fuzz::shown(text));
  const std::string once = compo_text(w);
  if (once.find('*') != std::string::npos) return;  // a value too wide for its field
  std::array<double, 20> back{};
  if (matprop::parse_compo(once, back, msg) != 0)
    kolva_fuzz::property_failed("a written composition does not read back",
                                msg + "\n" + kolva_fuzz::shown(once));
  if (compo_text(back) != once)
    kolva_fuzz::property_failed("a written composition reads back to other digits", kolva_fuzz::shown(once));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool template_reads = [] {
    std::array<double, 20> w;
    w.fill(kSentinel);
    std::string msg;
    if (matprop::parse_compo(matprop::compo_template(), w, msg) != 0)
      kolva_fuzz::property_failed("the template does not read", msg);
    for (double v : w)
      if (v != 0.0)
        kolva_fuzz::property_failed("the template holds a value that is not 0", matprop::compo_template());
    return true;
  }();
  (void)template_reads;
  kolva_fuzz::Input in(data, size);
  const std::uint8_t b = in.byte();
  const std::string text(in.rest_view());
  if (b & 1) curie(text);
  else compo(text);
  return 0;
}
