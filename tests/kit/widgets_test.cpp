// Headless forms: every widget kind, the settings for next widgets, reading
// and changing widgets, callbacks and the rules for unusable widgets.
#include "kit/kit.h"
#include "kit/kit_test_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// All kit state is reached through free functions, so it outlives any one test. SetUp selects
// headless mode and resets that state before each body. The callback log below is not part of the
// kit, so tests that read it clear it themselves.
class KitWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
  }
};

// Ids in the order their callbacks ran, so one comparison checks both who fired and in what order.
// It lives across tests.
std::vector<int> g_fired;
void record(int id) { g_fired.push_back(id); }

TEST_F(KitWidgets, FormWithEveryWidgetKind) {
  kit::swgtit("Everything");
  // Placed before wgini, so it sizes the form itself. The second swgwin call below leaves the form
  // at width 600 and gives the widgets after it 100 by 30.
  kit::swgwin(10, 20, 600, 500);
  const int form = kit::wgini("FORM");
  ASSERT_GT(form, 0);
  // The id of the menu serves as the parent for wgapp, yet the entry still reports the form as its
  // form_of.
  const int menu = kit::wgpop(form, "File");
  const int entry = kit::wgapp(menu, "Open");
  kit::swgwin(5, 5, 100, 30);
  const int pbut = kit::wgpbut(form, "Run");
  const int quit = kit::wgquit(form);
  const int ok = kit::wgok(form);
  const int lab = kit::wglab(form, "A label");
  const int tog = kit::wgbut(form, "Decay", 1);
  const int box = kit::wgbox(form, "Single  |Complete", 2);
  const int lis = kit::wglis(form, "a|b|c", 3);
  const int dlis = kit::wgdlis(form, "x|y", 1);
  const int txt = kit::wgtxt(form, "hello");
  const int ltxt = kit::wgltxt(form, "", "initial", 100);
  const int scl = kit::wgscl(form, "Scale", 0, 100, 25.5, 1);
  const int pbar = kit::wgpbar(form, 0, 100, 1);
  const int tbl = kit::wgtbl(form, 3, 2);
  const int draw = kit::wgdraw(form);

  // The form is listed too, so the widget count expected below is 17 - 1 = 16. That count includes
  // the menu entry, although its direct parent is the menu.
  const std::vector<std::pair<int, std::string>> kinds = {
      {form, "FORM"},  {menu, "MENU"},  {entry, "ENTRY"}, {pbut, "PBUT"}, {quit, "QUIT"},  {ok, "OK"},
      {lab, "LABEL"},  {tog, "TOGGLE"}, {box, "BOX"},     {lis, "LIST"},  {dlis, "DLIST"}, {txt, "TEXT"},
      {ltxt, "LTEXT"}, {scl, "SCALE"},  {pbar, "PBAR"},   {tbl, "TABLE"}, {draw, "DRAW"}};
  for (const auto& [id, k] : kinds) EXPECT_EQ(kit::test::kind(id), k) << id;

  EXPECT_EQ(kit::test::label(form), "Everything");
  EXPECT_EQ(kit::test::widgets(form).size(), kinds.size() - 1);
  EXPECT_EQ(kit::test::geometry(form).width, 600);
  EXPECT_EQ(kit::test::geometry(form).x, 10);
  EXPECT_EQ(kit::test::geometry(pbut).width, 100);
  EXPECT_EQ(kit::test::geometry(draw).height, 30);  // size set before stays for later widgets
  EXPECT_EQ(kit::test::parent(entry), menu);
  EXPECT_EQ(kit::test::form_of(entry), form);

  // Initial values as given.
  EXPECT_EQ(kit::gwgbut(tog), 1);
  EXPECT_EQ(kit::gwgbox(box), 2);
  // The blanks after "Single" in the source text are gone from the stored item.
  EXPECT_EQ(kit::test::items(box), (std::vector<std::string>{"Single", "Complete"}));
  EXPECT_EQ(kit::gwglis(lis), 3);
  // List indexes start at 1, so 3 picks "c" from "a|b|c", and gwgtxt on a list gives the text of
  // the selected item.
  EXPECT_EQ(kit::gwgtxt(lis), "c");
  EXPECT_EQ(kit::gwgtxt(txt), "hello");
  EXPECT_EQ(kit::gwgtxt(ltxt), "initial");
  EXPECT_DOUBLE_EQ(kit::gwgscl(scl), 25.5);
  EXPECT_EQ(kit::test::decimals(scl), 1);
  EXPECT_DOUBLE_EQ(kit::test::value(pbar), 0);
  EXPECT_EQ(kit::test::rows(tbl), 3);
  EXPECT_EQ(kit::test::columns(tbl), 2);
  EXPECT_EQ(kit::test::image_width(draw), 100);
}

