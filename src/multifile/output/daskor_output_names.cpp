// The wizard's proposals for a chosen graph: export set, output and script
// names with their time stamp, line range, and ranges and labels by method
// family.
#include "multifile/output/daskor_output_names.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/files/daskor_files_common.h"
#include "multifile/files/daskor_load.h"
#include "services/editbox_services.h"
#include "services/strings_edit.h"

namespace daskor {

namespace sv = state_variables;

namespace {

// The texts of one family, named once: F(xy) gives the Plot XY row's arrays
// and texts.
#define DASKOR_FAMILY(code, kind, xl, yl)                                                                    \
  AxisFamily {                                                                                             \
    code, &sv::xmin_##kind, &sv::xmax_##kind, &sv::ymin_##kind, &sv::ymax_##kind, &sv::c_xmin_##kind,      \
        &sv::c_xmax_##kind, &sv::c_xtic_##kind, &sv::c_ymin_##kind, &sv::c_ymax_##kind, &sv::c_ytic_##kind, \
        xl, yl                                                                                             \
  }

constexpr std::string_view kName = "(A)";

// Copies graph g's column and plot settings into the export set.
void copy_export_set(int g) {
  struct Set {
    int *x, *y, *plotm, *size, *width, *type;
  };
  const Set sets[4] = {{&sv::a_xaxis, &sv::a_yaxis, &sv::a_plotm, &sv::a_size, &sv::a_width, &sv::a_type},
                       {&sv::b_xaxis, &sv::b_yaxis, &sv::b_plotm, &sv::b_size, &sv::b_width, &sv::b_type},
                       {&sv::c_xaxis, &sv::c_yaxis, &sv::c_plotm, &sv::c_size, &sv::c_width, &sv::c_type},
                       {&sv::d_xaxis, &sv::d_yaxis, &sv::d_plotm, &sv::d_size, &sv::d_width, &sv::d_type}};
  const Set& s = sets[g - 1];
  sv::g_xaxis = *s.x;
  sv::g_yaxis = *s.y;
  sv::g_plotm = *s.plotm;
  sv::g_psize = *s.size;
  sv::g_lwidth = *s.width;
  sv::g_axtype = *s.type;
}

int graph_method(int g) {
  const int m[4] = {sv::a_method, sv::b_method, sv::c_method, sv::d_method};
  return m[g - 1];
}

// Removes "(", ")", ")" and the blank, as the proposed names are cleaned.
void clean_name(std::string& s) {
  for (std::string_view c : {"(", ")", ")", " "}) strings::removestring(s, c);
}

}  // namespace

const std::array<AxisFamily, 9>& axis_families() {
  static const std::array<AxisFamily, 9> table = {
      DASKOR_FAMILY(2, xy, kName, kName),
      DASKOR_FAMILY(3, xyz, kName, kName),
      DASKOR_FAMILY(4, ma, kName, kName),
      DASKOR_FAMILY(5, fi, kName, kName),
      DASKOR_FAMILY(6, sm, kName, kName),
      DASKOR_FAMILY(7, de, kName, "( 'd/dx ( ',A,' )')"),
      DASKOR_FAMILY(8, in, kName, "( 'Integ ( ',A,' )')"),
      DASKOR_FAMILY(10, no, "( 'Norma ( ',A,' )')", "( 'Norma ( ',A,' )')"),
      DASKOR_FAMILY(11, op, "( 'Opera ( ',A,' )')", "( 'Opera ( ',A,' )')"),
  };
  return table;
}
#undef DASKOR_FAMILY

const AxisFamily* axis_family(int method) {
  for (const AxisFamily& f : axis_families())
    if (f.method == method) return &f;
  return nullptr;
}

std::string proposal_text(double v) { return rt::cut(files::record("(E12.5)", v), 20); }

std::string column_name(int column) {
  const auto& n = sv::name1c;
  if (!n.allocated() || column < n.lbound(1) || column > n.ubound(1) || n.lbound(2) > 1 || n.ubound(2) < 1)
    return "";
  return std::string(rt::trim(n(column, 1)));
}

void axis_value(int method_axis) {
  const AxisFamily* f = axis_family(method_axis);
  const int g = sv::graph_num;
  if (f == nullptr || g < 1 || g > 4) return;
  *f->c_xmin = proposal_text((*f->xmin)(g));
  *f->c_xmax = proposal_text((*f->xmax)(g));
  *f->c_ymin = proposal_text((*f->ymin)(g));
  *f->c_ymax = proposal_text((*f->ymax)(g));
  *f->c_xtic = proposal_text(((*f->xmax)(g) - (*f->xmin)(g)) * 0.25);
  *f->c_ytic = proposal_text(((*f->ymax)(g) - (*f->ymin)(g)) * 0.25);
  kit::swgtxt(sv::ido_17, rt::trim(*f->c_xmin));
  kit::swgtxt(sv::ido_18, rt::trim(*f->c_xmax));
  kit::swgtxt(sv::ido_20, rt::trim(*f->c_xtic));
  kit::swgtxt(sv::ido_22, rt::trim(*f->c_ymin));
  kit::swgtxt(sv::ido_23, rt::trim(*f->c_ymax));
  kit::swgtxt(sv::ido_25, rt::trim(*f->c_ytic));
  kit::swgtxt(sv::ido_14, rt::trim(files::record(f->xlabel, column_name(sv::g_xaxis))));
  kit::swgtxt(sv::ido_15, rt::trim(files::record(f->ylabel, column_name(sv::g_yaxis))));
}

void time_and_date2() {
  const rt::LocalTime t = rt::now();
  std::string s = files::record("(1I4,'-',1I2,'-',1I2,'-',1I2,'h',1I2,'mn',1I2,'s')", t.year, t.month, t.day,
                                t.hour, t.minute, t.second);
  editbox::remove_spaces(s, 30);
  sv::out_date = rt::cut(s, 30);
}

void set_output1(int) {
  sv::i_expgraph = kit::gwgbox(sv::ido_2);
  if (sv::i_expgraph >= 1 && sv::i_expgraph <= 4) copy_export_set(sv::i_expgraph);
}

void set_output(int) {
  sv::i_expgraph = kit::gwgbox(sv::ido_2);
  const int g = sv::i_expgraph;
  if (g < 1 || g > 4) return;  // EXIT
  copy_export_set(g);
  time_and_date2();
  const std::string y = column_name(sv::g_yaxis), x = column_name(sv::g_xaxis);
  const std::string date(rt::trim(sv::out_date));

  std::string name = rt::cut(files::record("('Fig_',A,'_vs_',A,'_',A,'.txt')", y, x, date), 255);
  clean_name(name);
  sv::outputname = name;

  // The short name holds 40 characters; a longer one is cut, its status kept
  // in io as the internal write gives it (end of record).
  std::string dum = files::record("(A,'_vs_',A)", y, x);
  sv::io = dum.size() > 40 ? -2 : 0;
  dum = rt::cut(dum, 40);
  strings::removestring(dum, "(");
  strings::removestring(dum, ")");
  sv::c_dum = dum;

  std::string script =
      rt::cut(files::record("('/',A,'/',A,'/FIGURES/Fig_',A,'_',A,'.sh')", rt::trim(sv::jname(1)),
                            rt::trim(sv::jname(3)), rt::trim(sv::c_dum), date),
              1000);
  clean_name(script);
  sv::gnuscript = script;

  sv::c_linrang1 = rt::list(sv::wf1_m3);
  sv::c_linrang2 = rt::list(sv::wf_m3);
  kit::swgtxt(sv::ido_4, rt::trim(sv::outputname));
  kit::swgtxt(sv::ido_117, rt::trim(sv::c_linrang1));
  kit::swgtxt(sv::ido_118, rt::trim(sv::c_linrang2));

  sv::graph_num = g;
  axis_value(graph_method(g));
}

}  // namespace daskor
