#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/AttachmentFiles.h"
#include "export/PictureSize.h"

// How a day's page shows an attached file.
enum class HtmlFileKind {
    Picture,  // in the grid of pictures, opened full size by its link
    Video,    // played in the page
    Audio,    // played in the page
    Page,     // a web page or drawing a browser would open as a page: kept inside a zip of its own
    Other,    // linked
};

HtmlFileKind HtmlFileKindOfName(const std::u16string& name);

// An attachment as the HTML export wrote it.
struct HtmlAttachment {
    ExportedAttachment file;
    HtmlFileKind kind = HtmlFileKind::Other;
    std::u16string fileName;  // in the day's folder: file.savedName, with ".zip" for a page
    // A picture's size from its header, so that the page keeps its room before it loads.
    std::optional<PictureSize> pictureSize;
};

// Copies the day's attachments into folder (a folder text, created before the
// first one): each byte for byte under its safe name, a page inside a zip of
// its own, so that a browser offers it as a download and never opens it
// among the diary's pages. Returns the ones that came over.
std::vector<HtmlAttachment> CopyAttachmentsForHtml(const CDiaryEntry& entry, const std::u16string& folder,
                                                   DayAccount& account, ExportNotes& notes);

// The attachments of the day as a section of its article: pictures as a grid,
// videos and sounds as players, other files as links with their size.
std::string AttachmentsHtml(const std::string& day, const std::vector<HtmlAttachment>& attachments);

// A size as a person reads it: "512 バイト", "1.5 KB", "12 KB", "3.4 MB", "2.0 GB" (units of 1024).
std::string FileSizeText(std::uint64_t bytes);
