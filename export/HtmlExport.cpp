#include "export/HtmlExport.h"

#include "export/ExportText.h"
#include "export/HtmlAssets.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

constexpr char16_t kAttachmentFolder[] = u"attachments";
constexpr char16_t kDataFolder[] = u"data";
constexpr char kNextLinkPlace[] = "\x01NEXT\x01";
constexpr std::size_t kCalendarTitleUnits = 40;

// Diary text for a page, characters that are no text shown as their code.
std::string HtmlText(std::u16string_view text) { return HtmlEscape(Utf16ToUtf8(VisibleText(text))); }

std::string PagePath(const std::string& day) { return "../" + day.substr(0, 4) + "/" + day + ".html"; }

std::string DayNavigation(const std::string& previous) {
    std::string nav = "<nav class=\"days\">";
    nav += previous.empty() ? "<span></span>"
                            : "<a rel=\"prev\" href=\"" + PagePath(previous) + "\">← " +
                                  JapaneseDate(VariantDate::FromDay(std::stoi(previous.substr(0, 4)),
                                                                    std::stoi(previous.substr(5, 2)),
                                                                    std::stoi(previous.substr(8, 2)))) +
                                  "</a>";
    nav += "<a class=\"index\" href=\"../index.html\">目次</a>";
    nav += kNextLinkPlace;
    return nav + "</nav>\n";
}

std::string NextLink(const std::string& next) {
    if (next.empty()) return "<span></span>";
    return "<a rel=\"next\" href=\"" + PagePath(next) + "\">" +
           JapaneseDate(VariantDate::FromDay(std::stoi(next.substr(0, 4)), std::stoi(next.substr(5, 2)),
                                             std::stoi(next.substr(8, 2)))) +
           " →</a>";
}

std::string AttachmentsHtml(const std::string& day, const std::vector<ExportedAttachment>& attachments) {
    if (attachments.empty()) return "";
    std::string photos;
    std::string files;
    for (const ExportedAttachment& attachment : attachments) {
        const std::string url = HtmlEscape("../attachments/" + day + "/" +
                                           UrlEncodePath(Utf16ToUtf8(attachment.savedName)));
        const std::string name = HtmlText(attachment.name);
        const std::string note = HtmlText(attachment.note);
        if (!ImageTypeOfName(attachment.savedName).empty()) {
            photos += "<figure class=\"photo\"><a href=\"" + url + "\"><img src=\"" + url + "\" alt=\"" +
                      (note.empty() ? name : note) + "\"></a><figcaption>" + (note.empty() ? "" : note + " ") +
                      "<span class=\"name\">" + name + "</span> <span class=\"size\"></span></figcaption></figure>\n";
        } else {
            files += "<li><a href=\"" + url + "\">" + name + "</a>" + (note.empty() ? "" : " " + note) + " (" +
                     std::to_string(attachment.size) + " バイト)</li>\n";
        }
    }
    std::string html = "<section class=\"attachments\">\n<h3>添付ファイル</h3>\n" + photos;
    if (!files.empty()) html += "<ul class=\"files\">\n" + files + "</ul>\n";
    return html + "</section>\n";
}

std::string ShortTitle(const std::u16string& diaryTitle) {
    const std::u16string title = VisibleText(diaryTitle);
    std::u16string shortened = title.substr(0, kCalendarTitleUnits);
    if (!shortened.empty() && shortened.back() >= 0xD800 && shortened.back() <= 0xDBFF) shortened.pop_back();
    return Utf16ToUtf8(shortened) + (shortened.size() < title.size() ? "…" : "");
}

}  // namespace

HtmlExport::HtmlExport(std::u16string outputFolder)
    : m_strOutput(std::move(outputFolder)), m_strDataFolder(m_strOutput + kDataFolder + kPathSeparator) {}

HtmlExport::~HtmlExport() = default;

std::string HtmlExport::BodyHtml(const std::vector<BodyPiece>& body) {
    std::string html;
    for (const BodyPiece& piece : body) {
        switch (piece.kind) {
        case BodyPiece::Kind::Text: {
            const std::string text = HtmlText(piece.text);
            if (piece.attribute == 0)
                html += text;
            else
                html += "<span class=\"a" + std::to_string(piece.attribute) + "\">" + text + "</span>";
            break;
        }
        case BodyPiece::Kind::Pictograph: {
            const std::string code = std::to_string(piece.pictograph);
            html += "<span class=\"pictograph\" data-code=\"" + code + "\" title=\"絵文字 " + code +
                    "\">[絵文字:" + code + "]</span>";
            break;
        }
        case BodyPiece::Kind::LineBreak: html += "<br>"; break;
        }
    }
    return html;
}

