// daskor: the five export buttons of every graph row. Each writes, for every
// loaded file, a table beside the data (STATS: one table for all files under
// "stat/") from the graph's result and its factor lists, and reports in the
// message line, the status log and a message box:
//   ADJ.AVE  moving average over the row's averaging factor ("_smooth<W>.txt");
//   INTERP   resampling on the row's number of points and smoothing mode
//            ("_inter<N>.txt");
//   EXPORT   the loaded columns beside the graph's x and y ("_adav.txt", ...);
//   STATS    column statistics over the plotting window ("stat/<base>_Stats.txt");
//   EXCLUDE  the lines inside the graph's axis ranges ("_exclu.txt").
// A table or folder that could not be written is named in place of the
// completion text. Callbacks take the identifier of the widget that fired
// and only pass it on.
#pragma once

namespace daskor {

void smooth_m3(int idd), smooth2_m3(int idd), smooth3_m3(int idd), smooth4_m3(int idd);
void inter_m3(int idd), inter2_m3(int idd), inter3_m3(int idd), inter4_m3(int idd);
void exp_ope_m3(int idd), exp2_ope_m3(int idd), exp3_ope_m3(int idd), exp4_ope_m3(int idd);
void stats_m3(int idd), stats2_m3(int idd), stats3_m3(int idd), stats4_m3(int idd);
void exclu_m3(int idd), exclu2_m3(int idd), exclu3_m3(int idd), exclu4_m3(int idd);

}  // namespace daskor
