#include "data/keyed_cascade.h"

#include "data/cascade_store.h"
#include "data/context.h"
#include "data/dictionary.h"
#include "data/key_encoding.h"
#include "data/pg_table.h"
#include "data/store_error.h"

namespace obrazac {
namespace {

class CascadeRun {
 public:
  explicit CascadeRun(CascadeStore& store) : store_(store) {}

  CascadeOutcome run(const TableDecl& parent, std::int64_t rowid, const Record& record,
                     const CascadeHooks& hooks) {
    if (const int code = store_.begin()) return failed(code);
    int code = deleteChildren(parent, record);
    if (code == err::kOk && !outcome_.restricted) code = store_.removeRow(parent, rowid);
    if (code != err::kOk || outcome_.restricted) {
      store_.rollback();
      return code ? failed(code) : outcome_;
    }
    if (hooks.beforeCommit) hooks.beforeCommit();
    if (const int rc = store_.commit()) return failed(rc);
    return outcome_;
  }

 private:
  CascadeOutcome failed(int code) {
    outcome_.code = code;
    outcome_.driverError = store_.driverError();
    return outcome_;
  }

  int deleteChildren(const TableDecl& table, const Record& record) {
    for (const auto& rel : allRelations()) {
      if (rel.parent != table.prefix || rel.onDelete == DeleteRule::None) continue;
      const TableDecl& child = *tableByPrefix(rel.child);
      if (!store_.holds(child)) continue;  // no table, no children
      if (const int code = applyRule(rel, record, child)) return code;
      if (outcome_.restricted) return err::kOk;
    }
    return err::kOk;
  }

  int applyRule(const RelationDecl& rel, const Record& parentRecord, const TableDecl& child) {
    const auto key = static_cast<std::size_t>(child.keyIndex(rel.childKey));
    // The children are the records whose leading key components equal the parent's link fields.
    Record probe(child);
    for (const auto& [parentField, childField] : rel.links)
      copyField(parentRecord, parentRecord.index(parentField), probe, probe.index(childField));
    const std::string from =
        CompiledKey::compile(child, child.keys[key]).encodePrefix(probe, rel.links.size());
    const auto to = keyPrefixEnd(from);

    std::vector<ChildRow> rows;
    if (const int code = store_.children(child, key, from, to, rows)) return code;
    if (rows.empty()) return err::kOk;

    switch (rel.onDelete) {
      case DeleteRule::Restrict:
        outcome_.restricted = true;
        outcome_.restrictingFile = child.file;
        return err::kOk;
      case DeleteRule::Clear:
        for (auto& [row, rec] : rows) {
          for (const auto& link : rel.links) {
            const int f = rec.index(link.second);
            if (isTextField(rec.field(f)))
              rec.setText(f, "");
            else
              rec.setInteger(f, 0);
          }
          if (const int code = store_.rewrite(child, row, rec)) return code;
        }
        return err::kOk;
      case DeleteRule::Cascade:
        for (const auto& [row, rec] : rows)
          if (const int code = deleteChildren(child, rec); code || outcome_.restricted) return code;
        return store_.removeRange(child, key, from, to);
      case DeleteRule::None:
        return err::kOk;
    }
    return err::kOk;
  }

  static void copyField(const Record& from, int fromIndex, Record& to, int toIndex) {
    if (isTextField(from.field(fromIndex)))
      to.setText(toIndex, from.text(fromIndex));
    else
      to.setInteger(toIndex, from.integer(fromIndex));
  }

  CascadeStore& store_;
  CascadeOutcome outcome_;
};

}  // namespace

bool hasDeleteRules(const TableDecl& parent) {
  for (const auto& rel : allRelations())
    if (rel.parent == parent.prefix && rel.onDelete != DeleteRule::None) return true;
  return false;
}

CascadeOutcome deleteWithChildren(Context& context, const TableDecl& parent, std::int64_t rowid,
                                  const Record& parentRecord, const CascadeHooks& hooks) {
  const auto store = onServer(context, parent) ? serverCascadeStore(context)
                                               : embeddedCascadeStore(context.workDir(), parent);
  return CascadeRun(*store).run(parent, rowid, parentRecord, hooks);
}

}  // namespace obrazac
