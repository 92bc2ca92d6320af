/*
 * Saves a day's attachments as files and builds the HTML section that shows them.
 * CopyAttachmentsForHtml comes first: it writes the files and returns a list with each one's kind,
 * file name and, for a picture, its size if readable. AttachmentsHtml then makes the links from
 * that list. The kind comes from the extension of the saved name alone, and it settles both how
 * the file is stored (as it is or in a zip) and which markup it gets.
 */
#include "export/HtmlAttachments.h"

#include <set>

#include "export/ExportText.h"
#include "export/HtmlPages.h"
#include "export/ZipWriter.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

// The most read at one time, so that memory use does not grow with the attachment: 600 KB goes
// through as 256, 256 and 88 when each read is full.
constexpr std::size_t kChunk = 256 * 1024;

bool OneOf(const std::string& extension, const std::set<std::string>& extensions) {
    return extensions.count(extension) != 0;
}

// The zip holds the page under its safe name, stored as it is.
bool ZipAttachmentToFile(const CDiaryEntry& entry, const ExportedAttachment& attachment, const std::u16string& path,
                         DayAccount& account) {
    CBinaryFile out;
    out.CreateForWriteOrThrow(path);
    return CopyAttachment(entry, attachment, account, [&](const CByteSource& source) {
        CZipWriter zip(out);
        // The size is given before any byte is written, so the loop has to write exactly
        // source.Size() bytes. The member keeps the saved name without ".zip": "a.html" inside
        // "a.html.zip".
        zip.BeginMember(Utf16ToUtf8(attachment.savedName), entry.m_date, CZipWriter::Method::Store, source.Size());
        std::vector<std::uint8_t> buffer(kChunk);
        for (std::uint64_t at = 0; at < source.Size();) {
            const std::size_t got = source.ReadAt(at, buffer.data(), buffer.size());
            zip.Write(buffer.data(), got);
            at += got;
        }
        // A zip ends with its directory, so the member and then the archive must be finished
        // before the file is closed.
        zip.EndMember();
        zip.Finish();
        out.Close();
    });
}

// The link starts from a page one folder below the top of the export. The name is percent-encoded
// before the HTML escaping: "a&b.jpg" becomes "a%26b.jpg", while the other order would encode the
// "&amp;" itself. The result is ready for an attribute, and the functions that take it as url add
// it unchanged.
std::string Url(const std::string& day, const std::u16string& fileName) {
    return HtmlEscape("../attachments/" + day + "/" + UrlEncodePath(Utf16ToUtf8(fileName)));
}

// The note, the name linked to the file, and the size, under a picture or player.
std::string Caption(const std::string& url, const HtmlAttachment& attachment, const std::string& sizeText) {
    // Only the note and the name go through HtmlText here; url and sizeText must come in ready for
    // HTML.
    const std::string note = HtmlText(attachment.file.note);
    return (note.empty() ? "" : "<span class=\"note\">" + note + "</span> ") + "<a class=\"name\" href=\"" + url +
           "\">" + HtmlText(attachment.file.name) + "</a> <span class=\"size\">" + sizeText + "</span>";
}

// A picture is fetched only as it comes near the screen (printing fetches them
// all), in the room its size keeps for it, so nothing below it moves.
std::string PictureHtml(const std::string& url, const HtmlAttachment& attachment) {
    const std::u16string& label = attachment.file.note.empty() ? attachment.file.name : attachment.file.note;
    const auto& size = attachment.pictureSize;
    // With no size known both attributes are left out, and the browser learns the room needed only
    // when the picture loads.
    const std::string sides = size ? " width=\"" + std::to_string(size->width) + "\" height=\"" +
                                         std::to_string(size->height) + "\""
                                   : "";
    return "<li><figure class=\"photo\"><a class=\"picture\" href=\"" + url + "\"><img src=\"" + url + "\" alt=\"" +
           HtmlText(label) + "\"" + sides + " loading=\"lazy\" decoding=\"async\"></a><figcaption>" +
           Caption(url, attachment, FileSizeText(attachment.file.size)) +
           " <span class=\"dims\"></span></figcaption></figure></li>\n";
}

std::string PlayerHtml(const std::string& url, const HtmlAttachment& attachment) {
    // Whatever is not Video becomes an audio element, so this must be called for those two kinds
    // only, as AttachmentsHtml does.
    const char* element = attachment.kind == HtmlFileKind::Video ? "video" : "audio";
    return "<div class=\"player " + std::string(element) + "\"><" + element + " controls preload=\"metadata\" src=\"" +
           url + "\"></" + element + "><p>" + Caption(url, attachment, FileSizeText(attachment.file.size)) +
           "</p></div>\n";
}

std::string FileHtml(const std::string& url, const HtmlAttachment& attachment) {
    const bool zipped = attachment.kind == HtmlFileKind::Page;
    const std::string note = HtmlText(attachment.file.note);
    return "<li><a class=\"name\" href=\"" + url + "\"" + (zipped ? " download" : "") + ">" +
           HtmlText(attachment.fileName) + "</a>" + (note.empty() ? "" : " <span class=\"note\">" + note + "</span>") +
           " <span class=\"size\">" + FileSizeText(attachment.file.size) + (zipped ? "、ZIPに入れて保存" : "") +
           "</span></li>\n";
}

}  // namespace

