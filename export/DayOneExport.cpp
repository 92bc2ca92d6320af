/*
 * Writes diary days into one zip archive: each day's media stream straight in, while the entries'
 * JSON grows in a file beside it that goes in last. PrepareDay is const and builds a day's text
 * and digests ahead; WriteDay takes these over, adds the media and appends the entry, so it must
 * get the object that PrepareDay made of the same entry. Finish closes the JSON, packs it,
 * completes the archive and removes the loose file. Start runs first in both WriteDay and Finish,
 * so an export without days still yields a whole archive. Members are named by MD5, and
 * m_membersWritten keeps the same bytes from going in twice.
 */
#include "export/DayOneExport.h"

#include <array>

#include "diary/DayFormat.h"
#include "export/AttachmentFiles.h"
#include "export/BodyModel.h"
#include "export/ExportText.h"
#include "export/MarkdownText.h"
#include "export/Md5.h"
#include "export/PngFromBmp.h"
#include "platform/FileException.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

constexpr std::size_t kChunk = 256 * 1024;

// Day One's kinds of media: the entry's list, the archive's folder, the
// reference in the text and the word in derived ids.
struct MediaKind {
    const char* list;
    const char* folder;
    const char* moment;
    const char* word;
};
// Indexed by kPhoto to kPdf below, so the rows must stay in the order of those numbers; WriteDay
// keeps its lists in the same order.
constexpr MediaKind kKinds[] = {
    {"photos", "photos", "dayone-moment://", "photo"},
    {"videos", "videos", "dayone-moment:/video/", "video"},
    {"audios", "audios", "dayone-moment:/audio/", "audio"},
    {"pdfAttachments", "pdfs", "dayone-moment:/pdfAttachment/", "pdf"},
};
constexpr int kPhoto = 0;
constexpr int kVideo = 1;
constexpr int kAudio = 2;
constexpr int kPdf = 3;
constexpr int kNoKind = -1;

bool IsOneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* candidate : words)
        if (word == candidate) return true;
    return false;
}

std::u16string JournalFileName(const char* extension) {
    return Utf8ToUtf16(std::string(DayOneExport::kJournalName) + extension);
}

// Noon in UTC: the same calendar day in Tokyo (21:00) and in every zone from
// UTC-12 to UTC+11, so that a reader abroad files the entry under its day.
std::string NoonUtc(const VariantDate& day) { return FormatDay(day) + "T12:00:00Z"; }

// Half a day on top of the date is noon only as long as day carries no time of its own.
VariantDate Noon(const VariantDate& day) {
    VariantDate noon = day;
    noon.Add(DaySpan {0.5, DateStatus::Valid});
    return noon;
}

// Feeds the bytes of source to each piece by piece; throws what ReadAt throws.
template <typename Take>
void ReadPieces(const CByteSource& source, std::vector<std::uint8_t>& buffer, Take&& take) {
    // The buffer's size sets the longest piece, so a caller sizes it first: Start does so for
    // m_abBuffer, PrepareDay for its own.
    for (std::uint64_t at = 0; at < source.Size();) {
        const std::size_t got = source.ReadAt(at, buffer.data(), buffer.size());
        take(buffer.data(), got);
        at += got;
    }
}

std::string DigestOf(const CByteSource& source, std::vector<std::uint8_t>& buffer) {
    CMd5 md5;
    ReadPieces(source, buffer, [&](const std::uint8_t* data, std::size_t size) { md5.Update(data, size); });
    return Md5Hex(md5.Final());
}

// A line under a medium or a name: the note the diarist wrote.
std::string Caption(const std::u16string& note) { return note.empty() ? "" : "  \n" + MarkdownLine(note); }

}  // namespace

namespace {

// One medium as the entry lists it.
struct MediaItem {
    std::string identifier;
    std::string md5;
    std::string type;
    int order = 0;
    std::uint64_t size = 0;
    std::u16string name;
};

void WriteMediaItem(JsonWriter& json, int kind, const MediaItem& item) {
    json.BeginObject();
    json.Field("identifier", item.identifier);
    json.Field("md5", item.md5);
    json.Field("type", item.type);
    json.Field("orderInEntry", item.order);
    json.Field("fileSize", item.size);
    // Day One names a sound's type "format"; readers of the file's name look for "type".
    if (kind == kAudio) json.Field("format", item.type);
    // Only the last extension goes: "report.v2.pdf" is listed as "report.v2".
    if (kind == kPdf) json.Field("pdfName", Utf16ToUtf8(VisibleText(item.name.substr(0, item.name.rfind(u'.')))));
    json.EndObject();
}

}  // namespace

