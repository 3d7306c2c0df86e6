// The key map's copy in docs/API.md (the pad table's desktop keys) against
// its one home, lib/keys.h.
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

}  // namespace

// Each row of the pad table names the key that feeds its slot, or no key
// for a slot that none feeds (a diagonal, slot 19).
TEST(KeyMap, ApiPadTableGivesEachSlotItsKey) {
  std::map<int, std::string> want;
#define LABEL(key, slot, name, slotname, label) want[slot] = label;
  ZEB_KEYS(LABEL)
#undef LABEL
  std::ifstream in(API_MD);
  ASSERT_TRUE(in) << "cannot read " << API_MD;
  std::string l;
  while (std::getline(in, l) && l.rfind("| Slot | Name | Role | Desktop key |", 0) != 0) {
  }
  ASSERT_TRUE(in) << API_MD << " has no pad table (a header row '| Slot | Name | Role | Desktop key | ...')";
  std::getline(in, l);  // the rule under the header
  std::map<int, std::string> got;
  while (std::getline(in, l) && l.rfind("|", 0) == 0) {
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
