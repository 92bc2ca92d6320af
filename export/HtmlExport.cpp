#include "export/HtmlExport.h"

#include <cstdlib>
#include <exception>
#include <string_view>
#include <thread>

#include "diary/DayFormat.h"
#include "export/AttachmentFiles.h"
#include "export/BodyModel.h"
#include "export/ExportText.h"
#include "export/HtmlAssets.h"
#include "export/HtmlMarkPages.h"
#include "export/HtmlPages.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"
#include "platform/Utf8.h"

namespace {

// The search data are classic scripts: no text may close their element.
constexpr JsonEscapes kSearchEscapes = JsonEscapes::Script;

constexpr char16_t kDataFolder[] = u"data";
// Beside the pages while the export runs: the pages that wait for later years.
constexpr char16_t kSpoolFile[] = u"pages.pending";
constexpr std::size_t kListTitleUnits = 60;
constexpr std::size_t kExcerptUnits = 80;
// Pictographs stand in the search data as private-use characters: no query
// matches them, and a result's excerpt can still show them.
constexpr char16_t kFirstSearchPictograph = 0xE000;

int SameDayKey(const VariantDate& day) { return day.Month() * 100 + day.Day(); }

// "12月31日", or "2023年12月31日" in another year than from's.
std::string PagerDate(const VariantDate& day, const VariantDate& from) {
    const std::string monthDay = std::to_string(day.Month()) + "月" + std::to_string(day.Day()) + "日";
    return day.Year() == from.Year() ? monthDay : std::to_string(day.Year()) + "年" + monthDay;
}

std::string DayPager(const std::string& previous, const std::string& next) {
    return "<nav class=\"pager\" aria-label=\"前後の日\">" + previous + next + "</nav>\n";
}

std::string Trail(const VariantDate& day) {
    const std::string key = FormatDay(day);
    return "<nav class=\"trail\" aria-label=\"場所\"><a href=\"../index.html#" + DayId(day) +
           "\">日記</a><a href=\"index.html\">" + std::to_string(day.Year()) + "年</a><a href=\"" +
           MonthPageName(day.Year(), day.Month()) + "#" + DayId(day) + "\">" + std::to_string(day.Month()) +
           "月</a></nav>\n";
}

// On A4 at the print size: about 45 characters to a line, 37 lines to a page,
// a row of three pictures as tall as 9 lines. An entry of up to 14 lines (a
// third of a page) is kept on one page; a longer one would leave too much of
// a page blank when pushed to the next, and flows on instead.
constexpr std::size_t kPrintedLineUnits = 45;
constexpr std::size_t kLinesKeptWhole = 14;

// The lines an entry takes on paper, its heading, body and attachments.
std::size_t PrintedLines(const CDiaryEntry& entry, std::size_t bodyLines) {
    std::size_t pictures = 0;
    std::size_t files = 0;
    for (const std::u16string& name : entry.m_strAttachName) {
        if (!name.empty()) ++(ImageTypeOfName(name).empty() ? files : pictures);
    }
    return 3 + bodyLines + (pictures + 2) / 3 * 9 + files;
}

// The starts of the day's article as its page, its month's page and its
// year's page show it.
void MakeArticleStarts(const CDiaryEntry& entry, std::size_t bodyLines, std::string (&starts)[3]) {
    const bool whole = PrintedLines(entry, bodyLines) <= kLinesKeptWhole;
    starts[0] = DayArticleStart(entry, 1, false, whole);
    starts[1] = DayArticleStart(entry, 2, true, whole);
    starts[2] = DayArticleStart(entry, 3, true, whole);
}

// What a day's page, its lists and its search row make of its body, read
// in one pass.
class BodyTexts final : public BodyPieceVisitor {
public:
    BodyTexts(std::size_t bodySize, std::size_t excerptUnits) : excerpt(excerptUnits) {
        html.reserve(bodySize * 2);
        search.reserve(bodySize / 2);
    }
    void Piece(const BodyPieceView& piece) override {
        AppendBodyHtml(html, piece);
        excerpt.Add(piece);
        if (piece.kind == BodyPiece::Kind::LineBreak) {
            EndPrintedLine();
        } else {
            lineUnits += piece.kind == BodyPiece::Kind::Text ? piece.text.size() : 2;
        }
        switch (piece.kind) {
        case BodyPiece::Kind::Text:
            if (IsVisibleAsIs(piece.text))
                search += piece.text;
            else
                search += VisibleText(piece.text);
            break;
        case BodyPiece::Kind::Pictograph:
            search += static_cast<char16_t>(kFirstSearchPictograph + piece.pictograph);
            break;
        case BodyPiece::Kind::LineBreak: search += u'\n'; break;
        }
    }

