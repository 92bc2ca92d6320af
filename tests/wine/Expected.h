#pragma once

#include <windows.h>

#include <iterator>
#include <string>

// The main dialog as the user must see it: template 100, in tab order.
struct ExpectedControl {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    short x, y, cx, cy;
    DWORD style;
};

// The template's font: 9 points of MS UI Gothic, normal weight, upright, the default character set.
inline constexpr int kFontPoints = 9;
inline constexpr wchar_t kFontFace[] = L"MS UI Gothic";

inline constexpr wchar_t kCaption[] = L"ヨルダム→ヨルダム２　データコンバータ";
inline constexpr DWORD kDialogStyle = 0x90c800c0;

inline constexpr ExpectedControl kControls[] = {
    {1000, L"Button", L"ヨルダムのデータフォルダを指定...", 6, 8, 130, 14, 0x50010000},
    {1002, L"Static", L"", 6, 24, 274, 14, 0x50021200},
    {1001, L"Button", L"出力先の空のフォルダを指定...", 6, 42, 130, 14, 0x50010000},
    {1003, L"Static", L"", 6, 58, 274, 14, 0x50021200},
    {-1, L"Static", L"コンバートする期間:", 6, 78, 74, 14, 0x50020200},
    {1005, L"SysDateTimePick32", L"", 84, 78, 80, 14, 0x50010020},
    {-1, L"Static", L"～", 166, 78, 10, 14, 0x50020201},
    {1004, L"SysDateTimePick32", L"", 178, 78, 80, 14, 0x50010020},
    {1006, L"msctls_progress32", L"", 6, 96, 276, 12, 0x50800000},
    {1, L"Button", L"実行", 91, 116, 50, 16, 0x50010001},
    {2, L"Button", L"キャンセル", 145, 116, 50, 16, 0x50010000},
};

// A dialog's template as the user must see it: its caption, its controls in
// tab order, its size and the progress bar's width in dialog units (the bar,
// 1006, gives the scale of a dialog unit), and the order the tab key walks.
struct DialogShape {
    const wchar_t* caption;
    const ExpectedControl* controls;
    std::size_t controlCount;
    short width, height;
    short barWidth;
    const int* tabOrder;
    std::size_t tabStops;
};

inline constexpr int kTabOrder[] = {1000, 1001, 1005, 1004, IDOK, IDCANCEL};
inline constexpr DialogShape kConversionShape {kCaption, kControls, std::size(kControls), 287, 138,
                                               276,      kTabOrder, std::size(kTabOrder)};

inline constexpr wchar_t kMsgBookNotFound[] = L"日記帳のデータが見つかりません。フォルダを確認してください。";
inline constexpr wchar_t kMsgOutputNotFound[] = L"出力先フォルダが見つかりません。フォルダを確認してください。";
inline constexpr wchar_t kMsgFolderInUse[] =
    L"指定されたフォルダは、既に使用されています。\n必ず、新規作成した空のフォルダを使用してください。";
inline constexpr wchar_t kMsgFinished[] =
    L"コンバートが終了しました。\nヨルダム２の「バックアップ復元」機能より、出力先フォルダを指定して読み込んでください"
    L"。";
inline constexpr wchar_t kMsgOutputTooLong[] =
    L"出力先フォルダのパスが長すぎます。\n短いパスのフォルダを指定してください。";
inline constexpr wchar_t kMsgBookCannotOpen[] =
    L"日記帳のデータを開けません。\nヨルダムを起動している場合は終了してから、\nもう一度実行してください。";
// Followed by a line with the file's path.
inline constexpr wchar_t kMsgDayUnreadable[] = L"日記データの読み込みにエラーが発生しました。";
inline constexpr wchar_t kMsgAttachmentUnreadable[] = L"添付ファイルの読み込みにエラーが発生しました。";
inline constexpr wchar_t kMsgRangeReversed[] = L"期間の指定が正しくありません。\n開始日を終了日より前にしてください。";
// Between them, the diary's first and last day with a day file, as 2023年12月01日.
inline constexpr wchar_t kMsgRangeWithoutDiaryBefore[] = L"指定された期間には日記がありません。\n日記は";
inline constexpr wchar_t kMsgRangeWithoutDiaryBetween[] = L"から";
inline constexpr wchar_t kMsgRangeWithoutDiaryAfter[] = L"までです。";
// A run stopped by the person: the question, then what the folder holds.
inline constexpr wchar_t kMsgStopConversionQuestion[] = L"コンバートを中止しますか？";
// Around the last day written (as 2023年12月01日) and the count of days written.
inline constexpr wchar_t kMsgConversionStoppedBefore[] = L"コンバートを中止しました。\n書き込んだのは";
inline constexpr wchar_t kMsgConversionStoppedBetween[] = L"までの";
inline constexpr wchar_t kMsgConversionStoppedAfter[] =
    L"日分です。\n出力先フォルダはバックアップとしては使えません。\n"
    L"もう一度コンバートするときは、\n新規作成した空のフォルダを指定してください。";
// A later run into a folder that a stopped or ended run left.
inline constexpr wchar_t kMsgUnfinishedFolder[] =
    L"前回のコンバートが途中で終わったフォルダです。\nバックアップとしては使えません。\n"
    L"中のファイルをすべて削除するか、\n新規作成した空のフォルダを指定してください。";
// No day of the range converted; followed by a line for each of the first days.
inline constexpr wchar_t kMsgNoDayConverted[] =
    L"コンバートできた日がありませんでした。\n出力先フォルダには何も残していません。";
// Why the session's end waits for the run.
inline constexpr wchar_t kMsgConversionBusy[] = L"日記をコンバートしています";
