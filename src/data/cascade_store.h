// What a delete by the delete rules needs of a store, so that one walk of the rules serves the
// embedded files and the server: one transaction over the parent's and the children's tables,
// the children of a key range read, changed or deleted inside it. Every call answers the store's
// error code (0 = success) and keeps the driver's words of the last failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/record.h"

namespace obrazac {

class Context;

// A child record and the row it lies in.
using ChildRow = std::pair<std::int64_t, Record>;

class CascadeStore {
 public:
  virtual ~CascadeStore() = default;

  // Starts the transaction over the parent's table and every table its rules reach.
  virtual int begin() = 0;
  virtual int commit() = 0;
  virtual void rollback() = 0;

  // Whether the child's table exists at all (a table that was never made has no children).
  virtual bool holds(const TableDecl& child) = 0;
  // The records whose key `key` lies in [from, to) (to absent: every key from `from` on).
  virtual int children(const TableDecl& child, std::size_t key, const std::string& from,
                       const std::optional<std::string>& to, std::vector<ChildRow>& rows) = 0;
  virtual int rewrite(const TableDecl& child, std::int64_t row, const Record& record) = 0;
  virtual int removeRange(const TableDecl& child, std::size_t key, const std::string& from,
                          const std::optional<std::string>& to) = 0;
  // Deletes the parent's row: err::kRecordNotAvailable when it is no longer there.
  virtual int removeRow(const TableDecl& parent, std::int64_t row) = 0;

  const std::string& driverError() const { return driverError_; }

 protected:
  std::string driverError_;
};

// The store of the parent's SQLite file in the working folder, its children's files attached.
std::unique_ptr<CascadeStore> embeddedCascadeStore(const std::filesystem::path& workDir,
                                                   const TableDecl& parent);
// The context's server connection; its transaction when one is open, a savepoint inside it.
std::unique_ptr<CascadeStore> serverCascadeStore(Context& context);

}  // namespace obrazac
