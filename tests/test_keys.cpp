// The key map's copy in docs/API.md (the pad table's desktop keys) and the
// standard gamepad's column of its table of joystick buttons against their
// one home, lib/keys.h.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "keys.h"

namespace {

// The cells of a Markdown table row, trimmed.
std::vector<std::string> cells(const std::string &row) {
  std::vector<std::string> out;
  std::istringstream in(row.substr(1));
  for (std::string c; std::getline(in, c, '|');) {
    size_t a = c.find_first_not_of(' ');
    size_t b = c.find_last_not_of(' ');
    out.push_back(a == std::string::npos ? "" : c.substr(a, b - a + 1));
  }
  return out;
}

// The rows of API_MD's table whose header row begins with head (after the
// rule under it, up to the table's end); none when there is no such table
// or the file cannot be read.
std::vector<std::string> table(const std::string &head) {
  std::ifstream in(API_MD);
  std::string l;
  std::vector<std::string> rows;
  while (std::getline(in, l) && l.rfind(head, 0) != 0) {
  }
  if (!in) return rows;
  std::getline(in, l);  // the rule under the header
  while (std::getline(in, l) && l.rfind("|", 0) == 0) rows.push_back(l);
  return rows;
}

// A cell's first word: the slot's name in backticks, "none" or "d-pad".
std::string first(const std::string &cell) { return cell.substr(0, cell.find(' ')); }

}  // namespace

// Each row of the pad table names the key that feeds its slot, or no key
// for a slot that none feeds (a diagonal, slot 19).
TEST(KeyMap, ApiPadTableGivesEachSlotItsKey) {
  std::map<int, std::string> want;
#define LABEL(key, slot, name, slotname, label) want[slot] = label;
  ZEB_KEYS(LABEL)
#undef LABEL
  std::vector<std::string> rows = table("| Slot | Name | Role | Desktop key |");
  ASSERT_FALSE(rows.empty()) << API_MD << " has no pad table (a header row '| Slot | Name | Role | Desktop key | ...')";
  std::map<int, std::string> got;
  for (const std::string &l : rows) {
    std::vector<std::string> c = cells(l);
    ASSERT_GE(c.size(), 4u) << "a pad table row of fewer than 4 cells: " << l;
    int slot = std::stoi(c[0]);
    EXPECT_EQ(got.count(slot), 0u) << "slot " << slot << " has two rows in the pad table";
    got[slot] = c[3].rfind("held while", 0) == 0 ? "" : c[3];
  }
  for (int slot = 0; slot < 20; slot++) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    ASSERT_EQ(got.count(slot), 1u) << "the pad table has no row for the slot";
    std::string key = want.count(slot) ? want[slot] : "";
    EXPECT_EQ(got[slot], key) << "docs/API.md names the desktop key '" << got[slot] << "', lib/keys.h '" << key
                              << "' (empty: none)";
  }
  EXPECT_EQ(got.size(), 20u) << "the pad table has rows for slots beyond 0-19";
}

// The table of joystick buttons gives each button's default slot on every
// target: on the desktop, the handheld and a web gamepad of another layout
// button n feeds slot n up to 18, on a web gamepad of the standard layout
// the slot lib/keys.h gives it, its d-pad (12 to 15) being the hat, and
// buttons 19 to 31 feed none.
TEST(KeyMap, ApiButtonTableGivesEachButtonsDefault) {
  static const char *const slot[19] = {"ZEB_UP",   "ZEB_UPLEFT", "ZEB_LEFT",  "ZEB_DOWNLEFT", "ZEB_DOWN",
                                       "ZEB_DOWNRIGHT", "ZEB_RIGHT", "ZEB_UPRIGHT", "ZEB_START", "ZEB_SELECT",
                                       "ZEB_L",    "ZEB_R",      "ZEB_A",     "ZEB_B",        "ZEB_X",
                                       "ZEB_Y",    "ZEB_VOLUP",  "ZEB_VOLDOWN", "ZEB_CLICK"};
  std::map<int, std::string> standard;
  for (int b = 0; b < 19; b++) standard[b] = b >= 12 && b <= 15 ? "d-pad" : "none";
#define STANDARD(button, s) standard[button] = std::string("`") + slot[s] + "`";
  ZEB_STANDARD(STANDARD)
#undef STANDARD
  std::vector<std::string> rows = table("| Button | Desktop and handheld | Web, standard gamepad | Web, other gamepads |");
  ASSERT_FALSE(rows.empty()) << API_MD << " has no table of joystick buttons (a header row '| Button | Desktop "
                                          "and handheld | Web, standard gamepad | Web, other gamepads |')";
  ASSERT_EQ(rows.size(), 20u) << "rows for buttons 0 to 18 and one for 19 to 31";
  for (int b = 0; b < 20; b++) {
    std::vector<std::string> c = cells(rows[b]);
    ASSERT_EQ(c.size(), 4u) << rows[b];
    std::string want = b < 19 ? std::string("`") + slot[b] + "`" : "none";
    EXPECT_EQ(c[0], b < 19 ? std::to_string(b) : "19 to 31") << rows[b];
    EXPECT_EQ(first(c[1]), want) << "the desktop's and handheld's default: " << rows[b];
    EXPECT_EQ(first(c[3]), want) << "the default for another layout: " << rows[b];
    EXPECT_EQ(first(c[2]), b < 19 ? standard[b] : "none") << "the standard layout's default: " << rows[b];
  }
}
