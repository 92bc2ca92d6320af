/*
 * Decides which kind of source a folder holds by asking each known kind for a bid and keeping the
 * highest, and gives each kind its key word.
 */
#include "export/ExportSource.h"

#include "export/BackupFolderSource.h"
#include "export/OldDiarySource.h"

namespace {

struct SourceBidder {
    ExportSourceKind kind;
    int (*bid)(const std::u16string& folderText);
};

// The order matters on a tie: a later bid must be higher to win, so with bids of 2 and 2 OldDiary
// is chosen.
constexpr SourceBidder kBidders[] = {
    {ExportSourceKind::OldDiary, OldDiarySource::Bid},
    {ExportSourceKind::Backup, BackupFolderSource::Bid},
};

}  // namespace

const char* ExportSourceKindKey(ExportSourceKind kind) {
    switch (kind) {
    case ExportSourceKind::OldDiary: return "oldDiary";
    case ExportSourceKind::Backup: return "backup";
    case ExportSourceKind::None: break;
    }
    return "none";
}

ExportSourceKind ChooseExportSource(const std::u16string& folderText) {
    ExportSourceKind chosen = ExportSourceKind::None;
    int best = 0;
    for (const SourceBidder& bidder : kBidders) {
        const int bid = bidder.bid(folderText);
        if (bid > best) {
            best = bid;
            chosen = bidder.kind;
        }
    }
    return chosen;
}
