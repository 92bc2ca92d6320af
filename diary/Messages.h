#pragma once

// Every message the user is shown, exactly as the user knows them. %1, %2 stand
// for the values FillMessage puts in (diary/MessageText.h).
inline constexpr char16_t kMsgBookNotFound[] = u"日記帳のデータが見つかりません。フォルダを確認してください。";
inline constexpr char16_t kMsgOutputNotFound[] = u"出力先フォルダが見つかりません。フォルダを確認してください。";
inline constexpr char16_t kMsgFolderInUse[] =
    u"指定されたフォルダは、既に使用されています。\n必ず、新規作成した空のフォルダを使用してください。";
inline constexpr char16_t kMsgConversionFinished[] =
    u"コンバートが終了しました。\nヨルダム２の「バックアップ復元」機能より、出力先フォルダを指定して読み込んでください"
    u"。";
// Rovanel.dat is there, but as a folder: no advice about a running program helps.
inline constexpr char16_t kMsgBookIsFolder[] =
    u"日記帳のデータ（Rovanel.dat）が、ファイルではなくフォルダになっています。\n"
    u"ヨルダムのデータフォルダを確認してください。";
inline constexpr char16_t kMsgBookDamaged[] = u"日記帳のデータの読み込みにエラーが発生しました。";
// Followed by a line with the day file's (or the month folder's) path.
inline constexpr char16_t kMsgDayDamaged[] = u"日記データの読み込みにエラーが発生しました。";
// Followed by a line with the attached file's path.
inline constexpr char16_t kMsgAttachmentUnreadable[] = u"添付ファイルの読み込みにエラーが発生しました。";
inline constexpr char16_t kMsgBookCannotOpen[] =
    u"日記帳のデータを開けません。\n"
    u"ヨルダムを起動している場合は終了してから、\n"
    u"もう一度実行してください。";
inline constexpr char16_t kMsgSourcePathTooLong[] =
    u"日記帳のデータフォルダのパスが長すぎます。\n"
    u"短いパスのフォルダを指定してください。";
inline constexpr char16_t kMsgOutputPathTooLong[] =
    u"出力先フォルダのパスが長すぎます。\n"
    u"短いパスのフォルダを指定してください。";
// Shown once for each day whose backup day file cannot be created or written.
inline constexpr char16_t kMsgDayWriteError[] = u"日記データの書き込みにエラーが発生しました。";
inline constexpr char16_t kMsgRecordCannotBeCreated[] = u"バックアップ記録ファイルが作成できません。";
// The range's first day lies after its last.
inline constexpr char16_t kMsgRangeReversed[] =
    u"期間の指定が正しくありません。\n"
    u"開始日を終了日より前にしてください。";
// No day of the range has a day file; %1 and %2 are the diary's first and last day that has one.
inline constexpr char16_t kMsgRangeWithoutDiary[] =
    u"指定された期間には日記がありません。\n"
    u"日記は%1から%2までです。";
// The diary folder holds no day file at all, whatever the range.
inline constexpr char16_t kMsgDiaryWithoutDays[] =
    u"日記帳のデータフォルダに日記がありません。\n"
    u"フォルダを確認してください。";
// The output folder holds what a conversion left when it did not finish (it
// was stopped, ended or lost its power): no backup, and no folder to use.
inline constexpr char16_t kMsgUnfinishedFolder[] =
    u"前回のコンバートが途中で終わったフォルダです。\n"
    u"バックアップとしては使えません。\n"
    u"中のファイルをすべて削除するか、\n"
    u"新規作成した空のフォルダを指定してください。";
// キャンセル (or Esc, the close box) during a conversion asks this first.
inline constexpr char16_t kMsgStopConversionQuestion[] = u"コンバートを中止しますか？";
// After a yes, once the day in hand is written; %1 the last day written, %2 how many days were.
// The folder is left as a run ended any other way leaves it (kMsgUnfinishedFolder).
inline constexpr char16_t kMsgConversionStopped[] =
    u"コンバートを中止しました。\n"
    u"書き込んだのは%1までの%2日分です。\n"
    u"出力先フォルダはバックアップとしては使えません。\n"
    u"もう一度コンバートするときは、\n"
    u"新規作成した空のフォルダを指定してください。";
