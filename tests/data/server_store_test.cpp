// What only the server store has: logins and roles, rows held by another station's transaction,
// and URIs whose password must never be shown.
#include <gtest/gtest.h>

#include <memory>

#include "data/context.h"
#include "data/pg_connection.h"
#include "data/record_manager.h"
#include "support/server_database.h"
#include "support/temp_dir.h"

namespace obrazac {
namespace {

using testing::ServerDatabase;
using testing::TempDir;
using testing::withParameter;

std::string asUser(std::string uri, const std::string& user) {
  const auto at = uri.find("user=");
  const auto end = uri.find('&', at);
  return uri.replace(at, end == std::string::npos ? std::string::npos : end - at, "user=" + user);
}

TEST(ServerUri, ThePasswordIsNeverShown) {
  const std::pair<const char*, const char*> cases[] = {
      {"postgresql://ana:tajna@db.ured.hr/obrazac", "postgresql://ana@db.ured.hr/obrazac"},
      {"postgres://ana:t%40jna@db:5433/obrazac?sslmode=require",
       "postgres://ana@db:5433/obrazac?sslmode=require"},
      {"postgresql:///obrazac?host=/run/postgresql&password=tajna&user=ana",
       "postgresql:///obrazac?host=/run/postgresql&user=ana"},
      {"postgresql:///obrazac?user=ana&password=tajna", "postgresql:///obrazac?user=ana"},
      {"postgresql:///obrazac?password=tajna", "postgresql:///obrazac"},
      {"postgresql:///obrazac?host=/run/postgresql&user=ana",
       "postgresql:///obrazac?host=/run/postgresql&user=ana"},
  };
  for (const auto& [uri, shown] : cases) EXPECT_EQ(pg::withoutPassword(uri), shown) << uri;
}

TEST(ServerStore, ARefusedLoginSaysSoWithoutThePassword) {
  std::unique_ptr<ServerDatabase> db;
  OBRAZAC_SERVER_DATABASE(db);
  TempDir dir;
  Context ctx(dir.path(), {withParameter(asUser(db->uri(), "nepoznata"), "password=tajna99")});
  Table& pos = ctx.table("POS");
  EXPECT_EQ(pos.open(), err::kFileSystemError);
  EXPECT_NE(pos.driverError().find("Poslužitelj je odbio prijavu"), std::string::npos)
      << pos.driverError();
  EXPECT_EQ(pos.driverError().find("tajna99"), std::string::npos);
}

// A bookkeeper's role that may read the tables but not write them: a writing open is refused
// with error 5, so the windows fall back to a read-only open, which reads.
TEST(ServerStore, ARoleWithoutWriteRightsOpensReadOnly) {
  std::unique_ptr<ServerDatabase> db;
  OBRAZAC_SERVER_DATABASE(db);
  TempDir dir;
  {
    Context admin(dir.path(), {db->uri()});
    Table& pos = admin.table("POS");
    ASSERT_EQ(pos.open(), 0) << pos.driverError();
    pos.record().setInteger(pos.record().index("REDBROJ"), 1);
    pos.record().setText(pos.record().index("NAZIV"), "Prvi");
    ASSERT_EQ(pos.add(), 0);
  }
  const std::string role = db->name() + "_citac";
  ASSERT_TRUE(db->run("CREATE ROLE " + role + " LOGIN"));
  ASSERT_TRUE(db->run("GRANT SELECT ON \"TBPOSLOD\" TO " + role));
  Context reader(dir.path(), {asUser(db->uri(), role)});
  Table& pos = reader.table("POS");
  EXPECT_EQ(pos.open(), err::kAccessDenied);
  ASSERT_EQ(pos.open(AccessMode::ReadOnly), 0) << pos.driverError();
  EXPECT_EQ(pos.records(), 1);
  // a table the role may not even create
  EXPECT_NE(reader.table("OPC").open(), 0);
  reader.closeAll();
  db->run("DROP OWNED BY " + role);
  db->run("DROP ROLE " + role);
}

// Two stations on a server database whose URI sets a short lock timeout.
class HeldRows : public ::testing::Test {
 protected:
  void SetUp() override {
    OBRAZAC_SERVER_DATABASE(db_);
    store_.uri = withParameter(db_->uri(), "options=-c%20lock_timeout%3D100");
    a_ = std::make_unique<Context>(dir_.path(), store_);
    b_ = std::make_unique<Context>(dir_.path(), store_);
  }

