#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "export/ExportWriter.h"
#include "export/OutputFile.h"
#include "export/ZipWriter.h"
#include "platform/BinaryFile.h"
#include "platform/JsonWriter.h"

// A Day One journal as Day One exports one: OUTPUT/Pelorin.zip holding
// Pelorin.json (metadata.version "1.0" and one all-day entry a day: ids
// derived from the date, the title and body as Markdown, the marks as tags,
// the media) and the media by kind, each named by its digest: photos/,
// videos/, audios/ and pdfs/. BMP pictures go in as PNG. Media stream into the
// archive as the days come; the entries are written to a file beside it and
// put into the archive last, so that memory holds one day. Attachments of no
// kind that Day One has are named in the entry's text, their bytes left out.
class DayOneExport : public ExportWriter {
public:
    explicit DayOneExport(std::u16string outputFolder, ZipLimits limits = {});
    ~DayOneExport() override;

    // The entry's text up to its attachments (title and body) and the digest
    // of each medium kept as it is, which names it in the archive.
    std::unique_ptr<PreparedDay> PrepareDay(const CDiaryEntry& entry) const override;
    void WriteDay(const CDiaryEntry& entry, PreparedDay& prepared, DayAccount& account, ExportNotes& notes) override;
    void Finish(ExportNotes& notes) override;
    std::size_t DaysKept() const override { return m_nDaysKept; }

    static constexpr char kJournalName[] = "Pelorin";

private:
    struct Moment;
    enum class Carried { Yes, Lost, NotConverted };
    // Puts the attachment's bytes (or, for a BMP, its PNG) into the archive
    // once and fills in what the entry names them by. Lost: they could not be
    // read (the slot is then marked lost); NotConverted: a BMP that stays out.
    Carried AddMedia(const CDiaryEntry& entry, const struct ExportedAttachment& attachment, Moment& moment,
                     const std::string& digest, DayAccount& account);
    // digest: the bytes' MD5 in hex as read ahead; empty: taken here.
    void AddMember(const std::string& folder, Moment& moment, const VariantDate& day, const CByteSource& source,
                   const std::string& digest);
    void AddMember(const std::string& folder, Moment& moment, const VariantDate& day,
                   const std::vector<std::uint8_t>& bytes);
    void Start();
    // What the writer has made of the entries so far, appended to their file.
    void PassJsonOn();

    std::u16string m_strOutput;
    ZipLimits m_limits;
    std::unique_ptr<CBinaryFile> m_pZipFile;
    std::unique_ptr<CZipWriter> m_pZip;
    std::unique_ptr<COutputFile> m_pEntries;
    std::string m_strJson;  // the entries' JSON not yet in their file
    JsonWriter m_json {m_strJson, {JsonEscapes::LineSafe, " : ", ", "}};
    std::set<std::string> m_membersWritten;
    std::vector<std::uint8_t> m_abBuffer;
    VariantDate m_lastDay;
    std::size_t m_nDaysGiven = 0;
    std::size_t m_nDaysKept = 0;  // every day given, once the archive is complete
};
