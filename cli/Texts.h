#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "diary/DayAccount.h"
#include "diary/RunRefusal.h"
#include "export/ExportWriter.h"
#include "platform/FileFailure.h"

// Every text of the command line's own, in English and in Japanese, in one
// place: the help, usage errors and refusals, and the words of the summaries.
// %1, %2... stand for the values Fill puts in. Labels are bare; each summary
// pads them to its column (PadToColumn) so that its values line up.
struct CommandTexts {
    // The help, and the line that points to it after a usage error.
    const char* help;
    const char* seeHelp;

    // Usage errors.
    const char* noCommand;
    const char* unknownCommand;  // %1 the command
    const char* unknownOption;   // %1 the option
    const char* needsDate;       // %1 --from or --to
    const char* notADate;        // %1 --from or --to, %2 what was given
    const char* formatOfExport;
    const char* formatValues;
    const char* threadsValues;
    const char* needsSourceAndOutput;  // %1 the command
    const char* needsSource;           // %1 the command
    const char* exportNeedsFormat;
    const char* fromAfterTo;  // %1 --from, %2 --to
    const char* sourceEmpty;
    const char* outputEmpty;

    // Refusals before a run starts, one field for each kind (read through
    // RefusalText). %1 the folder or file, or the first and %2 the last day.
    struct {
        const char* sourcePathTooLong;       // %1 the diary folder
        const char* bookNotFound;            // the book file's path follows on a line of its own
        const char* bookIsFolder;            // as bookNotFound
        const char* bookCannotOpen;          // as bookNotFound, with the system's reason
        const char* bookDamaged;             // as bookNotFound, with where it is damaged
        const char* noMonthFolder;           // %1 the diary folder
        const char* rangeReversed;           // %1, %2 the first and the last day
        const char* rangeWithoutDiary;       // %1, %2 the diary's first and last day with a day file
        const char* diaryWithoutDays;        // %1 the diary folder
        const char* outputPathTooLong;       // %1 the output folder
        const char* outputNotFound;          // %1 the output folder
        const char* outputInUse;             // %1 the output folder
        const char* outputUnfinished;        // %1 the output folder
        const char* outputOverlapsSource;    // %1 the output folder
        const char* noExportSource;          // %1 the source folder
        const char* exportSourceUnfinished;  // %1 the source folder
        const char* noExportOutput;
        const char* backupWithoutDays;  // %1 the backup folder
        const char* outputNotCreated;   // %1 the output folder
        const char* outputIsFile;       // %1 the output folder
        const char* outputNotListed;    // %1 the output folder
    } refusal;

    // Days: "1 day", "2 days" (%1 the number).
    const char* oneDay;
    const char* manyDays;
    const char* progressDays;  // %1 done, %2 of all (the progress bar)
    const char* dayToDay;      // %1 to %2
    const char* rangeValue;    // %1 to %2 (%3 the days)
    const char* none;

    // The account of days and files (convert, inspect, verify, export).
    int accountColumn;
    const char* daysInRange;
    const char* daysConverted;
    const char* attachments;
    const char* attachmentsValue;  // %1 attachments, %2 bytes
    const char* daysNotConverted;
    const char* monthsNotRead;
    const char* attachmentsLeftOut;
    const char* leftOutValue;  // %1 all, %2 missing, %3 lost
    const char* backupRecord;
    const char* recordWritten;
    const char* recordNotWritten;
    const char* conversionStopped;
    // The words of each enumerator, one field apiece: read through DayOutcomeText
    // and its like below, whose switches must name every enumerator.
    struct {
        const char* converted;
        const char* noDayFile;
        const char* unreadable;
        const char* damaged;
        const char* notWritten;
        const char* monthUnreadable;
    } dayOutcome;
    struct {
        const char* attached;
        const char* missing;
        const char* unreadable;
        const char* nameRefused;
        const char* tooLarge;
        const char* linkOutside;
        const char* changed;
    } attachmentOutcome;
    const char* monthNotRead;
    const char* slot;  // %1 the slot, %2 the name
    const char* recordNotWrittenLine;
    const char* passedOver;
    const char* matchedAs;  // %1 the slot and name, %2 the path found, %3 how (nameForm)
    struct {
        const char* exact;
        const char* letterCase;
        const char* unicodeComposition;
        const char* codePage932Bytes;
        const char* trailingDotsOrSpaces;
    } nameForm;
    const char* lookalike;  // %1 what it looks like (lookalikeKind)
    struct {
        const char* monthFolder;
        const char* monthFile;
        const char* dayFile;
    } lookalikeKind;

    // inspect
    int inspectColumn;
    const char* source;
    const char* range;
    const char* entriesFound;
    const char* daysWithDayFile;
    const char* daysReadable;
    const char* damagedDayFiles;
    const char* unreadableDayFiles;
    const char* monthsNotEntered;
    const char* attachmentsFound;  // %1 found, %2 bytes, %3 missing, %4 unreadable, %5 refused,
                                   // %6 too large, %7 links outside, %8 changed
    const char* unknownPictographs;
    const char* daysOutsideRange;
    const char* outsideValue;  // %1, %2 the first and the last day outside