TEST_F(KitWidgets, StackedFormPlacesWidgetsTopToBottom) {
  // No swgwin call here: positions and sizes come from the form's own stacking.
  const int form = kit::wgini("VERT");
  const int a = kit::wgbut(form, "Start", 0);
  const int b = kit::wgscl(form, "Percent completed", 0, 100, 0, 0);
  const int c = kit::wgquit(form);
  const auto ga = kit::test::geometry(a), gb = kit::test::geometry(b), gc = kit::test::geometry(c);
  // With whole-number coordinates, the + 1 turns "less than" into "at most", so widgets may touch
  // but not overlap. A bottom edge at 30 passes with the next top at 30 (30 < 31) and fails at 29.
  EXPECT_LT(ga.y + ga.height, gb.y + 1);
  EXPECT_LT(gb.y + gb.height, gc.y + 1);
  EXPECT_EQ(ga.x, gb.x);
  EXPECT_EQ(ga.width, gc.width);
  const auto gf = kit::test::geometry(form);
  // The bottom edge of the last widget is compared with the form's height alone, without the
  // form's own y, so widget positions count from the form.
  EXPECT_GE(gf.height, gc.y + gc.height);
  EXPECT_GE(gf.width, gb.width);
}

TEST_F(KitWidgets, ColoursAndFontsApplyToLaterWidgetsOnly) {
  const int form = kit::wgini("FORM");
  const int before = kit::wgpbut(form, "before");
  kit::swgclr(1, 0, 0, "BACK");
  kit::swgclr(0, 1, 0, "FORE");
  kit::swgclr(0, 0, 1, "LTEXT");
  kit::swgclr(0.5, 0.5, 0.5, "PBAR");
  kit::swgclr(0.2, 0.3, 0.4, "SCROLL");
  kit::swgfnt("-bitstream-bitstream charter-bold-r-normal--15-0-0-0-p-0-adobe-standard", 19);
  const int after = kit::wgpbut(form, "after");
  const int later = kit::wglab(form, "later");
  EXPECT_NE(kit::test::colours(before).back.r, 1.0);
  // Two widgets of different kinds are checked because a setting is not used up by the first
  // widget made after it.
  for (int id : {after, later}) {
    const auto c = kit::test::colours(id);
    EXPECT_EQ(c.back.r, 1.0);
    EXPECT_EQ(c.fore.g, 1.0);
    EXPECT_EQ(c.ltext.b, 1.0);
    EXPECT_EQ(c.pbar.r, 0.5);
    EXPECT_EQ(c.scroll.b, 0.4);
  }
  EXPECT_EQ(kit::test::font(after),
            "-bitstream-bitstream charter-bold-r-normal--15-0-0-0-p-0-adobe-standard:19");
  // Out-of-range components are clamped, an unknown item changes nothing.
  kit::swgclr(2, -1, 0.5, "BACK");
  // Black would show up as red 0 below if the unknown name fell through to BACK.
  kit::swgclr(0, 0, 0, "NOSUCH");
  // A new label is needed to see the settings, since widgets that already exist keep their
  // colours.
  const auto c = kit::test::colours(kit::wglab(form, "x")).back;
  EXPECT_EQ(c.r, 1.0);
  EXPECT_EQ(c.g, 0.0);
}

