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
inline constexpr char16_t kMsgBookDamaged[] = u"日記帳のデータの読み込みにエラーが発生しました。";
// Followed by a line with the day file's (or the month folder's) path.
inline constexpr char16_t kMsgDayDamaged[] = u"日記データの読み込みにエラーが発生しました。";
// Followed by a line with the attached file's path.
inline constexpr char16_t kMsgAttachmentUnreadable[] = u"添付ファイルの読み込みにエラーが発生しました。";
inline constexpr char16_t kMsgBookCannotOpen[] =
    u"日記帳のデータを開けません。ヨルダムを起動している場合は終了してから、もう一度実行してください。";
inline constexpr char16_t kMsgSourcePathTooLong[] =
    u"日記帳のデータフォルダのパスが長すぎます。短いパスのフォルダを指定してください。";
inline constexpr char16_t kMsgOutputPathTooLong[] =
    u"出力先フォルダのパスが長すぎます。短いパスのフォルダを指定してください。";
// Shown once for each day whose backup day file cannot be created or written.
inline constexpr char16_t kMsgDayWriteError[] = u"日記データの書き込みにエラーが発生しました。";
inline constexpr char16_t kMsgRecordCannotBeCreated[] = u"バックアップ記録ファイルが作成できません。";
// The range's first day lies after its last.
inline constexpr char16_t kMsgRangeReversed[] = u"期間の指定が正しくありません。開始日を終了日より前にしてください。";
// No day of the range has a day file; %1 and %2 are the diary's first and last day that has one.
inline constexpr char16_t kMsgRangeWithoutDiary[] = u"指定された期間には日記がありません。日記は%1から%2までです。";
// The diary folder holds no day file at all, whatever the range.
inline constexpr char16_t kMsgDiaryWithoutDays[] =
    u"日記帳のデータフォルダに日記がありません。フォルダを確認してください。";
