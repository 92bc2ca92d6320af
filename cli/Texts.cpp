/*
 * Holds the wording of the command line in English and Japanese, and turns refusals, failures,
 * exceptions and outcomes into it. Both languages fill the same struct, CommandTexts; Texts()
 * picks one of the two tables by CurrentLanguage() each time it is called, and the functions below
 * take a field from it by a switch or a lookup. Patterns carry %1, %2 and so on, which Fill
 * replaces, so a placeholder must mean the same in both tables. The text is UTF-8, and paths
 * arrive as UTF-16 and are converted before they are filled in. Nothing here prints; callers get a
 * string, or a pointer to a text in a table.
 */
#include "cli/Texts.h"

#include "cli/Language.h"
#include "cli/LineFitting.h"
#include "diary/DayFormat.h"
#include "diary/MessageText.h"
#include "platform/FailureWhat.h"
#include "platform/FileException.h"
#include "platform/Utf8.h"

namespace {

// Adjacent literals join into one string, so each line brings its own \n and its own indent. The
// lines are broken by hand to fit a terminal 80 columns wide. The text repeats facts that also
// stand in other texts: the formats in formatValues and exportNeedsFormat, the thread counts in
// threadsValues. A changed option has to be changed there, here and in the Japanese help. The last
// three exit statuses follow the shell's custom of 128 plus the signal number: 128 + 2 for SIGINT
// (Ctrl-C), 128 + 15 for SIGTERM, 128 + 1 for SIGHUP.
const char kHelpEnglish[] =
    "usage: pelorin convert SOURCE OUTPUT [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
    "                       [--json] [--threads 1|2]\n"
    "       pelorin inspect SOURCE [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json]\n"
    "       pelorin verify SOURCE OUTPUT [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
    "                      [--json] [--threads 1|2]\n"
    "       pelorin export SOURCE OUTPUT --format html|markdown|dayone\n"
    "                      [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json]\n"
    "                      [--threads 1|2]\n"
    "\n"
    "  convert  writes the backup of the days of the range into OUTPUT\n"
    "  inspect  reads SOURCE and tells what a conversion would do; writes nothing\n"
    "  verify   compares every day of the range in SOURCE with the backup in OUTPUT\n"
    "  export   writes the days of the range into OUTPUT as a browsable HTML diary,\n"
    "           Markdown daily notes or a Day One journal (zip)\n"
    "\n"
    "  SOURCE  the old program's data folder (holds Rovanel.dat); for export also\n"
    "          a backup folder that convert wrote (holds dnbackup.txt and Diary1)\n"
    "  OUTPUT  convert: an existing, empty folder; verify: the folder convert\n"
    "          wrote; export: a new or empty folder (made when missing)\n"
    "  --from  first day (default: first day of the earliest month folder)\n"
    "  --to    last day (default: last day of the latest month folder)\n"
    "          (export of a backup folder: its first and last day file)\n"
    "  --json  the summary as one JSON object on standard output\n"
    "  --format export: html, markdown or dayone\n"
    "  --threads 1|2  convert, verify, export: read the next days on a second\n"
    "          thread (2, the default) or do all on one (1)\n"
    "\n"
    "  --help     this text;  --version  the program's version\n"
    "\n"
    "Exit status:\n"
    "  0  all well. Attachments whose files the diary itself lacks are listed,\n"
    "     but are no failure; verify lists them as notes.\n"
    "  1  a day, month folder or attachment that exists could not be brought over\n"
    "     (or exported, or, for verify, differs, or the range holds no day of the\n"
    "     diary), or the backup record was not written.\n"
    "  2  refused before anything was written.\n"
    "  3  an error ended the run, or the summary could not be written.\n"
    "  130, 143, 129  Ctrl-C, SIGTERM or SIGHUP stopped convert or export after\n"
    "     the day in hand; convert wrote no backup record, export removed what it\n"
    "     wrote.\n";

// Covers the same commands, options and exit statuses as the English help, so the two are to be
// changed together. Command names, options, SOURCE and OUTPUT stay untranslated, because they are
// what the user types or sees in the usage lines. A full-width character takes two terminal cells,
// so a line here holds about half as many characters as an English one before it wraps. The
// literals have no u8 prefix: the compiler must be set to encode them as UTF-8, which is what
// WriteText expects.
const char kHelpJapanese[] =
    "使い方: pelorin convert SOURCE OUTPUT [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
    "                        [--json] [--threads 1|2]\n"
    "        pelorin inspect SOURCE [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json]\n"
    "        pelorin verify SOURCE OUTPUT [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
    "                       [--json] [--threads 1|2]\n"
    "        pelorin export SOURCE OUTPUT --format html|markdown|dayone\n"
    "                       [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--json]\n"
    "                       [--threads 1|2]\n"
    "\n"
    "  convert  期間の日記を、ヨルダム２の「バックアップ復元」で読み込める形で\n"
    "           OUTPUT に書き出します\n"
    "  inspect  SOURCE を読み、コンバートで何が移せるかを調べます\n"
    "           （何も書き出しません）\n"
    "  verify   期間の日記を1日ずつ、OUTPUT に書き出した日記と比べます\n"
    "  export   期間の日記を、ブラウザで読める HTML の日記、Markdown のノート、\n"
    "           Day One の日記（zip）のどれかの形で OUTPUT に書き出します\n"
    "\n"
    "  SOURCE  ヨルダムのデータフォルダ（Rovanel.dat があるフォルダ）。export\n"
    "          では、convert で書き出したフォルダ（dnbackup.txt と Diary1 が\n"
    "          あるフォルダ）も使えます\n"
    "  OUTPUT  convert: 空のフォルダ。verify: convert で書き出したフォルダ。\n"
    "          export: 新しいフォルダか空のフォルダ（なければ作ります）\n"
    "  --from  最初の日（省略すると、いちばん古い月のフォルダの最初の日）\n"
    "  --to    最後の日（省略すると、いちばん新しい月のフォルダの最後の日）\n"
    "          （バックアップのフォルダの export では、最初と最後の日のファイル）\n"
    "  --json  結果を1つの JSON オブジェクトとして標準出力に書きます\n"
    "  --format export の形式: html、markdown、dayone のどれか\n"
    "  --threads 1|2  convert、verify、export: 次の日を別のスレッドで読みながら\n"
    "          進めます（2、ふつうはこちら）。1 ではすべてを1つのスレッドで行います\n"
    "\n"
    "  --help     この説明;  --version  バージョン\n"
    "\n"
    "終了コード:\n"
    "  0  問題なし。日記にもない添付ファイルは一覧に出ますが、問題ではありません\n"
    "     （verify では「お知らせ」として出ます）。\n"
    "  1  移せなかった日、月のフォルダ、添付ファイルがある（export では書き出せ\n"
    "     なかった、verify では違いがある、または期間に日記がない）、または\n"
    "     バックアップ記録を書き込めなかった。\n"
    "  2  始める前に止まった（何も書き出していません）。\n"
    "  3  途中でエラーが起きた、または結果を書き出せなかった。\n"
    "  130、143、129  convert、export: Ctrl-C、SIGTERM、SIGHUP を受けて、その日の\n"
    "     あとで止まった（convert はバックアップ記録を書いていません。export は\n"
    "     書き出したものを削除しました）。\n";

// A text left out of a table below, or an enumerator left out of a switch,
// stops the build instead of leaving a null to be printed.
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
#pragma GCC diagnostic error "-Wswitch"
#endif

// The English texts are the ones scripts and the documentation have always read.
const CommandTexts kEnglish = {
    .help = kHelpEnglish,
    .seeHelp = "Run 'pelorin --help' to see the commands and options.",

    .noCommand = "no command given",
    .unknownCommand = "unknown command '%1'",
    .unknownOption = "unknown option '%1'",
    .needsDate = "%1 needs a date YYYY-MM-DD",
    .notADate = "%1: '%2' is not a date YYYY-MM-DD",
    .formatOfExport = "--format is an option of export",
    .formatValues = "--format takes html, markdown or dayone",
    .threadsValues = "--threads takes 1 or 2",
    .needsSourceAndOutput = "%1 needs SOURCE and OUTPUT",
    .needsSource = "%1 needs SOURCE",
    .exportNeedsFormat = "export needs --format html, markdown or dayone",
    .fromAfterTo = "--from %1 is after --to %2",
    .sourceEmpty = "SOURCE is empty",
    .outputEmpty = "OUTPUT is empty",

    .refusal =
        {
            .sourcePathTooLong = "the path of the diary folder %1 is too long; give a folder with a shorter path",
            .bookNotFound = "the diary book (Rovanel.dat) is not in the folder; check the folder",
            .bookIsFolder = "the diary book (Rovanel.dat) is a folder, not a file; check the diary folder",
            .bookCannotOpen = "the diary book cannot be opened; if the old diary program is running, quit it and "
                              "try again",
            .bookDamaged = "the diary book is damaged and cannot be read",
            .noMonthFolder = "no month folder (YYYYMM) in %1 to take the range from; give --from and --to",
            .rangeReversed = "the first day %1 is after the last day %2",
            .rangeWithoutDiary = "no day of the range has a day file; the diary's days run from %1 to %2",
            .diaryWithoutDays = "the diary folder %1 holds no day file",
            .outputPathTooLong = "the path of the output folder %1 is too long; give a folder with a shorter path",
            .outputNotFound = "the output folder %1 does not exist; make it first",
            .outputInUse = "the output folder %1 is not empty; give a new or empty folder",
            .outputUnfinished = "the output folder %1 holds what a conversion that stopped part-way left "
                                "(pelorin-unfinished.txt), which is no backup; delete its files, or give a new, "
                                "empty folder",
            .outputOverlapsSource = "the output folder %1 lies inside the diary folder or holds it; give a new, "
                                    "empty folder outside the diary folder",
            .noExportSource =
                "%1 is neither an old diary (no Rovanel.dat) nor a backup folder (no dnbackup.txt and Diary1)",
            .exportSourceUnfinished =
                "%1 is the folder of a conversion that stopped part-way (pelorin-unfinished.txt, no dnbackup.txt), "
                "not a backup, so it cannot be exported; export the old diary itself, or convert again into a new, "
                "empty folder",
            .noExportOutput = "OUTPUT is empty",
            .backupWithoutDays = "the backup folder %1 holds no day file (Diary1/YYYYMMDD.dat)",
            .outputNotCreated = "the output folder %1 cannot be created",
            .outputIsFile = "%1 is not a folder",
            .outputNotListed = "the output folder %1 cannot be listed",
        },

    .oneDay = "%1 day",
    .manyDays = "%1 days",
    .progressDays = "%1/%2 days",
    .dayToDay = "%1 to %2",
    .rangeValue = "%1 to %2 (%3)",
    .none = "none",

    .accountColumn = 20,
    .daysInRange = "Days in range:",
    .daysConverted = "Days converted:",
    .attachments = "Attachments:",
    .attachmentsValue = "%1 (%2 bytes)",
    .daysNotConverted = "Days not converted:",
    .monthsNotRead = "Months not read:",
    .attachmentsLeftOut = "Attachments left out:",
    .leftOutValue = "%1 (%2 missing from the diary itself, %3 that exist but could not be brought over)",
    .backupRecord = "Backup record:",
    .recordWritten = "written",
    .recordNotWritten = "NOT written",
    .conversionStopped = "The conversion stopped before its end; the output folder is incomplete.",
    .dayOutcome = {.converted = "converted",
                   .noDayFile = "no day file",
                   .unreadable = "source day file unreadable",
                   .damaged = "source day file damaged",
                   .notWritten = "backup day file not written",
                   .monthUnreadable = "month folder cannot be entered"},
    .attachmentOutcome = {.attached = "attached",
                          .missing = "file not found",
                          .unreadable = "exists but cannot be read",
                          .nameRefused = "name would reach outside the month folder; not opened",
                          .tooLarge = "2 GiB or larger; the backup format cannot hold it",
                          .linkOutside = "a link leading outside the diary folder; not read",
                          .changed = "changed while it was read"},
    .monthNotRead = "month folder not read",
    .slot = "slot %1 \"%2\"",
    .recordNotWrittenLine = "backup record not written",
    .passedOver = "passed over (differs only in letter case from the name used)",
    .matchedAs = "%1: matched as %2 (%3)",
    .nameForm = {.exact = "exactly",
                 .letterCase = "in other letter case",
                 .unicodeComposition = "its text composed otherwise, as a Mac writes names",
                 .codePage932Bytes = "its Shift-JIS bytes, as unzipped from a Japanese Windows",
                 .trailingDotsOrSpaces = "without its trailing dots and spaces, as Windows opens it"},
    .lookalike = "passed over (%1)",
    .lookalikeKind = {.monthFolder = "looks like a month folder, but month folders are named YYYYMM",
                      .monthFile = "named as a month folder, but a file, not a folder",
                      .dayFile = "looks like a day file, but day files are named DD.dat after a day of their month"},

    .inspectColumn = 22,
    .source = "Source:",
    .range = "Range:",
    .entriesFound = "Entries found:",
    .daysWithDayFile = "Days with a day file:",
    .daysReadable = "Days readable:",
    .damagedDayFiles = "Damaged day files:",
    .unreadableDayFiles = "Unreadable day files:",
    .monthsNotEntered = "Months not entered:",
    .attachmentsFound =
        "%1 found (%2 bytes), %3 missing, %4 unreadable, %5 refused names, %6 too large, %7 links outside, %8 changed "
        "while read",
    .unknownPictographs = "Unknown pictographs:",
    .daysOutsideRange = "Days outside range:",
    .outsideValue = " (%1 to %2; not converted with this range)",

    .verifyColumn = 15,
    .backupRecordProblem = "backup record %1: %2",
    .missingBackup = "backup day file missing: %1",
    .damagedBackup = "backup day file damaged: %1: %2",
    .damagedSource = "source day file damaged, so not in the backup: %1: %2",
    .unreadableSource = "source cannot be read, so not in the backup: %1: %2",
    .incompleteFile =
        "incomplete file: %1: an incomplete day file left by an interrupted run; the restore does not read it",
    .unfinishedRun =
        "unfinished conversion: %1: the conversion into this folder did not finish, so it is no backup; convert again "
        "into a new, empty folder",
    .attachmentNotInDiary = "%1 attachment not in the diary either: %2",
    .differs = "%1 differs: %2",
    .attachmentNotInBackup = "%1 attachment not in the backup: %2",
    .extraFile = "extra file: %1: %2",
    .extraReason =
        {
            .fileInOutput = "a file the backup does not have",
            .folderInOutput = "a folder the backup does not have",
            .linkInOutput = "a link the backup does not have",
            .linkAmongDays = "a link among the backup day files",
            .folderAmongDays = "a folder among the backup day files",
            .noSourceDay = "no source day file for %1",
            .notADayFileName = "not a backup day file name",
        },
    .emptyRange = "no day of the range has a day file; the diary's days run from %1 to %2",
    .note = "note: ",
    .daysCompared = "Days compared:",
    .daysMatching = "Days matching:",
    .problems = "Problems:",
    .notes = "Notes:",
    .notesValue = "%1 (attachments the diary itself lacks)",
    .matches = "The backup matches the source.",
    .doesNotMatch = "The backup does NOT match the source.",
    .itemTitle = "title",
    .itemMark = "mark %1",
    .itemBody = "body",
    .itemExtra = "extra strings",
    .itemAttachment = "slot %1",
    .itemSlot = "slot %1 %2",
    .quotedName = "\"%1\"",
    .itemNote = "note",
    .itemBytes = "bytes",
    .itemName = "name",

    .oldDiary = "old diary",
    .backupFolder = "backup folder",
    .sourceOfKind = "%1 (%2)",
    .output = "Output:",
    .format = "Format:",
    .daysExported = "Days exported:",
    .daysNotExported = "Days not exported:",
    .exportLeftOutValue = "%1 (%2 missing from the diary itself, %3 that exist but could not be exported)",
    .namesChanged = "Names changed:",
    .namedOnly = "Named only:",
    .namedOnlyValue = "%1 (attachments Day One does not carry, named in the entry's text)",
    .savedAs = "slot %1 \"%2\" saved as \"%3\"",
    .namedOnlyLine = "slot %1 \"%2\": %3; named in the entry's text only",
    .namedOnlyReason = {.noKind = "no photo, video, audio or PDF",
                        .notConverted = "a BMP picture that could not be turned into PNG"},
    .exportStopped = "The export stopped before its end; the output folder is incomplete.",
    .conversionInterrupted =
        "Stopped by %1 after %2, with %3 converted. No backup record was written: the output "
        "folder is no backup. Convert again into a new, empty folder.",
    .exportInterrupted = "Stopped by %1 after %2, with %3 exported. %4",
    .exportRemoved =
        "An unfinished export is no export, so everything it wrote has been removed and the output folder left "
        "empty; the diary is untouched. Export again to have the whole range.",
    .exportNotRemoved =
        "An unfinished export is no export, but %1 could not be removed: empty the output folder before exporting "
        "into it again.",
    .failureWhat =
        {
            .cannotBeOpened = kFailureCannotBeOpened,
            .cannotBeRead = kFailureCannotBeRead,
            .cannotBeCreated = kFailureCannotBeCreated,
            .cannotBeWritten = kFailureCannotBeWritten,
            .cannotBeListed = kFailureCannotBeListed,
            .notFound = kFailureNotFound,
            .damaged = kFailureDamaged,
            .changed = kFailureChanged,
            .monthNotEntered = kFailureMonthNotEntered,
            .monthLinkOutside = kFailureMonthLinkOutside,
            .linkOutside = kFailureLinkOutside,
            .nameRefused = kFailureNameRefused,
            .tooLarge = kFailureTooLarge,
            .tooLargeForMemory = kFailureTooLargeForMemory,
            .noDayFolder = kFailureNoDayFolder,
            .exportStopped = kFailureExportStopped,
        },
    .runError =
        {
            .generic = "An unknown error occurred while accessing %1.",
            .fileNotFound = "%1 was not found.",
            .badPath = "%1 contains an invalid path.",
            .tooManyOpenFiles = "%1 could not be opened because there are too many open files.",
            .accessDenied = "Access to %1 was denied.",
            .invalidFile = "An invalid file handle was associated with %1.",
            .removeCurrentDir = "%1 could not be removed because it is the current directory.",
            .directoryFull = "%1 could not be created because the directory is full.",
            .badSeek = "Seek failed on %1",
            .hardIO = "A hardware I/O error was reported while accessing %1.",
            .sharingViolation = "A sharing violation occurred while accessing %1.",
            .lockViolation = "A locking violation occurred while accessing %1.",
            .diskFull = "Disk full while accessing %1.",
            .endOfFile = "An attempt was made to access %1 past its end.",
            .outOfMemory = "Out of memory.",
            .internal = "Internal application error.",
        },
};

// Designated initializers must follow the order in which CommandTexts declares its fields, so a
// new field goes to the same place in both tables. Spaces and brackets belong to the texts:
// outsideValue starts with a space in English and with a full-width bracket here. The day count
// needs no plural, so oneDay and manyDays are equal. The column numbers are this language's own
// and count terminal cells: the widest label of the conversion's account, コンバートできなかった日:, is 12
// full-width characters and a colon, 12 * 2 + 1 = 25 cells, which leaves one space before column
// 26.
const CommandTexts kJapanese = {
    .help = kHelpJapanese,
    .seeHelp = "使い方は「pelorin --help」で表示されます。",

    .noCommand = "コマンドがありません",
    .unknownCommand = "「%1」というコマンドはありません",
    .unknownOption = "「%1」というオプションはありません",
    .needsDate = "%1 のあとに日付（YYYY-MM-DD）が必要です",
    .notADate = "%1: 「%2」は日付（YYYY-MM-DD）ではありません",
    .formatOfExport = "--format は export のオプションです",
    .formatValues = "--format には html、markdown、dayone のどれかを指定してください",
    .threadsValues = "--threads には 1 か 2 を指定してください",
    .needsSourceAndOutput = "%1 には SOURCE と OUTPUT（2つのフォルダ）が必要です",
    .needsSource = "%1 には SOURCE（フォルダ）が必要です",
    .exportNeedsFormat = "export には --format html、markdown、dayone のどれかが必要です",
    .fromAfterTo = "--from %1 が --to %2 より後になっています",
    .sourceEmpty = "SOURCE が空です",
    .outputEmpty = "OUTPUT が空です",

    .refusal =
        {
            .sourcePathTooLong = "日記帳のデータフォルダ %1 のパスが長すぎます。短いパスのフォルダを指定してください",
            // The book's refusals in the words the dialog and the guide use, the file on the next line.
            .bookNotFound = "日記帳のデータが見つかりません。フォルダを確認してください。",
            .bookIsFolder = "日記帳のデータ（Rovanel.dat）が、ファイルではなくフォルダになっています。ヨルダムのデータ"
                            "フォルダを確認してください。",
            .bookCannotOpen = "日記帳のデータを開けません。ヨルダムを起動している場合は終了してから、もう一度実行して"
                              "ください。",
            .bookDamaged = "日記帳のデータの読み込みにエラーが発生しました。",
            .noMonthFolder =
                "%1 に月のフォルダ（YYYYMM）がないため、期間がわかりません。--from と --to を指定してください",
            .rangeReversed = "最初の日 %1 が最後の日 %2 より後になっています",
            .rangeWithoutDiary = "期間のどの日にも日記がありません。日記は %1 から %2 までです",
            .diaryWithoutDays = "日記帳のデータフォルダ %1 に日記がありません",
            .outputPathTooLong = "出力先フォルダ %1 のパスが長すぎます。短いパスのフォルダを指定してください",
            .outputNotFound = "出力先フォルダ %1 が見つかりません。先にフォルダを作ってください",
            .outputInUse = "出力先フォルダ %1 は空ではありません。新規作成した空のフォルダを指定してください",
            .outputUnfinished = "出力先フォルダ %1 は、前回のコンバートが途中で終わったフォルダです"
                                "（pelorin-unfinished.txt）。バックアップとしては使えません。中のファイルをすべて削除"
                                "するか、新規作成した空のフォルダを指定してください",
            .outputOverlapsSource = "出力先フォルダ %1 と日記帳のデータフォルダが重なっています。日記帳のデータフォルダ"
                                    "の外に、新規作成した空のフォルダを指定してください",
            .noExportSource =
                "%1 は、ヨルダムの日記（Rovanel.dat があるフォルダ）でも、バックアップのフォルダ（dnbackup.txt と "
                "Diary1 があるフォルダ）でもありません",
            .exportSourceUnfinished =
                "%1 は、コンバートが途中で終わったフォルダです（pelorin-unfinished.txt があり、dnbackup.txt がありませ"
                "ん）。バックアップではないため、書き出せません。ヨルダムのデータフォルダを指定するか、新規作成した空の"
                "フォルダにもう一度コンバートしてください",
            .noExportOutput = "OUTPUT が空です",
            .backupWithoutDays = "バックアップのフォルダ %1 に日のファイル（Diary1/YYYYMMDD.dat）がありません",
            .outputNotCreated = "出力先フォルダ %1 を作れません",
            .outputIsFile = "%1 はフォルダではありません",
            .outputNotListed = "出力先フォルダ %1 の中を調べられません",
        },

    .oneDay = "%1日",
    .manyDays = "%1日",
    .progressDays = "%1/%2日",
    .dayToDay = "%1 から %2",
    .rangeValue = "%1 から %2（%3）",
    .none = "なし",

    .accountColumn = 26,
    .daysInRange = "期間の日数:",
    .daysConverted = "コンバートした日:",
    .attachments = "添付ファイル:",
    .attachmentsValue = "%1（%2バイト）",
    .daysNotConverted = "コンバートできなかった日:",
    .monthsNotRead = "読めなかった月:",
    .attachmentsLeftOut = "除いた添付ファイル:",
    .leftOutValue = "%1（日記にもないもの %2、あるのに移せなかったもの %3）",
    .backupRecord = "バックアップ記録:",
    .recordWritten = "書き込み済み",
    .recordNotWritten = "書き込めませんでした",
    .conversionStopped = "コンバートは途中で止まりました。出力先フォルダの中身は完全ではありません。",
    .dayOutcome = {.converted = "コンバート済み",
                   .noDayFile = "日記のファイルなし",
                   .unreadable = "日記のファイルを読めません",
                   .damaged = "日記のファイルが壊れています",
                   .notWritten = "書き出し先に書き込めませんでした",
                   .monthUnreadable = "月のフォルダに入れません"},
    .attachmentOutcome = {.attached = "添付済み",
                          .missing = "ファイルがありません",
                          .unreadable = "ファイルはありますが読めません",
                          .nameRefused = "名前が月のフォルダの外を指すため開きません",
                          .tooLarge = "2 GiB 以上あり、バックアップの形式に入りません",
                          .linkOutside = "日記のフォルダの外へのリンクのため読みません",
                          .changed = "読んでいる途中で変わりました"},
    .monthNotRead = "月のフォルダを読めませんでした",
    .slot = "添付%1「%2」",
    .recordNotWrittenLine = "バックアップ記録を書き込めませんでした",
    .passedOver = "使わなかった名前（使った名前と大文字・小文字だけが違います）",
    .matchedAs = "%1: %2 として見つけました（%3）",
    .nameForm = {.exact = "名前のとおり",
                 .letterCase = "大文字・小文字が違う名前",
                 .unicodeComposition = "文字の合成のしかたが違う名前。Mac で付けた名前です",
                 .codePage932Bytes = "Shift-JIS のバイトのままの名前。日本語の Windows の zip を展開したものです",
                 .trailingDotsOrSpaces = "最後の点や空白を除いた名前。Windows はこの名前で開きます"},
    .lookalike = "使わなかった名前（%1）",
    .lookalikeKind = {.monthFolder = "月のフォルダのようですが、月のフォルダの名前は YYYYMM です",
                      .monthFile = "月のフォルダと同じ名前ですが、フォルダではなくファイルです",
                      .dayFile = "日のファイルのようですが、日のファイルの名前は、その月の日の DD.dat です"},

    .inspectColumn = 24,
    .source = "日記のフォルダ:",
    .range = "期間:",
    .entriesFound = "日記のある日:",
    .daysWithDayFile = "日記のファイルがある日:",
    .daysReadable = "読める日:",
    .damagedDayFiles = "壊れた日記のファイル:",
    .unreadableDayFiles = "読めない日記のファイル:",
    .monthsNotEntered = "入れなかった月:",
    .attachmentsFound =
        "%1個（%2バイト）、ファイルなし %3、読めない %4、名前を拒否 %5、大きすぎる %6、外へのリンク %7、読む途中で変化 "
        "%8",
    .unknownPictographs = "わからない絵文字:",
    .daysOutsideRange = "期間外の日:",
    .outsideValue = "（%1 から %2。この期間ではコンバートされません）",

    .verifyColumn = 12,
    .backupRecordProblem = "バックアップ記録 %1: %2",
    .missingBackup = "書き出した日のファイルがありません: %1",
    .damagedBackup = "書き出した日のファイルが壊れています: %1: %2",
    .damagedSource = "日記のファイルが壊れているため、書き出されていません: %1: %2",
    .unreadableSource = "日記を読めないため、書き出されていません: %1: %2",
    .incompleteFile =
        "途中までのファイル: %1: コンバートが途中で止まったときに残ったもので、ヨルダム２は読み込みません",
    .unfinishedRun =
        "途中で終わったコンバート: %1: このフォルダへのコンバートは終わっていないため、バックアップではありません。新規"
        "作成した空のフォルダに、もう一度コンバートしてください",
    .attachmentNotInDiary = "%1 は日記にもありません: %2",
    .differs = "%1 が違います: %2",
    .attachmentNotInBackup = "%1 は書き出されていません: %2",
    .extraFile = "余分なファイル: %1: %2",
    .extraReason =
        {
            .fileInOutput = "バックアップにはないファイルです",
            .folderInOutput = "バックアップにはないフォルダです",
            .linkInOutput = "バックアップにはないリンクです",
            .linkAmongDays = "日のファイルの中にあるリンクです",
            .folderAmongDays = "日のファイルの中にあるフォルダです",
            .noSourceDay = "%1 の日記のファイルがありません",
            .notADayFileName = "バックアップの日のファイルの名前ではありません",
        },
    .emptyRange = "期間のどの日にも日記がありません。日記は %1 から %2 までです",
    .note = "お知らせ: ",
    .daysCompared = "比べた日:",
    .daysMatching = "一致した日:",
    .problems = "問題:",
    .notes = "お知らせ:",
    .notesValue = "%1（日記にもない添付ファイル）",
    .matches = "書き出した日記は、ヨルダムの日記と一致しています。",
    .doesNotMatch = "書き出した日記は、ヨルダムの日記と一致していません。",
    .itemTitle = "タイトル",
    .itemMark = "マーク%1",
    .itemBody = "本文",
    .itemExtra = "追加の文字列",
    .itemAttachment = "添付%1",
    .itemSlot = "添付%1の%2",
    .quotedName = "「%1」",
    .itemNote = "メモ",
    .itemBytes = "中身",
    .itemName = "名前",

    .oldDiary = "ヨルダムの日記",
    .backupFolder = "バックアップのフォルダ",
    .sourceOfKind = "%1（%2）",
    .output = "書き出し先:",
    .format = "形式:",
    .daysExported = "書き出した日:",
    .daysNotExported = "書き出せなかった日:",
    .exportLeftOutValue = "%1（日記にもないもの %2、あるのに書き出せなかったもの %3）",
    .namesChanged = "名前を変えたもの:",
    .namedOnly = "名前だけのもの:",
    .namedOnlyValue = "%1（Day One に入れられないため、本文に名前だけを書いた添付ファイル）",
    .savedAs = "添付%1「%2」を「%3」として保存",
    .namedOnlyLine = "添付%1「%2」: %3。本文に名前だけを書きました",
    .namedOnlyReason = {.noKind = "写真、動画、音声、PDF のどれでもありません",
                        .notConverted = "PNG に変換できなかった BMP の画像です"},
    .exportStopped = "書き出しは途中で止まりました。出力先フォルダの中身は完全ではありません。",
    .conversionInterrupted =
        "%1 を受けて、%2 の日のあとで止まりました（コンバートした日: %3）。バックアップ"
        "記録は書いていないため、出力先フォルダはバックアップではありません。新規作成"
        "した空のフォルダに、もう一度コンバートしてください。",
    .exportInterrupted = "%1 を受けて、%2 の日のあとで止まりました（書き出した日: %3）。%4",
    .exportRemoved =
        "途中までの書き出しは使えないため、書き出したものはすべて削除し、出力先フォルダを空にしました（日記は"
        "そのままです）。もう一度書き出してください。",
    .exportNotRemoved =
        "途中までの書き出しは使えませんが、%1 を削除できませんでした。出力先フォルダを空にしてから、もう一度書き"
        "出してください。",
    .failureWhat =
        {
            .cannotBeOpened = "開けません",
            .cannotBeRead = "読み込めません",
            .cannotBeCreated = "作れません",
            .cannotBeWritten = "書き込めません",
            .cannotBeListed = "中を調べられません",
            .notFound = "見つかりません",
            .damaged = "壊れています",
            .changed = "読み込みの途中で変わりました",
            .monthNotEntered = "月のフォルダの中を調べられません",
            .monthLinkOutside = "月のフォルダが日記のフォルダの外へのリンクのため、読み込みません",
            .linkOutside = "日記のフォルダの外へのリンクのため、読み込みません",
            .nameRefused = "使えない名前です",
            .tooLarge = "大きすぎます",
            .tooLargeForMemory = "大きすぎてメモリーに読み込めません",
            .noDayFolder = "日のフォルダがないか、リンクのため使いません",
            .exportStopped = "書き出しが途中で止まったため、書き出していません",
        },
    .runError =
        {
            .generic = "%1 にアクセスしているときに、不明なエラーが発生しました。",
            .fileNotFound = "%1 が見つかりません。",
            .badPath = "%1 のパスが正しくありません。",
            .tooManyOpenFiles = "開いているファイルが多すぎるため、%1 を開けません。",
            .accessDenied = "%1 へのアクセスが拒否されました。",
            .invalidFile = "%1 に無効なファイル ハンドルが使われました。",
            .removeCurrentDir = "%1 は現在のフォルダのため、削除できません。",
            .directoryFull = "フォルダがいっぱいのため、%1 を作れません。",
            .badSeek = "%1 の位置を移動できません。",
            .hardIO = "%1 にアクセスしているときに、ハードウェアの入出力エラーが発生しました。",
            .sharingViolation = "%1 にアクセスしているときに、共有違反が発生しました。",
            .lockViolation = "%1 にアクセスしているときに、ロック違反が発生しました。",
            .diskFull = "%1 にアクセスしているときに、ディスクがいっぱいになりました。",
            .endOfFile = "%1 の終わりを越えて読み込もうとしました。",
            .outOfMemory = "メモリーが足りません。",
            .internal = "内部エラーが発生しました。",
        },
};

}  // namespace