TEST_F(KitWidgets, CallbacksFireWithTheirIdAndOnlyWhenUsable) {
  g_fired.clear();
  const int form = kit::wgini("FORM");
  const int b = kit::wgpbut(form, "Go");
  const int l = kit::wgdlis(form, "one|two|three", 1);
  const int t = kit::wgbut(form, "T", 0);
  const int s = kit::wgscl(form, "S", 0, 10, 0, 0);
  const int x = kit::wgtxt(form, "");
  // The menu's id is used only as the parent; m is the entry, which is what gets the callback and
  // the press.
  const int m = kit::wgapp(kit::wgpop(form, "Menu"), "Entry");
  for (int id : {b, l, t, s, x, m}) kit::swgcbk(id, record);

  EXPECT_TRUE(kit::test::press(b));
  EXPECT_TRUE(kit::test::choose(l, 3));
  EXPECT_TRUE(kit::test::toggle(t));
  EXPECT_TRUE(kit::test::move_scale(s, 7.25));
  EXPECT_TRUE(kit::test::type_text(x, "typed"));
  EXPECT_TRUE(kit::test::press(m));
  // One id per accepted action, in the order of the actions above.
  EXPECT_EQ(g_fired, (std::vector<int>{b, l, t, s, x, m}));
  EXPECT_EQ(kit::gwglis(l), 3);
  EXPECT_EQ(kit::gwgbut(t), 1);
  EXPECT_DOUBLE_EQ(kit::gwgscl(s), 7.25);  // the real value is kept, not the shown decimals
  EXPECT_EQ(kit::gwgtxt(x), "typed");

  // Inactive and invisible widgets take no input; ACTIVE restores both.
  g_fired.clear();
  kit::swgatt(b, "INACTIVE", "STATUS");
  EXPECT_FALSE(kit::test::press(b));
  EXPECT_TRUE(kit::test::visible(b));
  EXPECT_FALSE(kit::test::active(b));
  kit::swgatt(t, "INVISIBLE", "STATUS");
  EXPECT_FALSE(kit::test::toggle(t));
  // The refused toggle left the value at 1, where the earlier accepted one had put it.
  EXPECT_EQ(kit::gwgbut(t), 1);
  // The list is still active and visible, so the refusal comes from the index alone: it has three
  // items.
  EXPECT_FALSE(kit::test::choose(l, 9));  // no such item
  kit::swgatt(b, "ACTIVE", "STATUS");
  kit::swgatt(t, "ACTIVE", "STATUS");
  EXPECT_TRUE(kit::test::visible(t));
  EXPECT_TRUE(kit::test::press(b));
  // Only the last press was accepted; the three refused inputs before it left nothing in the log.
  EXPECT_EQ(g_fired, (std::vector<int>{b}));

  // Setting values from the program runs no callback.
  g_fired.clear();
  kit::swglis(l, 2);
  kit::swgbut(t, 0);
  kit::swgscl(s, 3);
  kit::swgtxt(x, "set");
  EXPECT_TRUE(g_fired.empty());
}

TEST_F(KitWidgets, ListItemsReplacedAndIndexBeyondTheItemsKept) {
  const int form = kit::wgini("FORM");
  // Two items but index 4: creation does not pull the index into range.
  const int l = kit::wgdlis(form, "Cal: Austenite (T > 900C)|Cal: Cobalt/Nickel/Steel", 4);
  EXPECT_EQ(kit::gwglis(l), 4);   // kept as given
  EXPECT_EQ(kit::gwgtxt(l), "");  // shows no item
  kit::swgatt(l, "c1|c2|c3|c4|c5", "LIST");
  EXPECT_EQ(kit::test::items(l).size(), 5u);
  // With five items the kept index 4 now names a real one, and replacing the list leaves it alone.
  EXPECT_EQ(kit::gwglis(l), 4);
  // Index 4 no longer fits a list of one item, so replacing the list brings it to 1, unlike at
  // creation.
  kit::swgatt(l, "only", "LIST");
  EXPECT_EQ(kit::gwglis(l), 1);
  // Zero is accepted as it stands and is not raised to the first item.
  kit::swglis(l, 0);
  EXPECT_EQ(kit::gwglis(l), 0);
  // Items keep leading blanks and lose trailing ones.
  kit::swgatt(l, " Elastic Modulus | Grain size ", "LIST");
  EXPECT_EQ(kit::test::items(l), (std::vector<std::string>{" Elastic Modulus", " Grain size"}));
  // Empty list texts give no items.
  kit::swgatt(l, "", "LIST");
  EXPECT_TRUE(kit::test::items(l).empty());
}

