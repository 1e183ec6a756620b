#include "submission/sending_run.h"

#include "form/form_request.h"
#include "form/page_a.h"
#include "form/page_b.h"
#include "submission/run_guard.h"

namespace obrazac::submission {

// Why a run that found no monthly data for the form stops.
constexpr const char* kNoRows = "Obrada prekinuta. Preuzeto 0 redaka";

SendingOutcome runSending(Context& ctx, form::SendingHeader& header, const Clock& clock,
                          RunReporter& reporter) {
  SendingOutcome out;
  // The header checks, the authorised person first; they read the parameters and the obligor.
  const auto check = form::checkProcessing(ctx, header);
  for (const auto& notice : check.notices) reporter.message(notice.text);
  if (check.failure) {
    out.failedCheck = check.failure;
    out.status = Status::refused(check.failure->text);
    reporter.message(out.status.text());
    return out;
  }
  const Record& apl = ctx.table("APL").record();
  const Record& pos = ctx.table("POS").record();

  // The form's identity and the names of the files it goes into.
  const form::FormRequest form = form::formRequestOf(header, pos.text(pos.index("JMBG")));
  const FormFiles files = formFilesOf(apl, form, ctx.workDir());
  out.outputFile = files.output;
  out.collectiveFile = files.collective;

  // The run changes page B, page A, the obligor's form number and the list, all or nothing.
  RunGuard guard(ctx, reporter, clock);
  if (!guard.begin({"OSI", "A", "POS", "TBT"}, files.output.parent_path())) {
    out.status = guard.refusal();
    return out;
  }

  // Page B from the monthly data, then page A; each has shown why it stopped.
  const auto pageB = form::buildPageBRows(ctx, form, reporter);
  if (!pageB.status.ok() || pageB.taken == 0) {
    out.status = pageB.status.ok() ? Status::refused(kNoRows) : pageB.status;
    return out;
  }
  if (const auto pageA = form::buildPageA(ctx, form, reporter); !pageA.built()) {
    out.status = pageA.status.ok() ? Status::refused(kNoRows) : pageA.status;
    return out;
  }
  finishSubmission(ctx, header, form, files, RowOrigin::MonthlyData, guard, reporter, out);
  return out;
}

}  // namespace obrazac::submission