// Picks the sentence by the refusal's kind and fills in what that sentence has room for: the path,
// the two days, or nothing. The result has no line end and no "error:" in front; that is left to
// the caller. To add a kind, add an enumerator, a field in both tables and a case here, and choose
// withPath or withDays to suit the placeholders of the new text.
std::string RefusalText(const RunRefusal& refusal) {
    // The table is looked up once and kept by reference, so the whole function works in one
    // language. The tables are constants with static storage, so the reference stays valid.
    const auto& texts = Texts().refusal;
    // Converted ahead of the switch, also for kinds whose text names no path. It has to be a named
    // string: Fill takes string views, and withPath captures this variable by reference, so it
    // must outlive the calls below.
    const std::string path = Utf16ToUtf8(refusal.path);
    const auto withPath = [&path](const char* text) { return Fill(text, {path}); };
    // Fills %1 with the first day and %2 with the last. The strings FormatDay returns are
    // temporaries; they live until the end of the return expression, by which time Fill has built
    // its own string from them.
    const auto withDays = [&refusal](const char* text) {
        return Fill(text, {FormatDay(refusal.first), FormatDay(refusal.last)});
    };
    using Kind = RunRefusal::Kind;
    // There is no default on purpose: with one, -Wswitch would no longer report an enumerator that
    // has no case. The same holds for the other switches of this file, which all stand between the
    // diagnostic push above and the pop below.
    switch (refusal.kind) {
    case Kind::SourcePathTooLong: return withPath(texts.sourcePathTooLong);
    // The four refusals about the diary book have no placeholder, so their texts are returned as
    // they stand and the path in the refusal is not shown. A caller that wants the user to see
    // which file is meant has to print it itself.
    case Kind::BookNotFound: return texts.bookNotFound;
    case Kind::BookIsFolder: return texts.bookIsFolder;
    case Kind::BookCannotOpen: return texts.bookCannotOpen;
    case Kind::BookDamaged: return texts.bookDamaged;
    case Kind::NoMonthFolder: return withPath(texts.noMonthFolder);
    // What first and last mean depends on the kind. Here they are the ends of the range that was
    // asked for, in the wrong order.
    case Kind::RangeReversed: return withDays(texts.rangeReversed);
    // Here first and last are the ends of the days the diary does have, not of the range asked
    // for, so that the user sees which dates would work. Whoever makes this refusal must put the
    // diary's own days into it.
    case Kind::RangeWithoutDiary: return withDays(texts.rangeWithoutDiary);
    case Kind::DiaryWithoutDays: return withPath(texts.diaryWithoutDays);
    case Kind::OutputPathTooLong: return withPath(texts.outputPathTooLong);
    case Kind::OutputNotFound: return withPath(texts.outputNotFound);
    case Kind::OutputInUse: return withPath(texts.outputInUse);
    // Kept apart from OutputInUse, though the folder is not empty in either case: this text names
    // pelorin-unfinished.txt and tells the user that what lies there is no backup and may be
    // deleted. For a folder that is merely in use no such advice is given.
    case Kind::OutputUnfinished: return withPath(texts.outputUnfinished);
    case Kind::OutputOverlapsSource: return withPath(texts.outputOverlapsSource);
    case Kind::NoExportSource: return withPath(texts.noExportSource);
    // Told apart from NoExportSource by its advice: the folder does come from a conversion, but
    // one that stopped part-way, so the user is sent back to the old diary or to a new conversion
    // instead of being told that the folder is of neither kind.
    case Kind::ExportSourceUnfinished: return withPath(texts.exportSourceUnfinished);
    // The output was given as an empty string, so there is no path to show and the text has no
    // placeholder.
    case Kind::NoExportOutput: return texts.noExportOutput;
    case Kind::BackupWithoutDays: return withPath(texts.backupWithoutDays);
    case Kind::OutputNotCreated: return withPath(texts.outputNotCreated);
    case Kind::OutputIsFile: return withPath(texts.outputIsFile);
    case Kind::OutputNotListed: return withPath(texts.outputNotListed);
    }
    // Reached only with a value that is none of the enumerators, such as one made by a cast.
    // Without this return the function would run off its end, which is undefined behaviour for a
    // function that returns a value.
    return "";
}