    // The lines the body takes on paper, once the pieces are through.
    std::size_t PrintedLines() {
        if (lineUnits > 0) EndPrintedLine();
        return lines;
    }

    std::string html;
    CExcerptHtml excerpt;
    std::u16string search;  // the text a query finds

private:
    void EndPrintedLine() {
        lines += lineUnits == 0 ? 1 : (lineUnits + kPrintedLineUnits - 1) / kPrintedLineUnits;
        lineUnits = 0;
    }
    std::size_t lineUnits = 0;
    std::size_t lines = 0;
};

// The day's item in the lists of its other years' pages, but for how many
// years lie between: those words go in at whenAt.
std::string SameDayListing(const VariantDate& date, const std::string& title, const std::string& excerpt,
                           std::size_t& whenAt) {
    std::string html = "<li><a href=\"" + DayPageLink(date) + "\"><span class=\"when\">";
    whenAt = html.size();
    html += "</span> <time datetime=\"" + FormatDay(date) + "\">" + JapaneseDate(date) + "</time> <span class=\"t\">" +
            HtmlEscape(title) + "</span></a>";
    if (!excerpt.empty()) html += "<p class=\"excerpt\">" + excerpt + "</p>";
    html += "</li>\n";
    return html;
}

}  // namespace

HtmlExport::HtmlExport(std::u16string outputFolder, const VariantDate& lastDay)
    : m_strOutput(std::move(outputFolder)), m_strDataFolder(m_strOutput + kDataFolder + kPathSeparator),
      m_book(m_strOutput), m_lastDay(lastDay) {}

HtmlExport::~HtmlExport() = default;

// A year's folder, joined by the system's own separator (links use "/").
std::u16string HtmlExport::YearFolder(int year) const {
    return m_strOutput + Utf8ToUtf16(YearFolderName(year)) + kPathSeparator;
}

std::u16string HtmlExport::DayPageName(const VariantDate& day) const { return Utf8ToUtf16(FormatDay(day)) + u".html"; }

void HtmlExport::MakeYearFolder(int year) {
    if (m_nYearMade == year) return;
    const std::u16string folder = YearFolder(year);
    CreateFolder(folder);
    m_yearFolder.OpenPlain(folder);
    m_nYearMade = year;
}

std::size_t HtmlExport::HtmlDayParts::HeldBytes() const {
    std::size_t bytes = PreparedDay::HeldBytes() + bodyHtml.size() + articleEnd.size() + shortTitle.size() +
                        listing.size() + pageStart.size() + searchTitle.size() + searchBody.size();
    for (const std::string& start : articleStarts) bytes += start.size();
    return bytes;
}

