// Two working folders joined to one server store: what one station changes the other sees, a
// record the other station changed meanwhile is not overwritten unseen, a record the other
// station holds is refused with the store's words, nothing deleted, and the archive of produced
// files is one for both.
#include <gtest/gtest.h>

#include "data/codepage.h"
#include "data/record_manager.h"
#include "frame/save_message.h"
#include "support/cli_runner.h"
#include "support/server_database.h"
#include "support/temp_dir.h"

namespace obrazac {
namespace {

using testing::runCli;
using testing::ServerDatabase;
using testing::TempDir;

class TwoStations : public ::testing::Test {
 protected:
  void SetUp() override {
    OBRAZAC_SERVER_DATABASE(db_);
    // A short wait for held rows, so a refusal comes at once.
    const std::string uri = testing::withParameter(db_->uri(), "options=-c%20lock_timeout%3D100");
    const auto made = in(first_, "init --demo --store '" + uri + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const auto joined = in(second_, "init --join --store '" + uri + "'");
    ASSERT_EQ(joined.exitCode, 0) << joined.output;
  }

  static testing::CliResult in(const TempDir& dir, const std::string& args) {
    return runCli("--dir '" + dir.path().string() + "' " + args);
  }

  static void readObligor(Table& pos, int number) {
    pos.record().clear();
    pos.record().setInteger(pos.record().index("REDBROJ"), number);
    pos.watch();
    ASSERT_EQ(pos.get("KEYREDBROJ"), 0) << pos.driverError();
  }

  std::unique_ptr<ServerDatabase> db_;
  TempDir first_, second_;
};

TEST_F(TwoStations, AChangeByOneIsSeenByTheOtherAndNeverOverwrittenUnseen) {
  Context station(second_.path());
  RecordManager m(station, "POS");
  ASSERT_EQ(m.open(), 0) << m.table().driverError();
  ASSERT_NO_FATAL_FAILURE(readObligor(m.table(), 1));

  const auto changed = in(first_, "obligor change --number 1 --name 'Promijenjeno d.o.o.'");
  ASSERT_EQ(changed.exitCode, 0) << changed.output;
  m.record().setText(m.record().index("NAZIV"), cp1250("Moje ime"));
  const SaveResult stale = m.update();
  EXPECT_EQ(stale.outcome, SaveOutcome::RecordChanged);
  EXPECT_EQ(stale.status.code(), err::kRecordChanged);
  EXPECT_EQ(saveMessage(stale, 25).id, 6);
  EXPECT_EQ(m.record().display("NAZIV"), "Promijenjeno d.o.o.");  // the other station's version

  m.record().setText(m.record().index("NAZIV"), cp1250("Moje ime"));
  ASSERT_TRUE(m.update().ok());  // compared with the version now shown
  EXPECT_NE(in(first_, "obligor list").output.find("Moje ime"), std::string::npos);
}

// The other station's open transaction holds an employee of obligor 1: the obligor's delete
// waits the lock timeout and is refused with the store's words, the obligor and its employees
// all kept; once the transaction ends the delete takes them all.
TEST_F(TwoStations, AHeldEmployeeStopsItsObligorsDeleteWhole) {
  Context station(second_.path());
  Table& pos = station.table("POS");
  Table& rad = station.table("RAD");
  ASSERT_EQ(pos.open(), 0) << pos.driverError();
  ASSERT_EQ(rad.open(), 0);
  const auto employeesOfObligor1 = [&] {
    int rows = 0;
    rad.record().clear();
    rad.record().setInteger(rad.record().index("REDBROJ"), 1);
    if (rad.set("KEYRBRFIRME") == 0)
      while (rad.next() == 0 && rad.record().integer(rad.record().index("REDBROJ")) == 1) ++rows;
    return rows;
  };
  const int employees = employeesOfObligor1();
  ASSERT_GT(employees, 0);
  ASSERT_EQ(rad.begin(), 0);
  rad.record().clear();
  rad.record().setInteger(rad.record().index("REDBROJ"), 1);
  ASSERT_EQ(rad.set("KEYRBRFIRME"), 0);
  ASSERT_EQ(rad.next(), 0);
  ASSERT_EQ(rad.put(), 0);

  const auto refused = in(first_, "obligor delete --number 1 --yes");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.output.find("Record Is Already Held"), std::string::npos) << refused.output;
  ASSERT_EQ(rad.commit(), 0);
  EXPECT_EQ(employeesOfObligor1(), employees);
  ASSERT_NO_FATAL_FAILURE(readObligor(pos, 1));

  const auto deleted = in(first_, "obligor delete --number 1 --yes");
  ASSERT_EQ(deleted.exitCode, 0) << deleted.output;
  EXPECT_EQ(employeesOfObligor1(), 0);
  EXPECT_EQ(pos.get("KEYREDBROJ"), err::kRecordNotFound);
}

// The archive of produced files is one for the installation: a file one station sent is listed
// and confirmed by the other.
TEST_F(TwoStations, TheArchiveOfProducedFilesIsShared) {
  const auto sent = in(first_,
                       "send --employer 1 --type 01 --year 2025 --month 11 --from 1 --to 30 "
                       "--date 15.12.2025");
  ASSERT_EQ(sent.exitCode, 0) << sent.output;
  const auto listed = in(second_, "archive list");
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  EXPECT_NE(listed.output.find("F0015001.TXT"), std::string::npos) << listed.output;
  const auto verified =
      in(second_, "archive verify '" + (first_ / "izlaz" / "F0015001.TXT").string() + "'");
  EXPECT_EQ(verified.exitCode, 0) << verified.output;
  EXPECT_NE(verified.output.find("Datoteka je jednaka: arhivirana datoteka 1 F0015001.TXT"),
            std::string::npos)
      << verified.output;
}

}  // namespace
}  // namespace obrazac
