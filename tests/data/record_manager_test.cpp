#include "data/record_manager.h"

#include <gtest/gtest.h>

#include "data/codepage.h"
#include "support/temp_dir.h"

namespace obrazac {
namespace {

using testing::TempDir;

class RecordManagerTest : public ::testing::Test {
 protected:
  TempDir dir_;
  Context ctx_{dir_.path()};

  RecordManager manager(std::string_view prefix, Context* ctx = nullptr) {
    RecordManager m(ctx ? *ctx : ctx_, prefix);
    EXPECT_EQ(m.open(), 0);
    return m;
  }

  static void set(Record& r, std::string_view field, std::int64_t v) {
    r.setInteger(r.index(field), v);
  }
  static void set(Record& r, std::string_view field, std::string_view utf8) {
    r.setText(r.index(field), cp1250(utf8));
  }

  void addObligor(int number, std::string_view name) {
    auto m = manager("POS");
    m.record().clear();
    set(m.record(), "REDBROJ", number);
    set(m.record(), "NAZIV", name);
    ASSERT_TRUE(m.insert().ok());
  }
  void addFormRow(std::string_view link, std::string_view jmbg) {
    auto m = manager("OSI");
    m.record().clear();
    set(m.record(), "KONVEZA", link);
    set(m.record(), "JMBG", jmbg);
    set(m.record(), "GODOBRA", 2005);
    ASSERT_TRUE(m.insert().ok());
  }
  std::int64_t count(std::string_view prefix) {
    Context other(dir_.path());
    Table& t = other.table(prefix);
    if (t.open(AccessMode::ReadOnly) != 0) return 0;
    return t.records();
  }
  // Positions the manager's table on the record whose key value is primed by `prime`.
  template <typename Prime>
  static void read(RecordManager& m, std::string_view key, Prime prime) {
    m.record().clear();
    prime(m.record());
    m.table().watch();
    ASSERT_EQ(m.table().get(key), 0);
  }
};

TEST_F(RecordManagerTest, AutoNumberStartsAtOneAndFollowsTheHighest) {
  auto m = manager("OPC");
  for (const char* code : {"1333", "0019", "0027"}) {
    m.record().clear();
    set(m.record(), "SIFRA", code);
    ASSERT_TRUE(m.insert().ok());
  }
  m.record().clear();
  m.table().set("KEYREDB");
  std::vector<std::int64_t> numbers;
  while (m.table().next() == 0) numbers.push_back(m.record().integer(0));
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(RecordManagerTest, DuplicateNamesTheKeyByItsDescription) {
  addObligor(1, "Prva d.o.o.");
  auto m = manager("POS");
  m.record().clear();
  set(m.record(), "REDBROJ", 1);
  set(m.record(), "NAZIV", "Druga d.o.o.");
  const SaveResult r = m.insert();
  EXPECT_EQ(r.outcome, SaveOutcome::DuplicateKey);
  EXPECT_EQ(r.keyDescription, "Redni broj fime");
  EXPECT_EQ(count("POS"), 1);
}

TEST_F(RecordManagerTest, FieldRulesRefuseYearsOutsideTheirRange) {
  struct Case {
    const char* prefix;
    const char* year;
    bool accepted;
  } cases[] = {{"OSI", "2000", false}, {"OSI", "2001", true},  {"OSI", "2100", true},
               {"OSI", "2101", false}, {"GRE", "1999", false}, {"GRE", "2005", true},
               {"GRE", "20x5", false}};
  for (const auto& c : cases) {
    auto m = manager(c.prefix);
    m.record().clear();
    const int f = m.record().index("GODOBRA");
    ASSERT_EQ(m.record().assign(f, c.year), std::nullopt);
    const SaveResult r = m.insert();
    EXPECT_EQ(r.ok(), c.accepted) << c.prefix << " " << c.year;
    if (!c.accepted) {
      EXPECT_EQ(r.outcome, SaveOutcome::FieldRule);
      EXPECT_EQ(r.rule->label, cp1250("Obračunska godina"));
      EXPECT_EQ(r.rule->low, 2001);
      EXPECT_EQ(r.rule->high, 2100);
    }
  }
}

TEST_F(RecordManagerTest, ReservedNumberIsFilledByTheInsertOrReleasedByCancel) {
  auto m = manager("OPC");
  m.record().clear();
  ASSERT_TRUE(m.reserveAutoNumber().ok());
  EXPECT_EQ(m.record().integer(0), 1);
  EXPECT_EQ(count("OPC"), 1);
  ASSERT_TRUE(m.cancelReservation().ok());
  EXPECT_EQ(count("OPC"), 0);

  m.record().clear();
  ASSERT_TRUE(m.reserveAutoNumber().ok());
  set(m.record(), "NAZIV", "ZAGREB");
  ASSERT_TRUE(m.insert().ok());
  EXPECT_EQ(count("OPC"), 1);
  m.record().clear();
  set(m.record(), "REDBROJ", 1);
  ASSERT_EQ(m.table().get("KEYREDB"), 0);
  EXPECT_EQ(m.record().display("NAZIV"), "ZAGREB");
}

TEST_F(RecordManagerTest, ChangeByAnotherContextIsDetectedAndShown) {
  addObligor(7, "Original");
  Context other(dir_.path());
  auto mine = manager("POS");
  auto theirs = manager("POS", &other);
  const auto prime = [](Record& r) { set(r, "REDBROJ", 7); };
  read(mine, "KEYREDBROJ", prime);
  read(theirs, "KEYREDBROJ", prime);
  set(theirs.record(), "NAZIV", "Njihovo");
  ASSERT_TRUE(theirs.update().ok());
  set(mine.record(), "NAZIV", "Moje");
  EXPECT_EQ(mine.update().outcome, SaveOutcome::RecordChanged);
  EXPECT_EQ(mine.record().display("NAZIV"), "Njihovo");
  set(mine.record(), "NAZIV", "Moje");
  EXPECT_TRUE(mine.update().ok());  // compared with the version now shown
}

TEST_F(RecordManagerTest, DeletingAFormHeaderTakesExactlyTheRowsWithItsLink) {
  {
    auto a = manager("A");
    for (const char* link : {"001000103", "001000203"}) {
      a.record().clear();
      set(a.record(), "KONVEZA", link);
      ASSERT_TRUE(a.insert().ok());
    }
  }
  addFormRow("001000103", "1503975123451");
  addFormRow("001000103", "0101980330001");
  addFormRow("001000203", "1503975123451");
  addFormRow("0010001", "0101980330001");  // a shorter link is another form
  auto a = manager("A");
  read(a, "KEYIDENTIKATOR", [](Record& r) { set(r, "KONVEZA", "001000103"); });
  ASSERT_TRUE(a.remove().ok());
  EXPECT_EQ(count("A"), 1);
  EXPECT_EQ(count("OSI"), 2);
}

}  // namespace
}  // namespace obrazac