std::unique_ptr<PreparedDay> HtmlExport::PrepareDay(const CDiaryEntry& entry) const {
    auto parts = std::make_unique<HtmlDayParts>();
    BodyTexts body(entry.m_strBody.size(), kExcerptUnits);
    ForEachBodyPiece(entry.m_strBody, body);
    const std::string day = FormatDay(entry.m_date);
    parts->bodyHtml = std::move(body.html);
    MakeArticleStarts(entry, body.PrintedLines(), parts->articleStarts);
    // A day with attachments has its articles' end once their saved names are known.
    if (!HasAttachments(entry)) parts->articleEnd = DayArticleEnd("");
    parts->shortTitle = ShortTitle(entry.m_strTitle, kListTitleUnits);
    parts->listing = SameDayListing(entry.m_date, parts->shortTitle, body.excerpt.Take(), parts->listingWhenAt);
    const std::string pageTitle = HtmlText(entry.m_strTitle);
    parts->pageStart = PageStart("../", JapaneseDate(entry.m_date) + (pageTitle.empty() ? "" : " " + pageTitle),
                                 "data-page=\"day\" data-day=\"" + day + "\"") +
                       Trail(entry.m_date);
    parts->searchTitle = JsonString(Utf16ToUtf8(VisibleText(entry.m_strTitle)), kSearchEscapes);
    parts->searchBody = JsonString(Utf16ToUtf8(body.search), kSearchEscapes);
    return parts;
}

void HtmlExport::WriteDay(const CDiaryEntry& entry, PreparedDay& prepared, DayAccount& account, ExportNotes& notes) {
    auto& parts = static_cast<HtmlDayParts&>(prepared);
    const std::string day = FormatDay(entry.m_date);
    std::vector<HtmlAttachment> attachments;
    if (HasAttachments(entry)) {
        const std::u16string root = m_strOutput + kAttachmentFolder + kPathSeparator;
        if (!m_bAttachmentsMade) {
            CreateFolder(root);
            m_bAttachmentsMade = true;
        }
        attachments = CopyAttachmentsForHtml(entry, root + Utf8ToUtf16(day) + kPathSeparator, account, notes);
    }
    WritePendingPage(&entry.m_date);
    MakeYearFolder(entry.m_date.Year());

    if (parts.articleEnd.empty()) parts.articleEnd = DayArticleEnd(AttachmentsHtml(day, attachments));
    const std::string& title = parts.shortTitle;
    m_book.AddDay(entry.m_date, title,
                  {parts.articleStarts[1], parts.articleStarts[2], parts.bodyHtml, parts.articleEnd});

    m_days.push_back({entry.m_date, title, std::move(parts.listing), parts.listingWhenAt});
    m_sameDay[SameDayKey(entry.m_date)].push_back(m_days.size() - 1);
    for (const std::int32_t mark : entry.m_nMark) {
        if (mark == 0) continue;
        std::vector<std::size_t>& days = m_marks[mark];
        if (days.empty() || days.back() != m_days.size() - 1) days.push_back(m_days.size() - 1);
    }

    const std::string previous = m_days.size() < 2
                                     ? PagerLink("prev", "", "")
                                     : PagerLink("prev", DayPageLink(m_days[m_days.size() - 2].date),
                                                 "‹ " + PagerDate(m_days[m_days.size() - 2].date, entry.m_date));
    m_pPending = std::make_unique<PendingPage>();
    m_pPending->start = std::move(parts.pageStart);
    m_pPending->previous = previous;
    m_pPending->articleStart = std::move(parts.articleStarts[0]);
    m_pPending->body = std::move(parts.bodyHtml);
    m_pPending->articleEnd = std::move(parts.articleEnd);
    AddSearchRow(entry, parts, attachments);
}

