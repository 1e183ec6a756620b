// The delete rules' store on the server: the context's connection, so the delete joins the
// context's transaction when one is open (as a savepoint, so that a refusal undoes only the
// delete) and is a transaction of its own otherwise.
#include <set>

#include "data/cascade_store.h"
#include "data/context.h"
#include "data/keyed_schema.h"
#include "data/pg_connection.h"
#include "data/pg_table.h"
#include "data/store_error.h"

namespace obrazac {
namespace {

constexpr const char* kSavepoint = "SAVEPOINT obrazac_cascade";

class ServerCascadeStore final : public CascadeStore {
 public:
  explicit ServerCascadeStore(Context& context) : context_(context) {}
  ~ServerCascadeStore() override {
    if (open_) rollback();
  }

  int begin() override {
    std::string why;
    conn_ = context_.server(why);
    if (!conn_) return failed(err::kFileSystemError, why);
    nested_ = conn_->inTransaction();
    const int rc = nested_ ? conn_->run(kSavepoint, why) : conn_->begin(why);
    open_ = rc == err::kOk;
    return failed(rc, why);
  }

  int commit() override {
    std::string why;
    open_ = false;
    const int rc =
        nested_ ? conn_->run("RELEASE SAVEPOINT obrazac_cascade", why) : conn_->commit(why);
    if (rc) return failed(rc, why);
    for (const auto* table : touched_) ++serverGeneration(context_, KeyedSchema(*table, kServer));
    return err::kOk;
  }

  void rollback() override {
    std::string why;
    open_ = false;
    if (!nested_) {
      conn_->rollback(why);
    } else if (conn_->run("ROLLBACK TO SAVEPOINT obrazac_cascade", why) == err::kOk) {
      conn_->run("RELEASE SAVEPOINT obrazac_cascade", why);
    }
  }

  bool holds(const TableDecl& child) override {
    pg::Statement s(*conn_, "SELECT to_regclass($1) IS NOT NULL");
    s.bindText(1, KeyedSchema(child, kServer).table);
    return s.execute() == err::kOk && s.nextRow() && s.blob(0) == std::string_view("\1", 1);
  }

  int children(const TableDecl& child, std::size_t key, const std::string& from,
               const std::optional<std::string>& to, std::vector<ChildRow>& rows) override {
    const KeyedSchema schema(child, kServer);
    // FOR UPDATE: a row another station holds stops the delete here, with its lock timeout.
    pg::Statement s(
        *conn_, schema.selectSql("NULL") + schema.keyRangeSql(key, to.has_value()) + " FOR UPDATE");
    schema.bindKeyRange(s, key, from, to);
    if (const int rc = s.execute()) return failed(rc, s.driverError());
    while (s.nextRow()) {
      rows.emplace_back(s.integer(0), Record(child));
      schema.loadRecord(s, 3, rows.back().second);
    }
    return err::kOk;
  }

  int rewrite(const TableDecl& child, std::int64_t row, const Record& record) override {
    const KeyedSchema schema(child, kServer);
    pg::Statement update(*conn_, schema.updateSql(false));
    std::vector<std::string> values;
    schema.bindRecord(update, record, values);
    update.bind(schema.parameterCount() + 1, row);
    touched_.insert(&child);
    return failed(update.execute(), update.driverError());
  }

  int removeRange(const TableDecl& child, std::size_t key, const std::string& from,
                  const std::optional<std::string>& to) override {
    const KeyedSchema schema(child, kServer);
    pg::Statement del(*conn_,
                      "DELETE FROM " + schema.table + schema.keyRangeSql(key, to.has_value()));
    schema.bindKeyRange(del, key, from, to);
    touched_.insert(&child);
    return failed(del.execute(), del.driverError());
  }

  int removeRow(const TableDecl& parent, std::int64_t row) override {
    const KeyedSchema schema(parent, kServer);
    pg::Statement del(*conn_, "DELETE FROM " + schema.table + " WHERE _row = $1");
    del.bind(1, row);
    touched_.insert(&parent);
    if (const int rc = del.execute()) return failed(rc, del.driverError());
    return del.changes() == 0 ? err::kRecordNotAvailable : err::kOk;
  }

 private:
  static constexpr SqlDialect kServer = SqlDialect::Postgres;

  int failed(int rc, const std::string& why) {
    if (rc) driverError_ = why;
    return rc;
  }

  Context& context_;
  pg::Connection* conn_ = nullptr;
  bool nested_ = false;
  bool open_ = false;
  std::set<const TableDecl*> touched_;
};

}  // namespace

std::unique_ptr<CascadeStore> serverCascadeStore(Context& context) {
  return std::make_unique<ServerCascadeStore>(context);
}

}  // namespace obrazac
