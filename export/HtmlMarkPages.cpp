/*
 * Writes one page for each mark and an index of them all into a folder of their own below the
 * export's folder. A single pass over the map makes both: each mark adds its line to the index,
 * held in memory, and has its own page written at once. The index is written last, when every line
 * is in it.
 */
#include "export/HtmlMarkPages.h"

#include "diary/DayFormat.h"
#include "export/ExportText.h"
#include "export/HtmlPages.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

constexpr char16_t kMarkFolder[] = u"marks";

std::string MarkName(std::int32_t mark) { return "マーク " + std::to_string(mark); }

std::string DayCount(std::size_t days) { return "<span class=\"count\">" + std::to_string(days) + "日</span>"; }

// An empty here means the index itself, which is then named without a link; a mark's page links
// back to it.
std::string Trail(const std::string& here) {
    return "<nav class=\"trail\" aria-label=\"場所\"><a href=\"../index.html\">日記</a>" +
           (here.empty() ? "<span>マーク</span>" : "<a href=\"index.html\">マーク</a><span>" + here + "</span>") +
           "</nav>\n";
}

}  // namespace

// The name must stay the one WriteMarkPages gives the file.
std::string MarkPageLink(std::int32_t mark) { return "../marks/" + std::to_string(mark) + ".html"; }

void WriteMarkPages(const std::u16string& outputFolder, const std::vector<HtmlDay>& days,
                    const std::map<std::int32_t, std::vector<std::size_t>>& marks) {
    if (marks.empty()) return;
    const std::u16string folder = outputFolder + kMarkFolder + kPathSeparator;
    CreateFolder(folder);
    std::string index = PageStart("../", "マーク - 日記", "data-page=\"marks\"") + Trail("") +
                        "<main class=\"book\">\n<header class=\"book\">\n<h1>マーク</h1>\n</header>\n"
                        "<ol class=\"contents months\">\n";
    for (const auto& [mark, dayIndexes] : marks) {
        const std::string name = MarkName(mark);
        index += "<li><a href=\"" + std::to_string(mark) + ".html\">" + name + "</a> " + DayCount(dayIndexes.size()) +
                 "</li>\n";
        std::string page = PageStart("../", name + " - 日記", "data-page=\"mark\"") + Trail(name) +
                           "<main class=\"book\">\n<header class=\"book\">\n<h1>" + name + "</h1>\n<p>" +
                           DayCount(dayIndexes.size()) + "</p>\n</header>\n<ol class=\"days\">\n";
        // The indexes are in date order, so reading them backwards puts the newest day first. Each
        // must be a valid place in days. DayPageLink serves here too, as this folder lies one
        // level down like a year's.
        for (auto at = dayIndexes.rbegin(); at != dayIndexes.rend(); ++at) {
            const HtmlDay& day = days[*at];
            page += "<li><a href=\"" + DayPageLink(day.date) + "\"><time datetime=\"" + FormatDay(day.date) + "\">" +
                    JapaneseDate(day.date) + "</time> <span class=\"t\">" + HtmlEscape(day.title) +
                    "</span></a></li>\n";
        }
        WriteOutputFile(folder + Utf8ToUtf16(std::to_string(mark)) + u".html",
                        page + "</ol>\n</main>\n" + PageEnd("../"));
    }
    WriteOutputFile(folder + u"index.html", index + "</ol>\n</main>\n" + PageEnd("../"));
}
