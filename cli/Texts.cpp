#include "cli/Texts.h"

#include "cli/Language.h"
#include "cli/LineFitting.h"
#include "diary/MessageText.h"

namespace {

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

// The English texts are the ones scripts and the documentation have always read.
const CommandTexts kEnglish = {
    kHelpEnglish,
    "Run 'pelorin --help' to see the commands and options.",

    "no command given",
    "unknown command '%1'",
    "unknown option '%1'",
    "%1 needs a date YYYY-MM-DD",
    "%1: '%2' is not a date YYYY-MM-DD",
    "--format is an option of export",
    "--format takes html, markdown or dayone",
    "--threads takes 1 or 2",
    "%1 needs SOURCE and OUTPUT",
    "%1 needs SOURCE",
    "export needs --format html, markdown or dayone",
    "--from %1 is after --to %2",
    "SOURCE is empty",
    "OUTPUT is empty",

    "no month folder (YYYYMM) in %1 to take the range from; give --from and --to",
    "the first day %1 is after the last day %2",
    "%1 is neither an old diary (no Rovanel.dat) nor a backup folder (no dnbackup.txt and Diary1)",
    "%1 is the folder of a conversion that stopped part-way (pelorin-unfinished.txt, no dnbackup.txt), not a "
    "backup, so it cannot be exported; export the old diary itself, or convert again into a new, empty folder",
    "no backup day file (Diary1/YYYYMMDD.dat) in %1 to take the range from; give --from and --to",
    "the output folder %1 cannot be created",
    "%1 is not a folder",
    "the output folder %1 cannot be listed",
    "the output folder %1 is not empty; export writes only into a new or empty folder",

    "%1 day",
    "%1 days",
    "%1/%2 days",
    "%1 to %2",
    "%1 to %2 (%3)",
    "none",

    20,
    "Days in range:",
    "Days converted:",
    "Attachments:",
    "%1 (%2 bytes)",
    "Days not converted:",
    "Months not read:",
    "Attachments left out:",
    "%1 (%2 missing from the diary itself, %3 that exist but could not be brought over)",
    "Backup record:",
    "written",
    "NOT written",
    "The conversion stopped before its end; the output folder is incomplete.",
    {"converted", "no day file", "source day file unreadable", "source day file damaged", "backup day file not written",
     "month folder cannot be entered"},
    {"attached", "file not found", "exists but cannot be read", "name would reach outside the month folder; not opened",
     "2 GiB or larger; the backup format cannot hold it", "a link leading outside the diary folder; not read",
     "changed while it was read"},
    "month folder not read",
    "slot %1 \"%2\"",
    "backup record not written",
    "passed over (differs only in letter case from the name used)",
    "%1: matched as %2 (%3)",
    {"exactly", "in other letter case", "its text composed otherwise, as a Mac writes names",
     "its Shift-JIS bytes, as unzipped from a Japanese Windows",
     "without its trailing dots and spaces, as Windows opens it"},
    "passed over (%1)",
    {"looks like a month folder, but month folders are named YYYYMM",
     "looks like a day file, but day files are named DD.dat after a day of their month"},

    22,
    "Source:",
    "Range:",
    "Entries found:",
    "Days with a day file:",
    "Days readable:",
    "Damaged day files:",
    "Unreadable day files:",
    "Months not entered:",
    "%1 found (%2 bytes), %3 missing, %4 unreadable, %5 refused names, %6 too large, %7 links outside, %8 changed "
    "while read",
    "Unknown pictographs:",
    "Days outside range:",
    " (%1 to %2; not converted with this range)",

    15,
    "backup record %1: %2",
    "backup day file missing: %1",
    "backup day file damaged: %1: %2",
    "source day file damaged, so not in the backup: %1: %2",
    "source cannot be read, so not in the backup: %1: %2",
    "incomplete file: %1: an incomplete day file left by an interrupted run; the restore does not read it",
    "unfinished conversion: %1: the conversion into this folder did not finish, so it is no backup; convert again "
    "into a new, empty folder",
    "%1 attachment not in the diary either: %2",
    "%1 differs: %2",
    "%1 attachment not in the backup: %2",
    "extra file: %1: %2",
    "no day of the range has a day file; the diary's days run from %1 to %2",
    "note: ",
    "Days compared:",
    "Days matching:",
    "Problems:",
    "Notes:",
    "%1 (attachments the diary itself lacks)",
    "The backup matches the source.",
    "The backup does NOT match the source.",
    "title",
    "mark %1",
    "body",
    "extra strings",
    "slot %1",
    "slot %1 %2",
    "\"%1\"",
    "note",
    "bytes",
    "name",

    "old diary",
    "backup folder",
    "%1 (%2)",
    "Output:",
    "Format:",
    "Days exported:",
    "Days not exported:",
    "%1 (%2 missing from the diary itself, %3 that exist but could not be exported)",
    "Names changed:",
    "Named only:",
    "%1 (attachments Day One does not carry, named in the entry's text)",
    "slot %1 \"%2\" saved as \"%3\"",
    "slot %1 \"%2\": %3; named in the entry's text only",
    {"no photo, video, audio or PDF", "a BMP picture that could not be turned into PNG"},
    "The export stopped before its end; the output folder is incomplete.",
    "Stopped by %1 after %2, with %3 converted. No backup record was written: the output "
    "folder is no backup. Convert again into a new, empty folder.",
    "Stopped by %1 after %2, with %3 exported. %4",
    "An unfinished export is no export, so everything it wrote has been removed and the output folder left "
    "empty; the diary is untouched. Export again to have the whole range.",
    "An unfinished export is no export, but %1 could not be removed: empty the output folder before exporting "
    "into it again.",
};

const CommandTexts kJapanese = {
    kHelpJapanese,
    "使い方は「pelorin --help」で表示されます。",

    "コマンドがありません",
    "「%1」というコマンドはありません",
    "「%1」というオプションはありません",
    "%1 のあとに日付（YYYY-MM-DD）が必要です",
    "%1: 「%2」は日付（YYYY-MM-DD）ではありません",
    "--format は export のオプションです",
    "--format には html、markdown、dayone のどれかを指定してください",
    "--threads には 1 か 2 を指定してください",
    "%1 には SOURCE と OUTPUT（2つのフォルダ）が必要です",
    "%1 には SOURCE（フォルダ）が必要です",
    "export には --format html、markdown、dayone のどれかが必要です",
    "--from %1 が --to %2 より後になっています",
    "SOURCE が空です",
    "OUTPUT が空です",

    "%1 に月のフォルダ（YYYYMM）がないため、期間がわかりません。--from と --to を指定してください",
    "最初の日 %1 が最後の日 %2 より後になっています",
    "%1 は、ヨルダムの日記（Rovanel.dat があるフォルダ）でも、バックアップのフォルダ（dnbackup.txt と Diary1 "
    "があるフォルダ）でもありません",
    "%1 は、コンバートが途中で終わったフォルダです（pelorin-unfinished.txt があり、dnbackup.txt がありません）。"
    "バックアップではないため、書き出せません。ヨルダムのデータフォルダを指定するか、新規作成した空のフォルダに"
    "もう一度コンバートしてください",
    "%1 に日のファイル（Diary1/YYYYMMDD.dat）がないため、期間がわかりません。--from と --to を指定してください",
    "出力先フォルダ %1 を作れません",
    "%1 はフォルダではありません",
    "出力先フォルダ %1 の中を調べられません",
    "出力先フォルダ %1 は空ではありません。export は、新しいフォルダか空のフォルダにだけ書き出します",

    "%1日",
    "%1日",
    "%1/%2日",
    "%1 から %2",
    "%1 から %2（%3）",
    "なし",

    26,
    "期間の日数:",
    "コンバートした日:",
    "添付ファイル:",
    "%1（%2バイト）",
    "コンバートできなかった日:",
    "読めなかった月:",
    "除いた添付ファイル:",
    "%1（日記にもないもの %2、あるのに移せなかったもの %3）",
    "バックアップ記録:",
    "書き込み済み",
    "書き込めませんでした",
    "コンバートは途中で止まりました。出力先フォルダの中身は完全ではありません。",
    {"コンバート済み", "日記のファイルなし", "日記のファイルを読めません", "日記のファイルが壊れています",
     "書き出し先に書き込めませんでした", "月のフォルダに入れません"},
    {"添付済み", "ファイルがありません", "ファイルはありますが読めません", "名前が月のフォルダの外を指すため開きません",
     "2 GiB 以上あり、バックアップの形式に入りません", "日記のフォルダの外へのリンクのため読みません",
     "読んでいる途中で変わりました"},
    "月のフォルダを読めませんでした",
    "添付%1「%2」",
    "バックアップ記録を書き込めませんでした",
    "使わなかった名前（使った名前と大文字・小文字だけが違います）",
    "%1: %2 として見つけました（%3）",
    {"名前のとおり", "大文字・小文字が違う名前", "文字の合成のしかたが違う名前。Mac で付けた名前です",
     "Shift-JIS のバイトのままの名前。日本語の Windows の zip を展開したものです",
     "最後の点や空白を除いた名前。Windows はこの名前で開きます"},
    "使わなかった名前（%1）",
    {"月のフォルダのようですが、月のフォルダの名前は YYYYMM です",
     "日のファイルのようですが、日のファイルの名前は、その月の日の DD.dat です"},

    24,
    "日記のフォルダ:",
    "期間:",
    "日記のある日:",
    "日記のファイルがある日:",
    "読める日:",
    "壊れた日記のファイル:",
    "読めない日記のファイル:",
    "入れなかった月:",
    "%1個（%2バイト）、ファイルなし %3、読めない %4、名前を拒否 %5、大きすぎる %6、外へのリンク %7、読む途中で変化 "
    "%8",
    "わからない絵文字:",
    "期間外の日:",
    "（%1 から %2。この期間ではコンバートされません）",

    12,
    "バックアップ記録 %1: %2",
    "書き出した日のファイルがありません: %1",
    "書き出した日のファイルが壊れています: %1: %2",
    "日記のファイルが壊れているため、書き出されていません: %1: %2",
    "日記を読めないため、書き出されていません: %1: %2",
    "途中までのファイル: %1: コンバートが途中で止まったときに残ったもので、ヨルダム２は読み込みません",
    "途中で終わったコンバート: %1: このフォルダへのコンバートは終わっていないため、バックアップではありません。新規"
    "作成した空のフォルダに、もう一度コンバートしてください",
    "%1 は日記にもありません: %2",
    "%1 が違います: %2",
    "%1 は書き出されていません: %2",
    "余分なファイル: %1: %2",
    "期間のどの日にも日記がありません。日記は %1 から %2 までです",
    "お知らせ: ",
    "比べた日:",
    "一致した日:",
    "問題:",
    "お知らせ:",
    "%1（日記にもない添付ファイル）",
    "書き出した日記は、ヨルダムの日記と一致しています。",
    "書き出した日記は、ヨルダムの日記と一致していません。",
    "タイトル",
    "マーク%1",
    "本文",
    "追加の文字列",
    "添付%1",
    "添付%1の%2",
    "「%1」",
    "メモ",
    "中身",
    "名前",

    "ヨルダムの日記",
    "バックアップのフォルダ",
    "%1（%2）",
    "書き出し先:",
    "形式:",
    "書き出した日:",
    "書き出せなかった日:",
    "%1（日記にもないもの %2、あるのに書き出せなかったもの %3）",
    "名前を変えたもの:",
    "名前だけのもの:",
    "%1（Day One に入れられないため、本文に名前だけを書いた添付ファイル）",
    "添付%1「%2」を「%3」として保存",
    "添付%1「%2」: %3。本文に名前だけを書きました",
    {"写真、動画、音声、PDF のどれでもありません", "PNG に変換できなかった BMP の画像です"},
    "書き出しは途中で止まりました。出力先フォルダの中身は完全ではありません。",
    "%1 を受けて、%2 の日のあとで止まりました（コンバートした日: %3）。バックアップ"
    "記録は書いていないため、出力先フォルダはバックアップではありません。新規作成"
    "した空のフォルダに、もう一度コンバートしてください。",
    "%1 を受けて、%2 の日のあとで止まりました（書き出した日: %3）。%4",
    "途中までの書き出しは使えないため、書き出したものはすべて削除し、出力先フォルダを空にしました（日記は"
    "そのままです）。もう一度書き出してください。",
    "途中までの書き出しは使えませんが、%1 を削除できませんでした。出力先フォルダを空にしてから、もう一度書き"
    "出してください。",
};

}  // namespace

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

const CommandTexts& Texts() { return CurrentLanguage() == Language::Japanese ? kJapanese : kEnglish; }

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return FillPlaceholders(pattern, values);
}

std::string DayCount(std::int64_t days) {
    return Fill(days == 1 ? Texts().oneDay : Texts().manyDays, {std::to_string(days)});
}

std::string Label(const char* label, int column) { return PadToColumn(label, column); }