void HtmlExport::WritePendingPage(const VariantDate* next) {
    if (!m_pPending) return;
    HtmlDay& day = m_days.back();
    const std::string link = next ? PagerLink("next", DayPageLink(*next), PagerDate(*next, day.date) + " ›")
                                  : PagerLink("next", "", "");
    const std::string pager = DayPager(m_pPending->previous, link);
    // The page up to the list of other years, and the rest.
    const std::string_view head[] = {
        m_pPending->start, pager, "<main>\n", m_pPending->articleStart, m_pPending->body, m_pPending->articleEnd};
    const std::string tail = "</main>\n" + pager + PageEnd("../");
    const auto append = [&head](COutputFile& file) {
        std::size_t length = 0;
        for (const std::string_view part : head) {
            file.Append(part);
            length += part.size();
        }
        return length;
    };
    if (LaterYearMayShare(day.date)) {
        if (!m_pSpool) m_pSpool = std::make_unique<COutputFile>(m_strOutput + kSpoolFile);
        day.spoolAt = m_nSpoolSize;
        day.headLength = append(*m_pSpool);
        day.tailLength = tail.size();
        m_pSpool->Append(tail);
        m_nSpoolSize += day.headLength + day.tailLength;
    } else {
        // The pending day's year is the one whose folder is held.
        const std::u16string name = DayPageName(day.date);
        COutputFile page(m_yearFolder, name, YearFolder(day.date.Year()) + name);
        append(page);
        page.Append(OtherYearsHtml(m_days.size() - 1));  // every year that shares the day is known
        page.Append(tail);
        page.Close();
        day.written = true;
        CountKeptDays();
    }
    m_pPending.reset();
}

// The days kept are those up to the first whose page still waits.
void HtmlExport::CountKeptDays() {
    while (m_nDaysKept < m_days.size() && m_days[m_nDaysKept].written) ++m_nDaysKept;
}

bool HtmlExport::LaterYearMayShare(const VariantDate& day) const {
    if (m_lastDay.m_status != DateStatus::Valid) return true;
    for (int year = day.Year() + 1; year <= m_lastDay.Year(); ++year) {
        const VariantDate same = VariantDate::FromDay(year, day.Month(), day.Day());  // none on 29 February of most
        if (same.m_status == DateStatus::Valid && same.IsAtMost(m_lastDay)) return true;
    }
    return false;
}

std::string HtmlExport::OtherYearsHtml(std::size_t index) const {
    const HtmlDay& day = m_days[index];
    std::string html =
        "<section class=\"years\" aria-labelledby=\"years-heading\">\n<h2 "
        "id=\"years-heading\">ほかの年のこの日</h2>\n";
    bool listed = false;
    for (const std::size_t other : m_sameDay.at(SameDayKey(day.date))) {
        if (other == index) continue;
        if (!listed) html += "<ol>\n";
        listed = true;
        const HtmlDay& same = m_days[other];
        html.append(same.listing, 0, same.listingWhenAt);
        html += std::to_string(std::abs(same.date.Year() - day.date.Year()));
        html += other < index ? "年前" : "年後";
        html.append(same.listing, same.listingWhenAt);
    }
    html += listed ? "</ol>\n" : "<p class=\"none\">ほかの年のこの日の日記はありません。</p>\n";
    html += "</section>\n";
    return html;
}

void HtmlExport::WriteSpooledPages() {
    if (!m_pSpool) return;
    const std::u16string spoolPath = m_strOutput + kSpoolFile;
    m_pSpool->Close();
    m_pSpool.reset();
    std::vector<std::size_t> waiting;
    for (std::size_t i = 0; i < m_days.size(); ++i)
        if (!m_days[i].written) waiting.push_back(i);
    try {
        // Each page stands alone once every day is known: the earlier half
        // goes to a second thread, each thread's days in order of their years.
        const std::size_t half = m_bSecondThread ? waiting.size() / 2 : 0;
        const std::vector<std::size_t> earlier(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(half));
        const std::vector<std::size_t> later(waiting.begin() + static_cast<std::ptrdiff_t>(half), waiting.end());
        std::exception_ptr earlierError;
        std::thread helper;
        if (!earlier.empty()) {
            helper = std::thread([&] {
                try {
                    WriteSpooledPages(spoolPath, earlier);
                } catch (...) {
                    earlierError = std::current_exception();
                }
            });
        }
        try {
            WriteSpooledPages(spoolPath, later);
        } catch (...) {
            if (helper.joinable()) helper.join();
            throw;
        }
        if (helper.joinable()) helper.join();
        if (earlierError) std::rethrow_exception(earlierError);
    } catch (...) {
        RemoveFile(spoolPath);
        throw;
    }
    RemoveFile(spoolPath);
    CountKeptDays();
}

