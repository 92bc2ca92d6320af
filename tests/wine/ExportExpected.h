/*
 * Expected values for the checks of the export dialog. CheckLayout walks kExportShape and its
 * tables, while the folder descriptions and most messages are compared whole, line breaks
 * included. The finished message and the two open questions are only the beginning and end of one
 * box, with the day counts between them.
 */
#pragma once

#include "Expected.h"

// The export dialog as the user must see it: template 100 of PelorinExport.exe,
// in tab order, with the texts it sets when it opens.
inline constexpr wchar_t kExportCaption[] = L"日記の書き出し";

// Each row holds id, class, text, x, y, width, height and style, measured in dialog units: the
// first button sits at 6, 8 and is 150 wide and 14 high. CheckLayout pairs rows with windows by
// position, so a row out of place makes the rows after it fail too.
inline constexpr ExpectedControl kExportControls[] = {
    {1000, L"Button", L"書き出す日記のフォルダを指定...", 6, 8, 150, 14, 0x50010000},
    {1002, L"Static", L"", 6, 24, 288, 14, 0x50021200},
    {1007, L"Static", L"", 6, 39, 288, 12, 0x50020200},
    {1001, L"Button", L"出力先のフォルダを指定...", 6, 54, 150, 14, 0x50010000},
    {1003, L"Static", L"", 6, 70, 288, 14, 0x50021200},
    {1008, L"Button", L"形式", 6, 88, 288, 58, 0x50020007},
    {1010, L"Button", L"HTML（ブラウザで読む日記）", 12, 100, 116, 12, 0x50030009},
    {1011, L"Button", L"Markdown", 12, 114, 116, 12, 0x50000009},
    {1012, L"Button", L"Day One", 12, 128, 116, 12, 0x50000009},
    {1013, L"Static", L"ブラウザで読んだり、印刷したりできます。", 130, 100, 160, 12, 0x50020200},
    {1014, L"Static", L"メモアプリやテキストエディタで開けます。", 130, 114, 160, 12, 0x50020200},
    {1015, L"Static", L"Day One に読み込める ZIP ファイルを作ります。", 130, 128, 160, 12, 0x50020200},
    {1016, L"Static", L"書き出す期間:", 6, 152, 74, 14, 0x50020200},
    {1005, L"SysDateTimePick32", L"", 84, 152, 80, 14, 0x50010020},
    {1017, L"Static", L"～", 166, 152, 10, 14, 0x50020201},
    {1004, L"SysDateTimePick32", L"", 178, 152, 80, 14, 0x50010020},
    {1006, L"msctls_progress32", L"", 6, 172, 288, 12, 0x50800000},
    {1, L"Button", L"実行", 97, 192, 50, 16, 0x50010001},
    {2, L"Button", L"キャンセル", 153, 192, 50, 16, 0x50010000},
};

// The three formats are one tab stop, the chosen one.
inline constexpr int kExportTabOrder[] = {1000, 1001, 1010, 1005, 1004, IDOK, IDCANCEL};
// The dialog is 300 by 214 units. The 288 repeats the width in the row of the progress bar (1006)
// and must change with it, because the horizontal scale is worked out from it.
inline constexpr DialogShape kExportShape {
    kExportCaption,  kExportControls,           std::size(kExportControls), 300, 214, 288,
    kExportTabOrder, std::size(kExportTabOrder)};

// What the source folder holds, as the dialog shows it under the folder.
inline constexpr wchar_t kExportSourceOldDiary[] = L"ヨルダムのデータフォルダです。";
inline constexpr wchar_t kExportSourceBackup[] = L"ヨルダム２のバックアップのフォルダです。";
inline constexpr wchar_t kExportSourceNone[] = L"このフォルダには、書き出せる日記がありません。";
inline constexpr wchar_t kExportSourceUnfinished[] = L"途中で終わったコンバートのフォルダです。書き出せません。";

inline constexpr wchar_t kMsgExportNoSource[] =
    L"書き出せる日記が見つかりません。\nヨルダムのデータフォルダか、\nヨルダム２のバックアップのフォルダを指定してくだ"
    L"さい。";
inline constexpr wchar_t kMsgExportNoOutput[] = L"出力先のフォルダを指定してください。";
// Followed in the box by the line that begins 書き出した日.
inline constexpr wchar_t kMsgExportFinished[] = L"日記の書き出しが終わりました。";
inline constexpr wchar_t kMsgExportOpenBrowser[] = L"書き出した日記をブラウザで開きますか？";
inline constexpr wchar_t kMsgExportOpenFolder[] = L"書き出したフォルダを開きますか？";
// Also the stopQuestion of kExportDialog. The box is found by this exact text, so a difference
// shows up as a question that never appeared.
inline constexpr wchar_t kMsgStopExportQuestion[] = L"書き出しを中止しますか？";
// Followed by the path of the export's index.html.
inline constexpr wchar_t kMsgExportBrowserNotOpened[] =
    L"ブラウザで開けませんでした。\n書き出した日記は、このファイルを\nダブルクリックすると開けます。\n";
inline constexpr wchar_t kMsgExportStopped[] =
    L"書き出しを中止しました。\n書き出したファイルはすべて削除し、\n出力先フォルダを空にしました。\n日記はそのままです"
    L"。";
inline constexpr wchar_t kMsgExportSourceUnfinished[] =
    L"コンバートが途中で終わったフォルダです。\nバックアップではないため、書き出せません。\n"
    L"ヨルダムのデータフォルダを指定するか、\n新規作成した空のフォルダに、\nもう一度コンバートしてください。";