// Filled in stages: ClassifyByName sets kind, type and fromBmp, AddMedia the identifier, AddMember
// the digest and size.
struct DayOneExport::Moment {
    int kind = kNoKind;
    std::string type;
    bool fromBmp = false;
    std::string identifier;
    std::string md5;
    std::uint64_t size = 0;
};

namespace {

// The kind Day One keeps a file of this name as, and the type it names it by.
void ClassifyByName(const std::u16string& name, int& kind, std::string& type, bool& fromBmp) {
    // The name alone decides; the bytes are not looked at. The type becomes both the member's
    // extension and the type in the JSON, so "A.JPG" ends as a photo of type "jpeg", and "a.bmp"
    // as a photo of type "png" with fromBmp set, which tells AddMedia to convert it.
    type = LowerCaseExtension(name);
    fromBmp = type == "bmp";
    if (fromBmp) {
        kind = kPhoto;
        type = "png";
    } else if (type == "jpg" || IsOneOf(type, {"jpeg", "png", "gif", "webp", "heic"})) {
        kind = kPhoto;
        type = type == "jpg" ? "jpeg" : type;
    } else if (IsOneOf(type, {"mp4", "m4v", "mov", "3gp", "3g2", "avi", "wmv", "mpg", "mpeg", "webm", "mkv"})) {
        kind = kVideo;
    } else if (IsOneOf(type, {"m4a", "aac", "mp3", "wav", "wma", "ogg", "flac", "amr", "aif", "aiff"})) {
        kind = kAudio;
    } else if (type == "pdf") {
        kind = kPdf;
    } else {
        kind = kNoKind;
    }
}

}  // namespace

DayOneExport::DayOneExport(std::u16string outputFolder, ZipLimits limits)
    : m_strOutput(std::move(outputFolder)), m_limits(limits) {}

DayOneExport::~DayOneExport() = default;

void DayOneExport::Start() {
    // Only the first call opens anything; later days find the archive already there.
    if (m_pZip) return;
    // The file names are joined directly to m_strOutput, which must therefore end in a separator.
    const std::u16string zipPath = m_strOutput + JournalFileName(".zip");
    m_pZipFile = std::make_unique<CBinaryFile>();
    m_pZipFile->CreateForWriteOrThrow(zipPath);
    m_pZip = std::make_unique<CZipWriter>(*m_pZipFile, m_limits);
    m_pEntries = std::make_unique<COutputFile>(m_strOutput + JournalFileName(".json"));
    // This object and the entries array stay open from day to day; Finish ends both.
    m_json.BeginObject();
    m_json.Key("metadata");
    m_json.BeginObject();
    m_json.Field("version", "1.0");
    m_json.EndObject();
    m_json.Key("entries");
    m_json.BeginArray();
    PassJsonOn();
    m_abBuffer.resize(kChunk);
}

void DayOneExport::PassJsonOn() {
    // Appended before it is cleared, and at any point of the JSON, even inside open objects: the
    // pieces join up in the file.
    m_pEntries->Append(m_strJson);
    m_strJson.clear();
}

void DayOneExport::AddMember(const std::string& folder, Moment& moment, const VariantDate& day,
                             const CByteSource& source, const std::string& digest) {
    // The digest comes first because the member's name is made of it. Digest and size are set
    // before the early return below, since the entry lists the medium even when an earlier day
    // already stored its bytes.
    moment.md5 = digest.empty() ? DigestOf(source, m_abBuffer) : digest;
    moment.size = source.Size();
    const std::string member = folder + "/" + moment.md5 + "." + moment.type;
    if (m_membersWritten.count(member) != 0) return;  // the same file on another day
    m_pZip->BeginMember(member, Noon(day), CZipWriter::Method::Store, source.Size());
    // Bytes that changed since their digest was taken make a member that no entry names.
    CMd5 again;
    ReadPieces(source, m_abBuffer, [&](const std::uint8_t* data, std::size_t size) {
        again.Update(data, size);
        m_pZip->Write(data, size);
    });
    m_pZip->EndMember();
    // From here the archive has a member of this name, so it is recorded before the check below
    // can throw.
    m_membersWritten.insert(member);
    // The source was read at two different times; equal digests show that the bytes stored are
    // those the name stands for.
    if (Md5Hex(again.Final()) != moment.md5)
        throw CByteSourceChanged(source.Path(), "its bytes changed while it was read");
}

