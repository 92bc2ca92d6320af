#pragma once

#include <cstdint>
#include <string>

#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"

// What a front end shows of a run while it goes (the conversion's, the
// export's): the dialog, the terminal, or a test. The run decides what is
// said; the observer only shows it.
class RunObserver {
public:
    // done of total days; the first call (done 0) comes as the walk over the days begins.
    virtual void OnProgress(std::int64_t done, std::int64_t total) = 0;
    // A message the person acknowledges before the run goes on (the dialog's box).
    virtual void ShowMessage(const std::u16string& text) = 0;
    // What became of a day of the range as it ends, for observers that show
    // each day (its messages have been shown already); entry holds what was read.
    virtual void OnDayAccounted(const DayAccount& day, const CDiaryEntry& entry) {
        (void)day;
        (void)entry;
    }
    // Asked after each day: true when the person wants the run to stop (Ctrl-C,
    // the dialog's キャンセル answered yes). The run ends after the day in hand.
    virtual bool StopRequested() { return false; }

protected:
    ~RunObserver() = default;
};