// A failure carries its reason as one of the kFailure constants. This function swaps that reason
// for the words of the current language in a copy and lets FileFailure::Text() put the message
// together, so the way a failure is laid out stays in one place. In Japanese, for example, a
// failure whose reason is kFailureDamaged goes to Text() with 壊れています in its place.
std::string FailureText(const FileFailure& failure) {
    const auto& texts = Texts().failureWhat;
    // Pairs each constant with the current language's words. The English table holds the very same
    // constants, so in English the swap changes nothing. A new kFailure constant needs a field in
    // both tables and a row here. The compiler checks the tables but cannot notice a row that is
    // absent: such a reason would keep its original words in Japanese too.
    const std::pair<const char*, const char*> words[] = {
        {kFailureCannotBeOpened, texts.cannotBeOpened},
        {kFailureCannotBeRead, texts.cannotBeRead},
        {kFailureCannotBeCreated, texts.cannotBeCreated},
        {kFailureCannotBeWritten, texts.cannotBeWritten},
        {kFailureCannotBeListed, texts.cannotBeListed},
        {kFailureNotFound, texts.notFound},
        {kFailureDamaged, texts.damaged},
        {kFailureChanged, texts.changed},
        {kFailureMonthNotEntered, texts.monthNotEntered},
        {kFailureMonthLinkOutside, texts.monthLinkOutside},
        {kFailureLinkOutside, texts.linkOutside},
        {kFailureNameRefused, texts.nameRefused},
        {kFailureTooLarge, texts.tooLarge},
        {kFailureTooLargeForMemory, texts.tooLargeForMemory},
        {kFailureNoDayFolder, texts.noDayFolder},
        {kFailureExportStopped, texts.exportStopped},
    };
    // Only the reason is replaced; the other members go into the message as the caller set them.
    // The caller's failure is left alone, so its reason can still be compared with the constants
    // afterwards.
    FileFailure worded = failure;
    // Compares with failure.what, not with worded.what, so a text already put in is not taken for
    // a key by a later row. A reason that matches no row passes through unchanged.
    for (const auto& [key, text] : words) {
        if (failure.what == key) worded.what = text;
    }
    return worded.Text();
}