void DayOneExport::AddMember(const std::string& folder, Moment& moment, const VariantDate& day,
                             const std::vector<std::uint8_t>& bytes) {
    // These bytes are held in memory, so one digest is enough and no second check follows the
    // writing.
    moment.md5 = Md5Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    moment.size = bytes.size();
    const std::string member = folder + "/" + moment.md5 + "." + moment.type;
    if (m_membersWritten.count(member) != 0) return;
    m_pZip->BeginMember(member, Noon(day), CZipWriter::Method::Store, bytes.size());
    m_pZip->Write(bytes.data(), bytes.size());
    m_pZip->EndMember();
    m_membersWritten.insert(member);
}

DayOneExport::Carried DayOneExport::AddMedia(const CDiaryEntry& entry, const ExportedAttachment& attachment,
                                             Moment& moment, const std::string& digest, DayAccount& account) {
    const MediaKind& kind = kKinds[moment.kind];
    // Made of day, kind and slot, not of the bytes: slot 2 of a day with a photo gives "pelorin:",
    // the day, then ":photo:2". One picture on two days so has two identifiers but a single
    // member.
    moment.identifier = DerivedIdentifier("pelorin:" + FormatDay(entry.m_date) + ":" + kind.word + ":" +
                                          std::to_string(attachment.slot));
    // Only the BMP branch below can make this false; every other medium goes in as it is.
    bool converted = true;
    const bool read = CopyAttachment(entry, attachment, account, [&](const CByteSource& source) {
        if (!moment.fromBmp) {
            AddMember(kind.folder, moment, entry.m_date, source, digest);
            return;
        }
        // A BMP is read whole only when it is small enough to be turned into PNG.
        PngFromBmpResult png;
        // A larger BMP skips the conversion and leaves png as constructed, so a fresh
        // PngFromBmpResult must not count as Written.
        if (source.Size() <= kMaxBmpBytes) {
            const CByteArray bmp = source.ReadAll();
            png = PngFromBmp(bmp.data(), bmp.size());
        }
        converted = png.outcome == PngFromBmpResult::Outcome::Written;
        if (converted) AddMember(kind.folder, moment, entry.m_date, png.png);
    });
    // Tested before converted, which still holds its initial true when the bytes were never handed
    // over.
    if (!read) return Carried::Lost;
    return converted ? Carried::Yes : Carried::NotConverted;
}

namespace {

struct DayOneDay final : PreparedDay {
    std::array<std::string, kAttachmentSlots> digests;  // per slot; empty where none was taken
    // An MD5 in hex is 32 characters; each slot counts as that much, whether or not it has a
    // digest.
    std::size_t HeldBytes() const override { return PreparedDay::HeldBytes() + 32 * digests.size(); }
};

}  // namespace

// Uses a buffer of its own and leaves m_abBuffer alone, because the writer may be using that one
// at the same time.
std::unique_ptr<PreparedDay> DayOneExport::PrepareDay(const CDiaryEntry& entry) const {
    auto prepared = std::make_unique<DayOneDay>();
    if (!entry.m_strTitle.empty()) prepared->text += MarkdownHeading(entry.m_strTitle) + "\n\n";
    prepared->text += MarkdownBody(PlainBodyText(entry.m_strBody));
    // Each medium is read twice, for the name its digest gives it and again
    // into the archive; the first reading is done here, beside the writing.
    std::vector<std::uint8_t> buffer;
    for (const ExportedAttachment& attachment : AttachedFiles(entry, nullptr)) {
        Moment moment;
        ClassifyByName(attachment.name, moment.kind, moment.type, moment.fromBmp);
        // A BMP is named by the digest of its PNG, which does not exist yet, and a file of no kind
        // never becomes a member.
        if (moment.kind == kNoKind || moment.fromBmp) continue;
        // Allocates at the first medium only, so a day without media needs no buffer.
        buffer.resize(kChunk);
        try {
            // When this throws, the slot's digest stays empty, and AddMember takes that as the
            // sign to compute it itself.
            prepared->digests[static_cast<std::size_t>(attachment.slot)] = DigestOf(
                entry.m_srcAttachData[attachment.slot], buffer);
        } catch (...) {
            // Left to the day's turn, which meets the error where it is reported.
        }
    }
    return prepared;
}

