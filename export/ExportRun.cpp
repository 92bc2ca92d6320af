#include "export/ExportRun.h"

#include "conversion/DayStep.h"

void ExportDays(CExportSource& source, ExportWriter& writer, const VariantDate& first, const VariantDate& last,
                ExportResult& result, ExportProgress* progress) {
    RunAccount& account = result.account;
    account.daysInRange = last.IsBefore(first) ? 0 : last.Difference(first).WholeDays() + 1;
    if (progress) progress->Start(account.daysInRange);
    WalkDays(first, last, [&](const VariantDate& day) {
        CDiaryEntry entry;
        DayAccount dayAccount = source.Read(day, entry);
        if (dayAccount.outcome == DayOutcome::Converted)
            writer.WriteDay(entry, ParseBody(entry.m_strBody), dayAccount, result.notes);
        account.Record(dayAccount);
        if (progress) progress->Step();
    });
    writer.Finish(result.notes);
    if (progress) progress->Finish();
}