// The order decides: a name that ImageTypeOfName knows is a picture and never reaches the sets.
// Their entries must be in lower case, since the extension is made so before the lookup:
// "CLIP.MP4" is found as "mp4". An extension in no set, or none at all, gives Other, a plain link.
HtmlFileKind HtmlFileKindOfName(const std::u16string& name) {
    static const std::set<std::string> videos = {"mp4", "m4v", "webm", "ogv", "mov"};
    static const std::set<std::string> sounds = {"mp3", "m4a", "aac", "wav", "oga", "ogg", "opus", "flac", "weba"};
    // What a browser opened from a file would show as a page of its own, scripts and all.
    static const std::set<std::string> pages = {"html",  "htm", "xhtml", "xht", "shtml", "mht",
                                                "mhtml", "svg", "svgz",  "xml", "xsl",   "xslt"};
    if (!ImageTypeOfName(name).empty()) return HtmlFileKind::Picture;
    const std::string extension = LowerCaseExtension(name);
    if (OneOf(extension, videos)) return HtmlFileKind::Video;
    if (OneOf(extension, sounds)) return HtmlFileKind::Audio;
    if (OneOf(extension, pages)) return HtmlFileKind::Page;
    return HtmlFileKind::Other;
}

std::vector<HtmlAttachment> CopyAttachmentsForHtml(const CDiaryEntry& entry, const std::u16string& folder,
                                                   DayAccount& account, ExportNotes& notes) {
    // Used both for writing the file and for the name put in the list, so that the link on the
    // page always matches the file in the folder.
    const auto fileName = [](const ExportedAttachment& file, HtmlFileKind kind) {
        return file.savedName + (kind == HtmlFileKind::Page ? u".zip" : u"");
    };
    const auto write = [&](const ExportedAttachment& file, const std::u16string& into) {
        const HtmlFileKind kind = HtmlFileKindOfName(file.savedName);
        const std::u16string path = into + fileName(file, kind);
        return kind == HtmlFileKind::Page ? ZipAttachmentToFile(entry, file, path, account)
                                          : CopyAttachmentToFile(entry, file, path, account);
    };
    std::vector<HtmlAttachment> copied;
    for (ExportedAttachment& file : CopyAttachmentsToFolder(entry, folder, account, notes, write)) {
        const HtmlFileKind kind = HtmlFileKindOfName(file.savedName);
        // Taken before file is moved into the list below, which may leave its savedName empty.
        const std::u16string name = fileName(file, kind);
        std::optional<PictureSize> size;
        if (kind == HtmlFileKind::Picture) {
            // Its bytes came over whole; a header that cannot be read again only leaves the page without its size.
            try {
                size = ReadPictureSize(entry.m_srcAttachData[file.slot]);
            } catch (const std::exception&) {}
        }
        copied.push_back({std::move(file), kind, name, size});
    }
    return copied;
}

std::string AttachmentsHtml(const std::string& day, const std::vector<HtmlAttachment>& attachments) {
    if (attachments.empty()) return "";
    // Gathered apart, so the section shows pictures, then players, then other files, each group in
    // the order of the list: a PDF, a JPEG and an MP3 come out as JPEG, MP3, PDF.
    std::string pictures;
    std::string players;
    std::string files;
    for (const HtmlAttachment& attachment : attachments) {
        const std::string url = Url(day, attachment.fileName);
        switch (attachment.kind) {
        case HtmlFileKind::Picture: pictures += PictureHtml(url, attachment); break;
        case HtmlFileKind::Video:
        case HtmlFileKind::Audio: players += PlayerHtml(url, attachment); break;
        case HtmlFileKind::Page:
        case HtmlFileKind::Other: files += FileHtml(url, attachment); break;
        }
    }
    std::string html = "<section class=\"attachments\" aria-label=\"添付ファイル\">\n";
    if (!pictures.empty()) html += "<ul class=\"photos\">\n" + pictures + "</ul>\n";
    html += players;
    if (!files.empty()) html += "<ul class=\"files\">\n" + files + "</ul>\n";
    return html + "</section>\n";
}

std::string FileSizeText(std::uint64_t bytes) {
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1024) return std::to_string(bytes) + " バイト";
    std::uint64_t unit = 1024;
    int index = 0;
    // Stops at TB, the last unit, so larger sizes stay in TB with a larger number.
    while (index < 3 && bytes >= unit * 1024) {
        unit *= 1024;
        ++index;
    }
    // Tenths by integer arithmetic, so that every system writes the same digits.
    const std::uint64_t tenths = (bytes * 10 + unit / 2) / unit;
    // From 10 of a unit on the tenths are dropped, and adding half a unit rounds to the nearest.
    // 1536 bytes give 15 tenths, "1.5 KB"; 150000 bytes give 1465 tenths and so "146 KB".
    if (tenths >= 100) return std::to_string((bytes + unit / 2) / unit) + " " + kUnits[index];
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + kUnits[index];
}