// Tells in one sentence what ended a run. A null pointer means that no error happened and gives an
// empty string, so callers can use the result both as a test and as a text. A file error names its
// file, memory running out has its own sentence, and everything else becomes the internal error.
// No exception that was stored in the pointer leaves this function.
std::string RunErrorText(const std::exception_ptr& error) {
    // Must come before the rethrow: std::rethrow_exception requires a pointer that is not null,
    // and calling it with null is undefined behaviour.
    if (!error) return {};
    const auto& texts = Texts().runError;
    try {
        // An exception_ptr does not tell what type it holds. Throwing it again and letting the
        // catch clauses sort it is the standard way to find out. The clauses are tried from top to
        // bottom, so the one that catches everything has to stay last.
        std::rethrow_exception(error);
    } catch (const CFileException& fileError) {
        // The starting value serves None and Generic, which only break, and also a cause outside
        // the enumerators. So text is never left unset when it reaches Fill.
        const char* text = texts.generic;
        switch (fileError.Cause()) {
        // An exception was thrown even if its cause says None, so the user is told of an unknown
        // error with the file's name and not of success.
        case FileErrorCause::None:
        case FileErrorCause::Generic: break;
        case FileErrorCause::FileNotFound: text = texts.fileNotFound; break;
        case FileErrorCause::BadPath: text = texts.badPath; break;
        case FileErrorCause::TooManyOpenFiles: text = texts.tooManyOpenFiles; break;
        case FileErrorCause::AccessDenied: text = texts.accessDenied; break;
        case FileErrorCause::InvalidFile: text = texts.invalidFile; break;
        case FileErrorCause::RemoveCurrentDir: text = texts.removeCurrentDir; break;
        case FileErrorCause::DirectoryFull: text = texts.directoryFull; break;
        case FileErrorCause::BadSeek: text = texts.badSeek; break;
        case FileErrorCause::HardIO: text = texts.hardIO; break;
        case FileErrorCause::SharingViolation: text = texts.sharingViolation; break;
        case FileErrorCause::LockViolation: text = texts.lockViolation; break;
        case FileErrorCause::DiskFull: text = texts.diskFull; break;
        case FileErrorCause::EndOfFile: text = texts.endOfFile; break;
        }
        // Shared by all causes, which is why the cases set text and break instead of returning.
        // Each of the file texts has the single placeholder %1 for the path: AccessDenied, for
        // instance, gives "Access to %1 was denied." with the path in place of %1. A new cause's
        // text should keep to that one placeholder.
        return Fill(text, {Utf16ToUtf8(fileError.Path())});
    } catch (const std::bad_alloc&) {
        // The exception does not say which file was being handled, so this text has no placeholder
        // and does not go through Fill.
        return texts.outOfMemory;
    } catch (...) {}
    // Reached from the clause that catches everything, so for any type other than the two above,
    // other standard exceptions included. Their own what() text is not shown: it is not translated
    // and would mean little to a user.
    return texts.internal;
}