// The same when no day had come over yet: the run removed what it had made.
inline constexpr char16_t kMsgConversionStoppedEmpty[] =
    u"コンバートを中止しました。\n出力先フォルダには何も残していません。";
// Why signing out or shutting down waits, as Windows shows it beside the program.
inline constexpr char16_t kMsgConversionBusy[] = u"日記をコンバートしています";
// The output folder lies inside the diary folder, or holds it.
inline constexpr char16_t kMsgOutputOverlapsSource[] =
    u"出力先フォルダと日記帳のデータフォルダが重なっています。\n"
    u"日記帳のデータフォルダの外に、\n"
    u"新規作成した空のフォルダを指定してください。";
// Every day file of the range was damaged or unreadable: the run removed what it
// had made and stopped without the end message. Lines for the first days follow.
inline constexpr char16_t kMsgNoDayConverted[] =
    u"コンバートできた日がありませんでした。\n"
    u"出力先フォルダには何も残していません。";
// One of those lines for a day file that could be read but not written; %1 the day, %2 the backup day file.
// (The other lines are kMsgDayUnreadableLine and kMsgMonthUnreadableLine, below.)
inline constexpr char16_t kMsgDayNotWrittenLine[] = u"%1　日記データを書き込めません：%2";

// The export dialog: its refusals, its account of the run and its question at
// the end. The output folder must be new or empty; one that is neither is
// refused with kMsgFolderInUse, as the conversion refuses it.
inline constexpr char16_t kMsgExportNoSource[] =
    u"書き出せる日記が見つかりません。\n"
    u"ヨルダムのデータフォルダか、\n"
    u"ヨルダム２のバックアップのフォルダを指定してください。";
// The source folder is one a conversion left when it did not finish (its
// mark, no dnbackup.txt): no backup, though it holds day files.
inline constexpr char16_t kMsgExportSourceUnfinished[] =
    u"コンバートが途中で終わったフォルダです。\n"
    u"バックアップではないため、書き出せません。\n"
    u"ヨルダムのデータフォルダを指定するか、\n"
    u"新規作成した空のフォルダに、\n"
    u"もう一度コンバートしてください。";
inline constexpr char16_t kMsgExportNoOutput[] = u"出力先のフォルダを指定してください。";
// Each followed by a line with the output folder's path.
inline constexpr char16_t kMsgExportOutputNotCreated[] =
    u"出力先のフォルダを作成できません。\n"
    u"フォルダを確認してください。";
inline constexpr char16_t kMsgExportOutputIsFile[] =
    u"出力先に同じ名前のファイルがあります。\n"
    u"フォルダを指定してください。";
inline constexpr char16_t kMsgExportOutputNotListed[] =
    u"出力先のフォルダの中を確認できません。\n"
    u"フォルダを確認してください。";
// The backup folder holds no day file at all, whatever the range.
inline constexpr char16_t kMsgBackupWithoutDays[] =
    u"バックアップのフォルダに日記がありません。\n"
    u"フォルダを確認してください。";
// The account at the end: the first line, then a count on each line.
inline constexpr char16_t kMsgExportFinished[] = u"日記の書き出しが終わりました。";
inline constexpr char16_t kMsgExportDays[] = u"書き出した日：%1日（添付ファイル%2個）";
inline constexpr char16_t kMsgExportDaysFailed[] = u"書き出せなかった日：%1日";
inline constexpr char16_t kMsgExportMonthsFailed[] = u"読み込めなかった月のフォルダ：%1個";
// %1 every attachment left out, %2 of them not found in the diary, %3 of them unreadable.
inline constexpr char16_t kMsgExportAttachmentsLeftOut[] =
    u"書き出せなかった添付ファイル：%1個\n（日記に見つからないもの%2個、読み込めないもの%3個）";
