// daskor: the fit models of the multi-file window as its panel shows them:
// the seventeen entries of each graph row's fit-model list, the two caption
// lines of the fit results panel for each model, and the callbacks of the
// four fit-model lists.
#pragma once

#include <array>
#include <string>

namespace daskor {

// One model: its list entry and its two caption lines (the texts the window
// defaults hold; null where the model writes its own).
struct FitModelRow {
  const char* list_entry;
  const std::string* upper;
  const std::string* lower;
  const char* own_upper;  // the upper caption of a model without a default text
};
// Models 1 to 17, element reglin - 1.
const std::array<FitModelRow, 17>& fit_model_rows();

// c_fit1, c_fit1p := the captions of model reglin; another code changes
// neither.
void attribut_fit(int reglin);

// Callbacks of the fit-model lists of graphs 1 to 4: the graph's calculation
// and model read, the model's captions shown in the fit results panel.
void fitdisplaya(int idd), fitdisplayb(int idd), fitdisplayc(int idd), fitdisplayd(int idd);

}  // namespace daskor