// Gives a pointer to a text in the current language's table. The caller must not free it, and it
// stays valid for the whole run. A value outside the enumerators gives an empty string instead of
// null, so the result can be handed to Fill or printed without a check. The four functions after
// this one follow the same rules.
const char* DayOutcomeText(DayOutcome outcome) {
    const auto& texts = Texts().dayOutcome;
    switch (outcome) {
    case DayOutcome::Converted: return texts.converted;
    case DayOutcome::NoDayFile: return texts.noDayFile;
    case DayOutcome::Unreadable: return texts.unreadable;
    case DayOutcome::Damaged: return texts.damaged;
    // The one outcome here whose text blames the output: the day file of the backup was not
    // written. The other failures lie with the source.
    case DayOutcome::NotWritten: return texts.notWritten;
    // Stands for a day that could not be looked at because its month folder could not be entered,
    // so it says nothing about whether that day has a file. That is why it is kept apart from
    // NoDayFile.
    case DayOutcome::MonthUnreadable: return texts.monthUnreadable;
    }
    return "";
}

// Names what became of one attachment. Attached has words as well, although it is no failure, so
// that each outcome can be named in the same way.
const char* AttachmentOutcomeWords(AttachmentOutcome outcome) {
    const auto& texts = Texts().attachmentOutcome;
    switch (outcome) {
    case AttachmentOutcome::Attached: return texts.attached;
    // Has to stay distinct from the outcomes below. By the help text, a file the diary itself
    // lacks is listed but leaves the exit status at 0, while one that exists and could not be
    // brought over makes it 1. leftOutValue likewise counts the two groups separately, in %2 and
    // %3.
    case AttachmentOutcome::Missing: return texts.missing;
    case AttachmentOutcome::Unreadable: return texts.unreadable;
    // The name was turned down before any file was opened, so this outcome does not tell whether
    // such a file exists.
    case AttachmentOutcome::NameRefused: return texts.nameRefused;
    case AttachmentOutcome::TooLarge: return texts.tooLarge;
    case AttachmentOutcome::LinkOutside: return texts.linkOutside;
    case AttachmentOutcome::Changed: return texts.changed;
    }
    return "";
}