TEST_F(KitWidgets, TableCellsColoursAndAlignment) {
  const int form = kit::wgini("FORM");
  // Must come before wgtbl, as options act on widgets made later. Header cells are addressed as
  // row 0 and column 0, and data cells start at 1.
  kit::swgopt("BOTH", "HEADER");
  const int t = kit::wgtbl(form, 4, 3);
  kit::swgtbs(t, "label", 1, 1, "VALUE");
  kit::swgtbs(t, "C1:Temp(C)", 0, 1, "VALUE");
  kit::swgtbs(t, "R1", 1, 0, "VALUE");
  kit::swgtbs(t, "RIGHT", 2, 2, "ALIGN");
  kit::swgtbi(t, kit::intrgb(1, 1, 0), 2, 2, "BACK");
  kit::swgtbi(t, kit::intrgb(0, 0, 1), 2, 2, "FORE");
  // Row -1 stands for every row; the loop below checks rows 1 to 4 of column 3.
  kit::swgtbi(t, kit::intrgb(0, 1, 0), -1, 3, "BACK");  // a whole column
  kit::swgtbi(t, 42, 3, 1, "VALUE");
  // The number after the value sets the decimals: 2 turns 3.14159 into "3.14", -1 rounds 2.6 to
  // the whole number "3", and -2 keeps the digits the value needs, "0.1".
  kit::swgtbf(t, 3.14159, 2, 4, 1, "VALUE");
  kit::swgtbf(t, 2.6, -1, 4, 2, "VALUE");
  kit::swgtbf(t, 0.1, -2, 4, 3, "VALUE");
  EXPECT_EQ(kit::gwgtbs(t, 1, 1), "label");
  EXPECT_EQ(kit::gwgtbs(t, 0, 1), "C1:Temp(C)");
  EXPECT_EQ(kit::gwgtbs(t, 1, 0), "R1");
  EXPECT_EQ(kit::test::cell_align(t, 2, 2), "RIGHT");
  EXPECT_EQ(kit::test::cell_back(t, 2, 2).g, 1.0);
  EXPECT_EQ(kit::test::cell_back(t, 2, 2).b, 0.0);
  EXPECT_EQ(kit::test::cell_fore(t, 2, 2).b, 1.0);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(kit::test::cell_back(t, r, 3).g, 1.0) << r;
  EXPECT_EQ(kit::gwgtbs(t, 3, 1), "42");
  EXPECT_EQ(kit::gwgtbs(t, 4, 1), "3.14");
  EXPECT_EQ(kit::gwgtbs(t, 4, 2), "3");
  EXPECT_EQ(kit::gwgtbs(t, 4, 3), "0.1");
  // The number is read back from the cell's text, so the digits dropped on writing are lost: 3.14,
  // not 3.14159.
  EXPECT_DOUBLE_EQ(kit::gwgtbf(t, 4, 1), 3.14);
  EXPECT_DOUBLE_EQ(kit::gwgtbf(t, 1, 1), 0.0);  // no number
  // Column fill, and cells outside the table ignored.
  const double col[5] = {1, 2, 3, 4, 5};
  // Fills column 2 with one decimal, replacing the "3" in row 4. The table has four rows, so the
  // fifth value has no cell.
  kit::swgtbl(t, col, 5, 1, 2, "COLUMN");
  EXPECT_EQ(kit::gwgtbs(t, 1, 2), "1.0");
  EXPECT_EQ(kit::gwgtbs(t, 4, 2), "4.0");
  kit::swgtbs(t, "x", 99, 99, "VALUE");
  EXPECT_EQ(kit::gwgtbs(t, 99, 99), "");
  // A typed cell runs the table's callback.
  g_fired.clear();
  kit::swgcbk(t, record);
  EXPECT_TRUE(kit::test::type_cell(t, 2, 2, "7.5"));
  EXPECT_EQ(kit::gwgtbs(t, 2, 2), "7.5");
  EXPECT_EQ(g_fired, (std::vector<int>{t}));
}

TEST_F(KitWidgets, TableWithEditingOffRefusesTyping) {
  const int form = kit::wgini("FORM");
  // Editing is fixed by the option in force when the table is made, and the option stays until
  // changed, hence the ON before the second table.
  kit::swgopt("OFF", "EDIT");
  const int t = kit::wgtbl(form, 2, 6);
  EXPECT_FALSE(kit::test::type_cell(t, 1, 1, "x"));
  kit::swgopt("ON", "EDIT");
  EXPECT_TRUE(kit::test::type_cell(kit::wgtbl(form, 2, 2), 1, 1, "x"));
}