  std::unique_ptr<ServerDatabase> db_;
  TempDir dir_;
  StoreLocation store_;
  std::unique_ptr<Context> a_, b_;
};

// A row another station's open transaction changed is held until that transaction ends: a
// change of it waits the URI's lock timeout, then gives up with "Record Is Already Held".
TEST_F(HeldRows, ARowHeldByAnotherStationsTransactionIsRefusedAsHeld) {
  Table& pa = a_->table("POS");
  Table& pb = b_->table("POS");
  ASSERT_EQ(pa.open(), 0) << pa.driverError();
  ASSERT_EQ(pb.open(), 0);
  pa.record().setInteger(pa.record().index("REDBROJ"), 1);
  ASSERT_EQ(pa.add(), 0);
  ASSERT_EQ(pa.begin(), 0);
  ASSERT_EQ(pa.get("KEYREDBROJ"), 0);
  ASSERT_EQ(pa.put(), 0);

  pb.record().setInteger(pb.record().index("REDBROJ"), 1);
  ASSERT_EQ(pb.get("KEYREDBROJ"), 0);
  EXPECT_EQ(pb.put(), err::kRecordHeld);
  EXPECT_EQ(pb.errorText(), "Record Is Already Held");
  ASSERT_EQ(pa.commit(), 0);
  EXPECT_EQ(pb.put(), 0);
}

// An obligor's delete meets an employee another station's transaction holds: it waits the lock
// timeout and is refused as held with nothing deleted. Inside a transaction of its own station
// the refusal undoes only the delete, not the changes made before it.
TEST_F(HeldRows, ADeleteThatMeetsAHeldChildIsRefusedWhole) {
  Table& pos = a_->table("POS");
  Table& rad = a_->table("RAD");
  ASSERT_EQ(pos.open(), 0) << pos.driverError();
  ASSERT_EQ(rad.open(), 0);
  for (const int obligor : {1, 2}) {
    pos.record().setInteger(pos.record().index("REDBROJ"), obligor);
    ASSERT_EQ(pos.add(), 0);
    rad.record().setInteger(rad.record().index("REDBROJ"), obligor);
    rad.record().setText(rad.record().index("JMBG"), "1503975123451");
    ASSERT_EQ(rad.add(), 0);
  }
  Table& held = b_->table("RAD");
  ASSERT_EQ(held.open(), 0);
  ASSERT_EQ(held.begin(), 0);
  held.record().setInteger(held.record().index("REDBROJ"), 2);
  held.record().setText(held.record().index("JMBG"), "1503975123451");
  ASSERT_EQ(held.get("KEYRBRFIRME"), 0);
  ASSERT_EQ(held.put(), 0);

  RecordManager m(*a_, "POS");
  ASSERT_EQ(m.table().begin(), 0);
  pos.record().setInteger(pos.record().index("REDBROJ"), 3);
  ASSERT_EQ(pos.add(), 0);
  pos.record().setInteger(pos.record().index("REDBROJ"), 2);
  ASSERT_EQ(pos.get("KEYREDBROJ"), 0);
  const SaveResult refused = m.remove();
  EXPECT_EQ(refused.outcome, SaveOutcome::StoreError);
  EXPECT_EQ(refused.status.code(), err::kRecordHeld);
  ASSERT_EQ(m.table().commit(), 0) << m.table().driverError();
  EXPECT_EQ(pos.records(), 3);
  EXPECT_EQ(rad.records(), 2);

  ASSERT_EQ(held.commit(), 0);
  ASSERT_EQ(pos.get("KEYREDBROJ"), 0);
  EXPECT_TRUE(m.remove().ok());
  EXPECT_EQ(pos.records(), 2);
  EXPECT_EQ(rad.records(), 1);
}

}  // namespace
}  // namespace obrazac