// Reads only what the day step left (m_days, m_sameDay) and marks only its own days written.
void HtmlExport::WriteSpooledPages(const std::u16string& spoolPath, const std::vector<std::size_t>& days) {
    CBinaryFile spool;
    try {
        if (!spool.OpenForRead(spoolPath)) throw CFileException(spool.OpenError(), spoolPath, spool.OpenOsError());
        CFolderHandle yearFolder;
        int yearHeld = -1;
        for (const std::size_t i : days) {
            HtmlDay& day = m_days[i];
            const std::u16string folder = YearFolder(day.date.Year());
            if (yearHeld != day.date.Year()) {
                yearFolder.OpenPlain(folder);
                yearHeld = day.date.Year();
            }
            const std::u16string name = DayPageName(day.date);
            COutputFile page(yearFolder, name, folder + name);
            page.File().CopyFrom(spool, day.spoolAt, day.headLength);
            page.Append(OtherYearsHtml(i));
            page.Flush();
            page.File().CopyFrom(spool, day.spoolAt + day.headLength, day.tailLength);
            page.Close();
            day.written = true;
        }
    } catch (...) {
        spool.Abort();
        throw;
    }
    spool.Close();
}

void HtmlExport::AddSearchRow(const CDiaryEntry& entry, const HtmlDayParts& parts,
                              const std::vector<HtmlAttachment>& attachments) {
    const int year = entry.m_date.Year();
    if (year != m_nSearchYear) {
        CloseSearchFile();
        if (m_nSearchYear < 0) CreateFolder(m_strDataFolder);
        m_pSearch = std::make_unique<COutputFile>(m_strDataFolder + u"search-" + Utf8ToUtf16(std::to_string(year)) +
                                                  u".js");
        m_pSearch->Append("pelorinSearch(" + std::to_string(year) + ",[\n");
        m_nSearchYear = year;
    }
    std::u16string files;
    for (const HtmlAttachment& attachment : attachments) {
        files += (files.empty() ? u"" : u"\n") + VisibleText(attachment.file.name);
        if (!attachment.file.note.empty()) files += u" " + VisibleText(attachment.file.note);
    }
    // One row a day: month and day, title, body and, when there are any, the attachments.
    std::string row;
    JsonWriter json(row, {kSearchEscapes, ": ", ","});
    json.BeginArray(JsonWriter::Layout::OneLine);
    json.String(FormatDay(entry.m_date).substr(5));
    json.Json(parts.searchTitle);
    json.Json(parts.searchBody);
    if (!files.empty()) json.String(Utf16ToUtf8(files));
    json.EndArray();
    m_pSearch->Append(row + ",\n");
}

void HtmlExport::CloseSearchFile() {
    if (!m_pSearch) return;
    m_pSearch->Append("]);\n");
    m_pSearch->Close();
    m_pSearch.reset();
}

void HtmlExport::Finish(ExportNotes&) {
    WritePendingPage(nullptr);
    m_book.Finish();
    CloseSearchFile();
    WriteSpooledPages();
    WriteOutputFile(m_strOutput + u"style.css", HtmlStyleSheet());
    WriteOutputFile(m_strOutput + u"print.css", HtmlPrintStyleSheet());
    WriteOutputFile(m_strOutput + u"pelorin.js", HtmlScript());
    WriteMarkPages(m_strOutput, m_days, m_marks);
    COutputFile search(m_strOutput + u"search.html");
    WriteSearchPage(search, m_days);
    search.Close();
    COutputFile index(m_strOutput + u"index.html");
    WriteFrontPage(index, m_days, !m_marks.empty());
    index.Close();
}
