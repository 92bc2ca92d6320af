/*
 * Compares two diary entries field by field and gathers every difference as a name and a sentence
 * of detail. Texts go through one helper and attachment bytes through another, each adding to the
 * same list only when the sides differ, so an empty result means that no difference was found.
 * Bytes that cannot be read also become an entry in the list, and the comparison goes on with the
 * remaining fields.
 */
#include "checking/EntryDifferences.h"

#include <algorithm>

#include "platform/FailureWhat.h"
#include "platform/FileException.h"
#include "platform/FileFailure.h"
#include "platform/Utf8.h"

namespace {

// Texts longer than this are told apart by position, not printed whole.
constexpr std::size_t kShownUnits = 40;

template <typename Sequence>
std::size_t FirstDifference(const Sequence& a, const Sequence& b) {
    // When one side is the beginning of the other, the result is the shorter length: "abc" against
    // "abcd" gives 3.
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

void CompareText(std::vector<EntryDifference>& out, const std::string& item, const std::u16string& source,
                 const std::u16string& backup) {
    if (source == backup) return;
    std::string detail;
    // Both sides must fit: 40 units against 40 are printed, 40 against 41 are described by length
    // and position.
    if (source.size() <= kShownUnits && backup.size() <= kShownUnits) {
        detail = "source \"" + Utf16ToUtf8(source) + "\", backup \"" + Utf16ToUtf8(backup) + "\"";
    } else {
        detail = "source " + std::to_string(source.size()) + " code units, backup " + std::to_string(backup.size()) +
                 ", first difference at unit " + std::to_string(FirstDifference(source, backup));
    }
    out.push_back({item, detail});
}

// Both sides are read from their files through small buffers, whatever their size.
void CompareBytes(std::vector<EntryDifference>& out, const std::string& item, const CByteSource& source,
                  const CByteSource& backup) {
    ByteComparison comparison;
    try {
        comparison = CompareByteSources(source, backup);
    } catch (const CByteSourceChanged& change) {
        // Caught here and not passed on, so that one changing file does not end the comparison of
        // the other slots or days.
        out.push_back({item, "cannot be compared: " + Utf16ToUtf8(change.Path()) + " changed while it was read (" +
                                 change.what() + ")"});
        return;
    } catch (const CFileException& error) {
        out.push_back(
            {item, "cannot be compared: " + FailureFromException(error.Path(), kFailureCannotBeRead, error).Text() +
                       " (" + Utf16ToUtf8(error.Path()) + ")"});
        return;
    }
    if (comparison.same) return;
    out.push_back({item, "source " + std::to_string(source.Size()) + " bytes, backup " + std::to_string(backup.Size()) +
                             ", first difference at byte " + std::to_string(comparison.firstDifference)});
}

}  // namespace

std::vector<EntryDifference> CompareEntries(const CDiaryEntry& source, const CDiaryEntry& backup) {
    std::vector<EntryDifference> out;
    CompareText(out, "title", source.m_strTitle, backup.m_strTitle);
    for (int i = 0; i < kMarkCount; ++i) {
        if (source.m_nMark[i] == backup.m_nMark[i]) continue;
        out.push_back({"mark " + std::to_string(i + 1), "source " + std::to_string(source.m_nMark[i]) + ", backup " +
                                                            std::to_string(backup.m_nMark[i])});
    }
    CompareText(out, "body", source.m_strBody, backup.m_strBody);
    // The detail gives only the two counts, so equal numbers here mean that the strings themselves
    // differ.
    if (source.m_astrExtra != backup.m_astrExtra) {
        out.push_back({"extra strings", "source " + std::to_string(source.m_astrExtra.size()) + ", backup " +
                                            std::to_string(backup.m_astrExtra.size())});
    }
    for (int slot = 0; slot < kAttachmentSlots; ++slot) {
        // Slots are numbered from 0 in the item names, while marks above are numbered from 1.
        const std::string prefix = "slot " + std::to_string(slot) + " ";
        CompareText(out, prefix + "note", source.m_strAttachNote[slot], backup.m_strAttachNote[slot]);
        CompareBytes(out, prefix + "bytes", source.m_srcAttachData[slot], backup.m_srcAttachData[slot]);
        CompareText(out, prefix + "name", source.m_strAttachName[slot], backup.m_strAttachName[slot]);
    }
    return out;
}
