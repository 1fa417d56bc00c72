/*
 * Keeps the captions of the fit results panel in step with the model chosen in a graph's list. A
 * list callback stores the graph's choices, looks the model up in a fixed table and writes its two
 * captions to the shared state and then to the panel. The four graphs share that one panel, so it
 * shows the graph whose list was used last.
 */
#include "multifile/graphs/daskor_fit_panel.h"

#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_graph_rows.h"

namespace daskor {

namespace sv = state_variables;

const std::array<FitModelRow, 17>& fit_model_rows() {
  // The position is the model number less one, so the order must not change. Captions are held by
  // address and read at each display.
  static const std::array<FitModelRow, 17> rows = {{
      {"Constant (1)", &sv::c_fit_met1, &sv::c_fit_metn, nullptr},
      {"Line (2)", &sv::c_fit_met2, &sv::c_fit_metn, nullptr},
      {"Parabola (3)", &sv::c_fit_met3, &sv::c_fit_metn, nullptr},
      {"Line0 (1)", &sv::c_fit_met4, &sv::c_fit_metn, nullptr},
      {"Normal_N (2)", &sv::c_fit_met5, &sv::c_fit_met5p, nullptr},
      {"Normal_S (3)", &sv::c_fit_met17, &sv::c_fit_met17p, nullptr},
      {"LogNor_N (2)", &sv::c_fit_met6, &sv::c_fit_met6p, nullptr},
      {"LogNor_S (3)", &sv::c_fit_met16, &sv::c_fit_met16p, nullptr},
      {"Sigmoide01 (2)", &sv::c_fit_met7, &sv::c_fit_metn, nullptr},
      {"Sigmoide10 (2)", &sv::c_fit_met8, &sv::c_fit_met8p, nullptr},
      {"ExpDecay1 (3)", nullptr, &sv::c_fit_metn, "Fit: y(x) = a*exp(-x/b)+c"},
      {"ExpDecay2 (4)", &sv::c_fit_met10, &sv::c_fit_metn, nullptr},
      {"ExpGrow1 (3)", &sv::c_fit_met11, &sv::c_fit_metn, nullptr},
      {"ExpGrow2 (4)", &sv::c_fit_met12, &sv::c_fit_metn, nullptr},
      {"Allometric1 (2)", &sv::c_fit_met13, &sv::c_fit_metn, nullptr},
      {"Voce (3)", &sv::c_fit_met14, &sv::c_fit_metn, nullptr},
      {"J M A K (2)", &sv::c_fit_met15, &sv::c_fit_metn, nullptr},
  }};
  return rows;
}

void attribut_fit(int reglin) {
  if (reglin < 1 || reglin > 17) return;
  const FitModelRow& m = fit_model_rows()[static_cast<size_t>(reglin - 1)];
  // An entry without upper must have own_upper, since a null there cannot become a string; lower
  // is read unchecked and must never be null.
  sv::c_fit1 = rt::cut(rt::trim(m.upper ? *m.upper : std::string(m.own_upper)), 100);
  sv::c_fit1p = rt::cut(rt::trim(*m.lower), 100);
}

namespace {

void fitdisplay(int graph) {
  const GraphRow& g = graph_rows()[static_cast<size_t>(graph - 1)];
  *g.method = kit::gwglis(*g.w_method);
  *g.reglin = kit::gwglis(*g.w_reglin);
  // Needs the model just read from the list, and must come before the two captions are sent to the
  // panel.
  attribut_fit(*g.reglin);
  kit::swgtxt(sv::i_fit1, rt::trim(sv::c_fit1));
  kit::swgtxt(sv::i_fit1p, rt::trim(sv::c_fit1p));
}

}  // namespace

void fitdisplaya(int) { fitdisplay(1); }
void fitdisplayb(int) { fitdisplay(2); }
void fitdisplayc(int) { fitdisplay(3); }
void fitdisplayd(int) { fitdisplay(4); }

}  // namespace daskor
