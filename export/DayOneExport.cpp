#include "export/DayOneExport.h"

#include "export/AttachmentFiles.h"
#include "export/ExportText.h"
#include "export/MarkdownText.h"
#include "export/Md5.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

constexpr std::size_t kChunk = 256 * 1024;

std::u16string JournalFileName(const char* extension) {
    return Utf8ToUtf16(std::string(DayOneExport::kJournalName) + extension);
}

// Noon in Tokyo, nine hours ahead of UTC all year.
std::string NoonInTokyo(const VariantDate& day) { return DayKey(day) + "T03:00:00Z"; }

VariantDate Noon(const VariantDate& day) {
    VariantDate noon = day;
    noon.Add(DaySpan {0.5, DateStatus::Valid});
    return noon;
}

// Feeds the bytes of source to each piece by piece; throws what ReadAt throws.
template <typename Take>
void ReadPieces(const CByteSource& source, std::vector<std::uint8_t>& buffer, Take&& take) {
    for (std::uint64_t at = 0; at < source.Size();) {
        const std::size_t got = source.ReadAt(at, buffer.data(), buffer.size());
        take(buffer.data(), got);
        at += got;
    }
}

bool Compresses(const std::string& type) { return type == "bmp"; }

}  // namespace

DayOneExport::DayOneExport(std::u16string outputFolder, ZipLimits limits)
    : m_strOutput(std::move(outputFolder)), m_limits(limits) {}

DayOneExport::~DayOneExport() = default;

void DayOneExport::Start() {
    if (m_pZip) return;
    const std::u16string zipPath = m_strOutput + JournalFileName(".zip");
    m_pZipFile = std::make_unique<CBinaryFile>();
    if (!m_pZipFile->CreateForWrite(zipPath))
        throw CFileException(m_pZipFile->OpenError(), zipPath, m_pZipFile->OpenOsError());
    m_pZip = std::make_unique<CZipWriter>(*m_pZipFile, m_limits);
    m_pEntries = std::make_unique<COutputFile>(m_strOutput + JournalFileName(".json"));
    m_pEntries->Append("{\n  \"metadata\" : {\n    \"version\" : \"1.0\"\n  },\n  \"entries\" : [");
}

bool DayOneExport::AddPhoto(const CDiaryEntry& entry, const ExportedAttachment& attachment, DayAccount& account,
                            Photo& photo) {
    std::vector<std::uint8_t> buffer(kChunk);
    photo.type = ImageTypeOfName(attachment.name);
    photo.identifier = DerivedIdentifier("pelorin:" + DayKey(entry.m_date) +
                                         ":photo:" + std::to_string(attachment.slot));
    const bool read = CopyAttachment(entry, attachment, account, [&](const CByteSource& source) {
        CMd5 md5;
        ReadPieces(source, buffer, [&](const std::uint8_t* data, std::size_t size) { md5.Update(data, size); });
        photo.md5 = Md5Hex(md5.Final());
        const std::string member = "photos/" + photo.md5 + "." + photo.type;
        if (m_photosWritten.count(member) != 0) return;  // the same picture on another day
        m_pZip->BeginMember(member, Noon(entry.m_date),
                            Compresses(photo.type) ? CZipWriter::Method::Deflate : CZipWriter::Method::Store,
                            source.Size());
        // Bytes that changed since their digest was taken make a member that no entry names.
        CMd5 again;
        ReadPieces(source, buffer, [&](const std::uint8_t* data, std::size_t size) {
            again.Update(data, size);
            m_pZip->Write(data, size);
        });
        m_pZip->EndMember();
        m_photosWritten.insert(member);
        if (Md5Hex(again.Final()) != photo.md5)
            throw CByteSourceChanged(source.Path(), "its bytes changed while it was read");
    });
    return read;
}

void DayOneExport::WriteDay(const CDiaryEntry& entry, const std::vector<BodyPiece>& body, DayAccount& account,
                            ExportNotes& notes) {
    Start();
    const std::string day = DayKey(entry.m_date);
    std::string text;
    if (!entry.m_strTitle.empty()) text += "# " + MarkdownInline(entry.m_strTitle) + "\n\n";
    text += MarkdownBody(body);

    std::string photos;
    int order = 0;
    // Names made safe for a file system mean nothing inside the archive: photos go by their digest.
    for (const ExportedAttachment& attachment : AttachedFiles(entry, nullptr)) {
        const std::string note = attachment.note.empty() ? "" : MarkdownInline(attachment.note);
        if (ImageTypeOfName(attachment.name).empty()) {
            text += "\n\n添付: " + MarkdownInline(attachment.name) + (note.empty() ? "" : " " + note);
            notes.namedOnly.push_back({entry.m_date, AttachmentAccount {attachment.slot,
                                                                        attachment.name,
                                                                        AttachmentOutcome::Attached,
                                                                        attachment.size,
                                                                        {},
                                                                        NameForm::Exact,
                                                                        {}}});
            continue;
        }
        Photo photo;
        if (!AddPhoto(entry, attachment, account, photo)) continue;
        text += "\n\n![](dayone-moment://" + photo.identifier + ")" + (note.empty() ? "" : "\n" + note);
        photos += std::string(order == 0 ? "" : ",") + "\n        {\n          \"identifier\" : \"" + photo.identifier +
                  "\",\n          \"md5\" : \"" + photo.md5 + "\",\n          \"type\" : \"" + photo.type +
                  "\",\n          \"orderInEntry\" : " + std::to_string(order) + "\n        }";
        ++order;
    }
    std::string tags;
    for (const std::int32_t mark : entry.m_nMark) {
        if (mark != 0) tags += std::string(tags.empty() ? "" : ", ") + "\"mark-" + std::to_string(mark) + "\"";
    }
    const std::string date = NoonInTokyo(entry.m_date);
    std::string json = m_bFirstEntry ? "\n" : ",\n";
    json += "    {\n      \"uuid\" : \"" + DerivedIdentifier("pelorin:" + day) + "\",\n      \"creationDate\" : \"" +
            date + "\",\n      \"modifiedDate\" : \"" + date +
            "\",\n      \"timeZone\" : \"Asia/Tokyo\",\n      \"starred\" : false,\n      \"text\" : " +
            JsonQuote(text) + ",\n      \"tags\" : [" + tags + "]";
    if (!photos.empty()) json += ",\n      \"photos\" : [" + photos + "\n      ]";
    json += "\n    }";
    m_pEntries->Append(json);
    m_bFirstEntry = false;
    m_lastDay = entry.m_date;
    ++m_nDaysGiven;
}

void DayOneExport::Finish(ExportNotes&) {
    Start();
    m_pEntries->Append(m_bFirstEntry ? "]\n}\n" : "\n  ]\n}\n");
    m_pEntries->Close();
    m_pEntries.reset();

    const std::u16string entriesPath = m_strOutput + JournalFileName(".json");
    {
        CBinaryFile entries;
        if (!entries.OpenForRead(entriesPath))
            throw CFileException(entries.OpenError(), entriesPath, entries.OpenOsError());
        const std::uint64_t size = entries.Length();
        m_pZip->BeginMember(std::string(kJournalName) + ".json", Noon(m_lastDay), CZipWriter::Method::Deflate, size);
        std::vector<std::uint8_t> buffer(kChunk);
        for (std::size_t got; (got = entries.Read(buffer.data(), buffer.size())) > 0;)
            m_pZip->Write(buffer.data(), got);
        m_pZip->EndMember();
    }
    m_pZip->Finish();
    m_pZipFile->Close();
    m_nDaysKept = m_nDaysGiven;
    RemoveFile(entriesPath);
}
