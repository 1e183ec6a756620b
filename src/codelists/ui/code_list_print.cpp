#include "codelists/ui/code_list_print.h"

#include <QPointer>
#include <memory>

#include "frame/ui/process_report.h"

namespace obrazac::ui {

void printReport(ProcedureWindow& window, const QString& title,
                 std::shared_ptr<prints::RecordReport> report, std::function<void()> after) {
  Table& table = window.thread().table(report->prefix());
  QPointer<ProcedureWindow> self(&window);
  runReport(window.desktop(), &window, recordReportJob(title, table, std::move(report)),
            [self, after = std::move(after)](ReportEnd) {
              if (self && after) after();
            });
}

}  // namespace obrazac::ui