    // verify
    int verifyColumn;
    const char* backupRecordProblem;    // %1 path, %2 detail
    const char* missingBackup;          // %1 path
    const char* damagedBackup;          // %1 path, %2 detail
    const char* damagedSource;          // %1 path, %2 detail
    const char* unreadableSource;       // %1 path, %2 detail
    const char* incompleteFile;         // %1 path
    const char* unfinishedRun;          // %1 path of the mark
    const char* attachmentNotInDiary;   // %1 item, %2 detail
    const char* differs;                // %1 item, %2 detail
    const char* attachmentNotInBackup;  // %1 item, %2 detail
    const char* extraFile;              // %1 path, %2 detail
    // What an extra file is (VerifyProblem::Extra), one field for each kind.
    struct {
        const char* fileInOutput;
        const char* folderInOutput;
        const char* linkInOutput;
        const char* linkAmongDays;
        const char* folderAmongDays;
        const char* noSourceDay;  // %1 the day
        const char* notADayFileName;
    } extraReason;
    const char* emptyRange;  // %1, %2 the diary's first and last day
    const char* note;
    const char* daysCompared;
    const char* daysMatching;
    const char* problems;
    const char* notes;
    const char* notesValue;  // %1 notes
    const char* matches;
    const char* doesNotMatch;
    // The items of a day that verify compares, as the report names them.
    const char* itemTitle;
    const char* itemMark;  // %1 the mark
    const char* itemBody;
    const char* itemExtra;
    const char* itemAttachment;  // %1 the slot
    const char* itemSlot;        // %1 the slot, %2 note, bytes or name
    const char* quotedName;      // %1 an attachment's name
    const char* itemNote;
    const char* itemBytes;
    const char* itemName;

    // export
    const char* oldDiary;
    const char* backupFolder;
    const char* sourceOfKind;  // %1 the folder, %2 its kind
    const char* output;
    const char* format;
    const char* daysExported;
    const char* daysNotExported;
    const char* exportLeftOutValue;  // %1 all, %2 missing, %3 lost
    const char* namesChanged;
    const char* namedOnly;
    const char* namedOnlyValue;  // %1 the number
    const char* savedAs;         // %1 slot, %2 name, %3 saved as
    const char* namedOnlyLine;   // %1 slot, %2 name, %3 why (namedOnlyReason)
    struct {
        const char* noKind;
        const char* notConverted;
    } namedOnlyReason;
    const char* exportStopped;
    const char* conversionInterrupted;  // %1 the signal's name, %2 the last day handled, %3 the days converted
    // %1 the signal's name, %2 the last day handled, %3 the days exported, %4 exportRemoved or exportNotRemoved
    const char* exportInterrupted;
    const char* exportRemoved;
    const char* exportNotRemoved;  // %1 the first file or folder not removed

    // What went wrong with a file, one field for each key of platform/FailureWhat.h (read through FailureText).
    struct {
        const char* cannotBeOpened;
        const char* cannotBeRead;
        const char* cannotBeCreated;
        const char* cannotBeWritten;
        const char* cannotBeListed;
        const char* notFound;
        const char* damaged;
        const char* changed;
        const char* monthNotEntered;
        const char* monthLinkOutside;
        const char* linkOutside;
        const char* nameRefused;
        const char* tooLarge;
        const char* tooLargeForMemory;
        const char* noDayFolder;
        const char* exportStopped;
    } failureWhat;
    // The error that stopped a run, one field for each cause of a file error (%1 the file), then the others.
    struct {
        const char* generic;
        const char* fileNotFound;
        const char* badPath;
        const char* tooManyOpenFiles;
        const char* accessDenied;
        const char* invalidFile;
        const char* removeCurrentDir;
        const char* directoryFull;
        const char* badSeek;
        const char* hardIO;
        const char* sharingViolation;
        const char* lockViolation;
        const char* diskFull;
        const char* endOfFile;
        const char* outOfMemory;
        const char* internal;
    } runError;
};

// What pelorin.exe says when it is started on a console of its own (double-
// clicked in Explorer), in Japanese for the people it is made for.
extern const char kAloneInConsoleNote[];

// The texts of the language the command line speaks now.
const CommandTexts& Texts();

// The words of an outcome, a name's form or a kind, in the language spoken now.
const char* DayOutcomeText(DayOutcome outcome);
const char* AttachmentOutcomeWords(AttachmentOutcome outcome);
const char* NameFormText(NameForm form);
const char* LookalikeKindText(LookalikeName::Kind kind);
const char* NamedOnlyText(NamedOnly::Reason reason);
// A refusal before a run, its values filled in, in the language spoken now.
std::string RefusalText(const RunRefusal& refusal);
// A file's failure for a line of a report (FileFailure::Text, its key worded
// in the language spoken now); the JSON output keeps the keys.
std::string FailureText(const FileFailure& failure);
// The error that stopped a run, in the language spoken now; empty when there was none.
std::string RunErrorText(const std::exception_ptr& error);

// pattern with %1, %2... replaced by the values, in order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// "1 day", "31 days" (in Japanese "31日").
std::string DayCount(std::int64_t days);
// A summary's label padded to its column, in the language spoken now.
std::string Label(const char* label, int column);
