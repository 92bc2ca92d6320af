#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion/ReadAhead.h"
#include "diary/DayAccount.h"
#include "diary/DiaryEntry.h"
#include "diary/RunAccount.h"

enum class ExportFormat { Html, Markdown, DayOne };

// "html", "markdown", "dayone"; nullopt for any other word.
std::optional<ExportFormat> ParseExportFormat(const std::string& word);
const char* ExportFormatKey(ExportFormat format);

// An attachment saved under another name than the diary gives it.
struct NameChange {
    VariantDate day;
    int slot = 0;
    std::u16string original;
    std::u16string saved;
};

// Day One: an attachment named in the entry's text but not carried.
struct NamedOnly {
    enum class Reason {
        NoKind,        // no photo, video, audio or PDF
        NotConverted,  // a BMP picture that could not be turned into PNG
    };
    VariantDate day;
    int slot = 0;
    std::u16string name;
    Reason reason = Reason::NoKind;
};

// What an export tells beside the account of the days.
struct ExportNotes {
    std::vector<NameChange> namesChanged;
    std::vector<NamedOnly> namedOnly;
};

// One output format. Days come in date order, each read whole; an attachment
// whose bytes cannot be read while it is copied is marked lost in the account
// and left out of the day. Errors of the output escape as CFileException.
// What a format makes of a day that needs nothing but the day itself, made
// ahead of the day's turn.
struct PreparedDay : DayPreparation {
    std::string text;  // the format's own: a Markdown note or a Day One entry before its attachments
    std::size_t HeldBytes() const override;
};

class ExportWriter {
public:
    virtual ~ExportWriter() = default;
    // Runs on either thread while earlier days are written, two days at once:
    // it may use nothing that writing changes.
    virtual std::unique_ptr<PreparedDay> PrepareDay(const CDiaryEntry& entry) const = 0;
    virtual void WriteDay(const CDiaryEntry& entry, PreparedDay& day, DayAccount& account, ExportNotes& notes) = 0;
    // After the last day: what needs every day (indexes, the archive's end).
    virtual void Finish(ExportNotes& notes) = 0;
    // How many of the days handed over so far are whole on disk and will stay
    // there: a day held back (a page waiting for its next day, entries waiting
    // for the archive's end) counts only once it is written.
    virtual std::size_t DaysKept() const = 0;
    // Whether the index-th day handed over (from 0) is whole on disk and will
    // stay; asked of the days past DaysKept() when the export stops, since a
    // writer may keep a later day before an earlier one.
    virtual bool DayKept(std::size_t index) const { return index < DaysKept(); }
    // Whether Finish may write on a second thread beside this one.
    void AllowSecondThread(bool allowed) { m_bSecondThread = allowed; }

protected:
    bool m_bSecondThread = false;
};

// The writer of format into outputFolder (a folder text, existing and empty),
// for days up to lastDay, the range's last.
std::unique_ptr<ExportWriter> MakeExportWriter(ExportFormat format, const std::u16string& outputFolder,
                                               const VariantDate& lastDay);