// A cell typed and left open (no Enter) is what the window shows: it is
// taken, with the table's callback first, before another widget's callback,
// and when the table is hidden or its form closes; the cell keeps its text
// until then.
TEST_F(KitWidgets, OpenCellEditIsTakenBeforeOtherCallbacksAndOnHideOrClose) {
  const int form = kit::wgini("FORM");
  const int t = kit::wgtbl(form, 3, 2);
  const int other = kit::wgtbl(form, 2, 2);
  const int submit = kit::wgpbut(form, "SUBMIT");
  const int single = kit::wgbox(form, "Single|Complete", 2);
  const int menu = kit::wgpop(form, "File");
  const int entry = kit::wgapp(menu, "Save");
  kit::swgtbs(t, "15.0", 2, 2, "VALUE");
  std::vector<std::string> seen;  // what each callback saw in the cell
  // Logs the caller's id with the text of cell (2, 2) at that moment, so an entry shows both the
  // order and whether the edit had been taken. It captures locals by reference and may run only
  // during this test.
  auto see = [&](int id) { seen.push_back(std::to_string(id) + ":" + kit::gwgtbs(t, 2, 2)); };
  for (int id : {t, other, submit, single, entry}) kit::swgcbk(id, see);
  // The expected log: the table's callback first, then that of the widget acted on, both already
  // seeing "12".
  const auto took = [&](int id) {
    return std::vector<std::string>{std::to_string(t) + ":12", std::to_string(id) + ":12"};
  };

  // One way of leaving the open cell: act performs it and returns whether the input was accepted,
  // and id is the widget whose callback must follow the table's.
  struct Case {
    const char* what;
    int id;
    std::function<bool()> act;
  };
  const std::vector<Case> cases{
      {"button", submit, [&] { return kit::test::press(submit); }},
      {"radio box", single, [&] { return kit::test::choose(single, 1); }},
      {"menu entry", entry, [&] { return kit::test::press(entry); }},
      {"another table's cell", other, [&] { return kit::test::type_cell(other, 1, 1, "x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the old text back, so that typing "12" is a change in every round. Without it the
    // second case would find "12" already there and the table's callback would not run.
    kit::swgtbs(t, "15.0", 2, 2, "VALUE");
    seen.clear();
    ASSERT_TRUE(kit::test::edit_cell(t, 2, 2, "12"));
    EXPECT_EQ(kit::gwgtbs(t, 2, 2), "15.0");  // not taken yet
    EXPECT_TRUE(c.act());
    EXPECT_EQ(seen, took(c.id));
  }
  // An edit that changes nothing runs no table callback.
  seen.clear();
  // The cell still holds "12" from the last case, so this edit leaves it as it was.
  ASSERT_TRUE(kit::test::edit_cell(t, 2, 2, "12"));
  EXPECT_TRUE(kit::test::press(submit));
  EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(submit) + ":12"}));

  // The table hidden, then the form closed.
  seen.clear();
  ASSERT_TRUE(kit::test::edit_cell(t, 1, 1, "a"));
  kit::swgatt(t, "INVISIBLE", "STATUS");
  EXPECT_EQ(kit::gwgtbs(t, 1, 1), "a");
  // Only the count is checked, because the log always quotes cell (2, 2) and not the cell edited
  // here.
  EXPECT_EQ(seen.size(), 1u);
  // The table must be usable again before another cell can be opened.
  kit::swgatt(t, "ACTIVE", "STATUS");
  ASSERT_TRUE(kit::test::edit_cell(t, 3, 1, "b"));
  EXPECT_TRUE(kit::test::close_form(form));
  EXPECT_EQ(kit::gwgtbs(t, 3, 1), "b");
  // The log was not cleared in between: one entry from hiding and one from closing. The cell can
  // still be read after its form has closed.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(KitWidgets, UnknownIdsAndBadInputAreHarmless) {
  // A failed creation returns 0, while the form ids checked above are greater than 0. Passing that
  // 0 on as a parent, as in the next line, fails the same way.
  EXPECT_EQ(kit::wgpbut(999, "x"), 0);
  EXPECT_EQ(kit::wgapp(0, "x"), 0);
  kit::swgtxt(12345, "x");
  kit::swglis(-3, 2);
  kit::swgtbs(77, "x", 1, 1, "VALUE");
  EXPECT_EQ(kit::gwgtxt(12345), "");
  EXPECT_EQ(kit::gwglis(-3), 0);
  // Relies on the reset in SetUp: no widget has been made yet in this test, so even a small id is
  // unknown.
  EXPECT_EQ(kit::gwgscl(5), 0.0);
  EXPECT_FALSE(kit::test::press(4242));
  const int form = kit::wgini("FORM");
  // The bounds 10 and 0 act as the range 0 to 10, so the start value 50 is held at 10 and the
  // later -5 at 0.
  const int s = kit::wgscl(form, "S", 10, 0, 50, 0);  // reversed bounds
  EXPECT_DOUBLE_EQ(kit::gwgscl(s), 10.0);
  kit::swgscl(s, -5);
  EXPECT_DOUBLE_EQ(kit::gwgscl(s), 0.0);
  const int p = kit::wgpbar(form, 0, 0, 1);  // zero span
  kit::swgval(p, 1e300);
  // Equal bounds are widened so that the span is never zero. The huge value only has to be
  // accepted; what is stored for it is not checked.
  EXPECT_GT(kit::test::maximum(p), kit::test::minimum(p));
}

}  // namespace