inline constexpr char16_t kMsgExportNamesChanged[] = u"名前を変えて保存した添付ファイル：%1個";
inline constexpr char16_t kMsgExportNamedOnly[] = u"Day One に入らず、名前だけを本文に残した添付ファイル：%1個";
// One line for each day, month or file of the counts above (and of a conversion
// that converted no day); %1 is the day (or the month's first day of the range).
inline constexpr char16_t kMsgDayUnreadableLine[] = u"%1　日記データを読み込めません：%2";
inline constexpr char16_t kMsgMonthUnreadableLine[] = u"%1　月のフォルダを読み込めません：%2";
inline constexpr char16_t kMsgExportMissingLine[] = u"%1　添付ファイルが日記に見つかりません：%2";
inline constexpr char16_t kMsgExportLostLine[] = u"%1　添付ファイルを読み込めません：%2";
inline constexpr char16_t kMsgExportRenamedLine[] = u"%1　「%2」を「%3」として保存しました";
inline constexpr char16_t kMsgExportNamedOnlyLine[] = u"%1　「%2」は名前だけを本文に残しました";
// After the first lines, how many more there are.
inline constexpr char16_t kMsgMoreLines[] = u"ほか%1件";
inline constexpr char16_t kMsgExportOpenBrowser[] = u"書き出した日記をブラウザで開きますか？";
inline constexpr char16_t kMsgExportOpenFolder[] = u"書き出したフォルダを開きますか？";
// はい answered, but Windows could not open it (no program for .html, say); %1 the file or folder.
inline constexpr char16_t kMsgExportBrowserNotOpened[] =
    u"ブラウザで開けませんでした。\n書き出した日記は、このファイルを\nダブルクリックすると開けます。\n%1";
inline constexpr char16_t kMsgExportFolderNotOpened[] =
    u"フォルダを開けませんでした。\n書き出したファイルは、このフォルダにあります。\n%1";

// After a yes: the export removed what it had written (a part of an export is no export).
inline constexpr char16_t kMsgExportStopped[] =
    u"書き出しを中止しました。\n"
    u"書き出したファイルはすべて削除し、\n"
    u"出力先フォルダを空にしました。\n"
    u"日記はそのままです。";
// The same when something it wrote could not be removed; %1 its path.
inline constexpr char16_t kMsgExportStoppedNotEmptied[] =
    u"書き出しを中止しましたが、\n"
    u"次のファイルを削除できませんでした。\n"
    u"出力先フォルダを空にしてから、\n"
    u"もう一度書き出してください。\n"
    u"%1";
// キャンセル during an export asks this first; and why the session's end waits meanwhile.
inline constexpr char16_t kMsgStopExportQuestion[] = u"書き出しを中止しますか？";
inline constexpr char16_t kMsgExportBusy[] = u"日記を書き出しています";

// The export dialog's own texts, which it shows on its controls.
inline constexpr char16_t kExportCaption[] = u"日記の書き出し";
inline constexpr char16_t kExportBrowseSource[] = u"書き出す日記のフォルダを指定...";
inline constexpr char16_t kExportBrowseOutput[] = u"出力先のフォルダを指定...";
// What the chosen source folder holds, shown under it at once.
inline constexpr char16_t kExportSourceOldDiary[] = u"ヨルダムのデータフォルダです。";
inline constexpr char16_t kExportSourceBackup[] = u"ヨルダム２のバックアップのフォルダです。";
inline constexpr char16_t kExportSourceNone[] = u"このフォルダには、書き出せる日記がありません。";
inline constexpr char16_t kExportSourceUnfinished[] = u"途中で終わったコンバートのフォルダです。書き出せません。";
inline constexpr char16_t kExportFormatGroup[] = u"形式";
inline constexpr char16_t kExportFormatHtml[] = u"HTML（ブラウザで読む日記）";
inline constexpr char16_t kExportFormatHtmlUse[] = u"ブラウザで読んだり、印刷したりできます。";
inline constexpr char16_t kExportFormatMarkdown[] = u"Markdown";
inline constexpr char16_t kExportFormatMarkdownUse[] = u"メモアプリやテキストエディタで開けます。";
inline constexpr char16_t kExportFormatDayOne[] = u"Day One";
inline constexpr char16_t kExportFormatDayOneUse[] = u"Day One に読み込める ZIP ファイルを作ります。";
inline constexpr char16_t kExportPeriod[] = u"書き出す期間:";
inline constexpr char16_t kExportPeriodTo[] = u"～";
inline constexpr char16_t kExportRun[] = u"実行";
inline constexpr char16_t kExportCancel[] = u"キャンセル";