// Words how a file on disk was found under a name that may differ from the one the diary gives.
// The phrases are worded to stand in the brackets of matchedAs: with LetterCase, "%1: matched as
// %2 (%3)" ends in "(in other letter case)". New phrases should therefore be fragments with no
// full stop at the end.
const char* NameFormText(NameForm form) {
    const auto& texts = Texts().nameForm;
    switch (form) {
    case NameForm::Exact: return texts.exact;
    case NameForm::LetterCase: return texts.letterCase;
    case NameForm::UnicodeComposition: return texts.unicodeComposition;
    // Code page 932 is what Windows calls its Shift-JIS encoding. Tools that unpack an archive
    // without converting the names can leave those bytes on disk as they were, and the file is
    // then found by its bytes, not by its text.
    case NameForm::CodePage932Bytes: return texts.codePage932Bytes;
    case NameForm::TrailingDotsOrSpaces: return texts.trailingDotsOrSpaces;
    }
    return "";
}

// Says why an entry that resembles a part of the diary was not used. The phrase fits the brackets
// of lookalike, as in "passed over (named as a month folder, but a file, not a folder)".
const char* LookalikeKindText(LookalikeName::Kind kind) {
    const auto& texts = Texts().lookalikeKind;
    switch (kind) {
    case LookalikeName::Kind::MonthFolder: return texts.monthFolder;
    // The opposite case to the other two: here the name is right and the type of the entry is
    // wrong, while a MonthFolder or DayFile lookalike has a name that breaks the naming rule. The
    // texts keep this apart because renaming would help only there.
    case LookalikeName::Kind::MonthFile: return texts.monthFile;
    case LookalikeName::Kind::DayFile: return texts.dayFile;
    }
    return "";
}