void HtmlExport::WriteDay(const CDiaryEntry& entry, const std::vector<BodyPiece>& body, DayAccount& account,
                          ExportNotes& notes) {
    const std::string day = DayKey(entry.m_date);
    const std::u16string day16 = Utf8ToUtf16(day);
    std::vector<ExportedAttachment> attachments;
    if (HasAttachments(entry)) {
        const std::u16string root = m_strOutput + kAttachmentFolder + kPathSeparator;
        if (!m_bAttachmentsMade) {
            CreateFolder(root);
            m_bAttachmentsMade = true;
        }
        attachments = CopyAttachmentsToFolder(entry, root + day16 + kPathSeparator, account, notes);
    }
    WritePendingPage(day);

    const std::string title = HtmlText(entry.m_strTitle);
    const std::string date = JapaneseDate(entry.m_date);
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        date + (title.empty() ? "" : " " + title) +
        "</title>\n<link rel=\"stylesheet\" href=\"../style.css\">\n"
        "<link rel=\"stylesheet\" href=\"../print.css\" media=\"print\">\n</head>\n"
        "<body data-page=\"day\" data-day=\"" +
        day + "\">\n";
    const std::string navigation = DayNavigation(m_strPreviousDay);
    page += navigation;
    page += "<article class=\"day\">\n<header>\n<h1><time datetime=\"" + day + "\">" + date +
            "</time></h1>\n<h2 class=\"title\">" + title + "</h2>\n";
    std::string marks;
    for (const std::int32_t mark : entry.m_nMark) {
        if (mark != 0)
            marks += "<li data-code=\"" + std::to_string(mark) + "\">マーク " + std::to_string(mark) + "</li>";
    }
    if (!marks.empty()) page += "<ul class=\"marks\" aria-label=\"マーク\">" + marks + "</ul>\n";
    page += "</header>\n<div class=\"body\">" + BodyHtml(body) + "</div>\n" + AttachmentsHtml(day, attachments) +
            "</article>\n";
    page +=
        "<section class=\"past\">\n<h2>この日の過去</h2>\n<ul id=\"past\"></ul>\n"
        "<p id=\"past-none\">ほかの年のこの日の日記はありません。</p>\n</section>\n";
    page += navigation;
    page += "<script src=\"../data/days.js\"></script>\n<script src=\"../pelorin.js\"></script>\n</body>\n</html>\n";

    m_strPendingDay = day;
    m_strPendingPage = std::move(page);
    m_strPreviousDay = day;
    m_days.push_back({entry.m_date.Year(), entry.m_date.Month(), entry.m_date.Day(), ShortTitle(entry.m_strTitle)});
    AddSearchRow(entry, body);
}

void HtmlExport::WritePendingPage(const std::string& nextDay) {
    if (m_strPendingDay.empty()) return;
    const std::string link = NextLink(nextDay);
    for (std::size_t at = m_strPendingPage.find(kNextLinkPlace); at != std::string::npos;
         at = m_strPendingPage.find(kNextLinkPlace, at + link.size()))
        m_strPendingPage.replace(at, sizeof kNextLinkPlace - 1, link);
    const int year = std::stoi(m_strPendingDay.substr(0, 4));
    const std::u16string yearFolder = m_strOutput + Utf8ToUtf16(m_strPendingDay.substr(0, 4)) + kPathSeparator;
    if (m_nYearMade != year) {
        CreateFolder(yearFolder);
        m_nYearMade = year;
    }
    WriteOutputFile(yearFolder + Utf8ToUtf16(m_strPendingDay) + u".html", m_strPendingPage);
    ++m_nDaysKept;
    m_strPendingDay.clear();
    m_strPendingPage.clear();
}

void HtmlExport::AddSearchRow(const CDiaryEntry& entry, const std::vector<BodyPiece>& body) {
    const int year = entry.m_date.Year();
    if (year != m_nSearchYear) {
        CloseSearchFile();
        if (m_nSearchYear < 0) CreateFolder(m_strDataFolder);
        m_pSearch = std::make_unique<COutputFile>(m_strDataFolder + u"search-" + Utf8ToUtf16(std::to_string(year)) +
                                                  u".js");
        m_pSearch->Append("pelorinSearchData([\n");
        m_nSearchYear = year;
    }
    m_pSearch->Append("[\"" + DayKey(entry.m_date) + "\"," + JsonQuote(Utf16ToUtf8(entry.m_strTitle), true) + "," +
                      JsonQuote(Utf16ToUtf8(PlainBodyText(body)), true) + "],\n");
}

void HtmlExport::CloseSearchFile() {
    if (!m_pSearch) return;
    m_pSearch->Append("]);\n");
    m_pSearch->Close();
    m_pSearch.reset();
}

void HtmlExport::Finish(ExportNotes&) {
    WritePendingPage("");
    CloseSearchFile();
    if (m_days.empty()) CreateFolder(m_strDataFolder);
    {
        COutputFile days(m_strDataFolder + u"days.js");
        days.Append("var PELORIN_DAYS = [");
        std::string years;
        int lastYear = -1;
        for (std::size_t i = 0; i < m_days.size(); ++i) {
            const CalendarDay& day = m_days[i];
            char key[16];
            std::snprintf(key, sizeof key, "%04d-%02d-%02d", day.year, day.month, day.day);
            days.Append(std::string(i % 8 == 0 ? "\n" : "") + "\"" + key + "\",");
            if (day.year != lastYear) years += (years.empty() ? "" : ",") + std::to_string(day.year);
            lastYear = day.year;
        }
        days.Append("\n];\nvar PELORIN_YEARS = [" + years + "];\n");
        days.Close();
    }
    WriteOutputFile(m_strOutput + u"style.css", HtmlStyleSheet());
    WriteOutputFile(m_strOutput + u"print.css", HtmlPrintStyleSheet());
    WriteOutputFile(m_strOutput + u"pelorin.js", HtmlScript());
    COutputFile index(m_strOutput + u"index.html");
    WriteFrontPage(index, m_days);
    index.Close();
}
