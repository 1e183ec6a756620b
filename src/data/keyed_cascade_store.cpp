// The delete rules' store on the embedded files: the parent's file with the file of every table a
// rule reaches attached, so one transaction spans them and a crash leaves all of it or none.
#include <map>
#include <set>

#include "data/cascade_store.h"
#include "data/context.h"
#include "data/dictionary.h"
#include "data/keyed_schema.h"
#include "data/keyed_table.h"
#include "data/sqlite_statement.h"
#include "data/store_error.h"

namespace obrazac {
namespace {

class EmbeddedCascadeStore final : public CascadeStore {
 public:
  EmbeddedCascadeStore(const std::filesystem::path& workDir, const TableDecl& parent)
      : workDir_(workDir), parent_(parent) {}
  ~EmbeddedCascadeStore() override {
    if (db_) sqlite3_close_v2(db_);
  }

  int begin() override {
    int rc = sql::open(tablePath(workDir_, parent_).string(), &db_,
                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db_, 5000);
      sqlite3_extended_result_codes(db_, 1);
      rc = attachChildren(parent_);
    }
    if (rc == SQLITE_OK) rc = sql::exec(db_, "BEGIN IMMEDIATE");
    return failed(rc);
  }

  int commit() override {
    const int rc = sql::exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
      const int code = failed(rc);
      sql::exec(db_, "ROLLBACK");
      return code;
    }
    for (const auto& file : touched_) ++fileGeneration(file);
    return err::kOk;
  }

  void rollback() override { sql::exec(db_, "ROLLBACK"); }

  bool holds(const TableDecl& child) override { return alias(child) != nullptr; }

  int children(const TableDecl& child, std::size_t key, const std::string& from,
               const std::optional<std::string>& to, std::vector<ChildRow>& rows) override {
    const KeyedSchema schema(child);
    sql::Statement s(
        db_, schema.selectSql("NULL", *alias(child)) + schema.keyRangeSql(key, to.has_value()));
    schema.bindKeyRange(s, key, from, to);
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
      rows.emplace_back(s.integer(0), Record(child));
      schema.loadRecord(s, 3, rows.back().second);
    }
    return failed(rc == SQLITE_DONE ? SQLITE_OK : rc);
  }

  int rewrite(const TableDecl& child, std::int64_t row, const Record& record) override {
    const KeyedSchema schema(child);
    sql::Statement update(db_, schema.updateSql(false, *alias(child)));
    std::vector<std::string> values;  // kept alive until the step is done
    schema.bindRecord(update, record, values);
    update.bind(schema.parameterCount() + 1, row);
    return failed(done(update.step()));
  }

  int removeRange(const TableDecl& child, std::size_t key, const std::string& from,
                  const std::optional<std::string>& to) override {
    const KeyedSchema schema(child);
    sql::Statement del(db_, "DELETE FROM " + schema.qualifiedTable(*alias(child)) +
                                schema.keyRangeSql(key, to.has_value()));
    schema.bindKeyRange(del, key, from, to);
    return failed(done(del.step()));
  }

  int removeRow(const TableDecl& parent, std::int64_t row) override {
    const KeyedSchema schema(parent);
    sql::Statement del(db_, "DELETE FROM " + schema.qualifiedTable("main") + " WHERE rowid = ?1");
    del.bind(1, row);
    if (const int code = failed(done(del.step()))) return code;
    return sqlite3_changes(db_) == 0 ? err::kRecordNotAvailable : err::kOk;
  }

 private:
  static int done(int rc) { return rc == SQLITE_DONE ? SQLITE_OK : rc; }

  int failed(int rc) {
    if (rc == SQLITE_OK) return err::kOk;
    driverError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return sql::storeCodeOf(rc);
  }

  // Attaches the file of every table that a delete rule can reach, once per file.
  int attachChildren(const TableDecl& table) {
    touched_.insert(tablePath(workDir_, table));
    for (const auto& rel : allRelations()) {
      if (rel.parent != table.prefix || rel.onDelete == DeleteRule::None) continue;
      const TableDecl& child = *tableByPrefix(rel.child);
      const auto path = tablePath(workDir_, child);
      if (aliases_.count(child.file) || child.file == parent_.file) continue;
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) continue;  // no file, no children
      const std::string name = "c" + std::to_string(aliases_.size() + 1);
      sql::Statement attach(db_, "ATTACH DATABASE ?1 AS " + name);
      attach.bindText(1, path.string());
      if (const int rc = attach.step(); rc != SQLITE_DONE) return rc;
      aliases_[child.file] = name;
      if (const int rc = attachChildren(child); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }

  const std::string* alias(const TableDecl& t) const {
    static const std::string main = "main";
    if (t.file == parent_.file) return &main;
    const auto it = aliases_.find(t.file);
    return it == aliases_.end() ? nullptr : &it->second;
  }

  const std::filesystem::path& workDir_;
  const TableDecl& parent_;
  sqlite3* db_ = nullptr;
  std::map<std::string, std::string> aliases_;  // child file -> attached schema name
  std::set<std::filesystem::path> touched_;
};

}  // namespace

std::unique_ptr<CascadeStore> embeddedCascadeStore(const std::filesystem::path& workDir,
                                                   const TableDecl& parent) {
  return std::make_unique<EmbeddedCascadeStore>(workDir, parent);
}

}  // namespace obrazac