void DayOneExport::WriteDay(const CDiaryEntry& entry, PreparedDay& prepared, DayAccount& account, ExportNotes& notes) {
    Start();
    const std::string day = FormatDay(entry.m_date);
    std::string text = std::move(prepared.text);  // the prepared day is the writer's to take

    // One list for each row of kKinds, since the JSON groups media by kind while the text keeps
    // them in attachment order.
    std::vector<MediaItem> lists[std::size(kKinds)];
    // Counts across all kinds and only what was carried: photo, lost file, video, photo get 0,
    // none, 1 and 2.
    int order = 0;
    // Names made safe for a file system mean nothing inside the archive: media go by their digest.
    for (const ExportedAttachment& attachment : AttachedFiles(entry, nullptr)) {
        Moment moment;
        ClassifyByName(attachment.name, moment.kind, moment.type, moment.fromBmp);
        const std::string& digest =
            static_cast<const DayOneDay&>(prepared).digests[static_cast<std::size_t>(attachment.slot)];
        const Carried carried = moment.kind == kNoKind ? Carried::Yes
                                                       : AddMedia(entry, attachment, moment, digest, account);
        // A lost file leaves no reference in the text and takes no order number; its account was
        // given to CopyAttachment.
        if (carried == Carried::Lost) continue;
        // A BMP that could not become PNG is treated like a file of no kind: named in the text and
        // noted, with the reason telling them apart.
        if (moment.kind == kNoKind || carried == Carried::NotConverted) {
            text += "\n\n" + MarkdownLine(u"添付: " + attachment.name) + Caption(attachment.note);
            notes.namedOnly.push_back(
                {entry.m_date, attachment.slot, attachment.name,
                 moment.kind == kNoKind ? NamedOnly::Reason::NoKind : NamedOnly::Reason::NotConverted});
            continue;
        }
        const MediaKind& kind = kKinds[moment.kind];
        text += "\n\n![](" + std::string(kind.moment) + moment.identifier + ")" + Caption(attachment.note);
        lists[moment.kind].push_back({moment.identifier, moment.md5, moment.type, order, moment.size, attachment.name});
        ++order;
    }
    const std::string date = NoonUtc(entry.m_date);
    m_json.BeginObject();
    // Derived from the day alone, so each day may be given only once.
    m_json.Field("uuid", DerivedIdentifier("pelorin:" + day));
    m_json.Field("creationDate", date);
    m_json.Field("modifiedDate", date);
    m_json.Field("timeZone", "Asia/Tokyo");
    m_json.Field("isAllDay", true);
    m_json.Field("starred", false);
    m_json.Field("isPinned", false);
    m_json.Field("text", text);
    m_json.Key("tags");
    m_json.BeginArray(JsonWriter::Layout::OneLine);
    for (const std::int32_t mark : entry.m_nMark) {
        // A mark of 0 is an empty place and gives no tag.
        if (mark != 0) m_json.String(MarkTag(mark));
    }
    m_json.EndArray();
    for (std::size_t kind = 0; kind < std::size(kKinds); ++kind) {
        // A kind without media gets no key at all, not an empty array.
        if (lists[kind].empty()) continue;
        m_json.Key(kKinds[kind].list);
        m_json.BeginArray();
        for (const MediaItem& item : lists[kind]) WriteMediaItem(m_json, static_cast<int>(kind), item);
        m_json.EndArray();
    }
    m_json.EndObject();
    PassJsonOn();
    // Kept to date the JSON's own member in Finish.
    m_lastDay = entry.m_date;
    ++m_nDaysGiven;
}

void DayOneExport::Finish(ExportNotes&) {
    Start();
    m_json.EndArray();
    m_json.EndObject();
    PassJsonOn();
    // Closed before it is opened again for reading, so that the length taken below covers all of
    // the JSON.
    m_pEntries->Close();
    m_pEntries.reset();

    const std::u16string entriesPath = m_strOutput + JournalFileName(".json");
    {
        // The inner block ends this reader's life before RemoveFile, as Windows does not normally
        // delete a file that is still open.
        CBinaryFile entries;
        if (!entries.OpenForRead(entriesPath))
            throw CFileException(entries.OpenError(), entriesPath, entries.OpenOsError());
        const std::uint64_t size = entries.Length();
        m_pZip->BeginMember(std::string(kJournalName) + ".json", Noon(m_lastDay), CZipWriter::Method::Deflate, size);
        for (std::size_t got; (got = entries.Read(m_abBuffer.data(), m_abBuffer.size())) > 0;)
            m_pZip->Write(m_abBuffer.data(), got);
        m_pZip->EndMember();
    }
    m_pZip->Finish();
    m_pZipFile->Close();
    // Set only after the archive is finished and closed; if anything above throws, DaysKept stays
    // 0 although days were given.
    m_nDaysKept = m_nDaysGiven;
    // Last of all, so the loose entries are there until the archive holds them.
    RemoveFile(entriesPath);
}