// Gives the reason why an attachment is only named in the text of a Day One entry. It is worded
// for %3 of namedOnlyLine, where the pattern itself goes on with a semicolon in English and a full
// stop in Japanese, so the reason must not end in punctuation of its own.
const char* NamedOnlyText(NamedOnly::Reason reason) {
    const auto& texts = Texts().namedOnlyReason;
    switch (reason) {
    case NamedOnly::Reason::NoKind: return texts.noKind;
    // A BMP picture is turned into PNG for the journal; this is the reason when that did not
    // succeed. NoKind is for files that are no photo, video, audio or PDF in the first place.
    case NamedOnly::Reason::NotConverted: return texts.notConverted;
    }
    return "";
}

#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif

// Stands outside CommandTexts, so Texts() does not choose it and it is Japanese whatever the
// current language is. Its last line promises that Enter closes the window, so whoever prints it
// must then wait for Enter. The two programs it mentions differ only in letter case, which Windows
// file names by default do not tell apart; they therefore live in different folders, as the note
// explains. A const array at namespace scope is visible to other source files only if an extern
// declaration comes before it.
const char kAloneInConsoleNote[] =
    "pelorin.exe は、ヨルダムの日記のコンバータを、コマンドプロンプトから\n"
    "使うためのプログラムです（ダブルクリックでは使えません）。\n"
    "画面で操作するコンバータは、ひとつ上のフォルダにある Pelorin.exe です。\n"
    "\n"
    "pelorin.exe を使うには、このフォルダをエクスプローラーで開き、上の\n"
    "アドレスバーに cmd と入力して Enter キーを押します。開いたコマンド\n"
    "プロンプトに、たとえば次のように入力します。\n"
    "  pelorin.exe --help\n"
    "\n"
    "Enter キーを押すと、この画面を閉じます。\n";

