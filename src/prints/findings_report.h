// The printed report of the formal control's findings (IzvjesceOgreskama): a page header with
// the sender and the first form header of the checked file, cut from its lines 1 and 2 as
// records of types 0 and 3 whatever they hold, then one block per finding in the order of line
// number and field code, each laid out as the walk reaches it. Without findings there are no
// pages.
#pragma once

#include <memory>
#include "data/context.h"

#include "prints/page.h"
#include "prints/record_report.h"

namespace obrazac::prints {

// The report over TBIZLAZ1.DAT; the header lines are read from `ctx` at once.
std::unique_ptr<RecordReport> findingsRecordReport(Context& ctx);

// The whole report in one go.
Pages findingsReport(Context& ctx);

}  // namespace obrazac::prints