// Asks for the language anew at each call and keeps nothing. A reference or a text taken earlier
// stays in the language it was taken in, so the language should be settled before the first text
// is fetched. Any language other than Japanese gets English.
const CommandTexts& Texts() { return CurrentLanguage() == Language::Japanese ? kJapanese : kEnglish; }

// A short name for FillPlaceholders that lets callers write the values in braces: the first value
// is for %1, the second for %2. The values are views and are not owned here, so they must live
// until the call returns; temporaries inside the braces do. The pattern must not be a null
// pointer, since a string view cannot be made from one.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return FillPlaceholders(pattern, values);
}

// Only exactly 1 takes the singular: 1 gives "1 day", while 0 gives "0 days" and 2 gives "2 days".
// In Japanese both patterns are the same, so 1 gives 1日 and 2 gives 2日.
std::string DayCount(std::int64_t days) {
    return Fill(days == 1 ? Texts().oneDay : Texts().manyDays, {std::to_string(days)});
}

// Pads a label so that the values of a summary line up. The column should come from the same table
// as the label, accountColumn, inspectColumn or verifyColumn, because the widths differ between
// the languages: the conversion's account uses 20 in English and 26 in Japanese. When a label is
// reworded, check that it still fits its column, counting two cells for a full-width character.
std::string Label(const char* label, int column) { return PadToColumn(label, column); }
