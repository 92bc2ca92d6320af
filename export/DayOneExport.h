#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "export/ExportWriter.h"
#include "export/OutputFile.h"
#include "export/ZipWriter.h"
#include "platform/BinaryFile.h"

// A Day One journal as Day One exports one: OUTPUT/Pelorin.zip holding
// Pelorin.json (metadata.version "1.0" and one entry a day: ids derived from
// the date, noon in Tokyo, the title and body as Markdown, the marks as tags,
// the photos) and photos/<md5>.<type>. Photos stream into the archive as the
// days come; the entries are written to a file beside it and put into the
// archive last, so that memory holds one day. Attachments that are no
// pictures are named in the entry's text, their bytes left out.
class DayOneExport : public ExportWriter {
public:
    explicit DayOneExport(std::u16string outputFolder, ZipLimits limits = {});
    ~DayOneExport() override;

    void WriteDay(const CDiaryEntry& entry, const std::vector<BodyPiece>& body, DayAccount& account,
                  ExportNotes& notes) override;
    void Finish(ExportNotes& notes) override;
    std::size_t DaysKept() const override { return m_nDaysKept; }

    static constexpr char kJournalName[] = "Pelorin";

private:
    struct Photo {
        std::string identifier;
        std::string md5;
        std::string type;
    };
    // Reads the photo's bytes for its digest and puts them into the archive
    // once; false when they could not be read (the slot is then marked lost).
    bool AddPhoto(const CDiaryEntry& entry, const struct ExportedAttachment& attachment, DayAccount& account,
                  Photo& photo);
    void Start();

    std::u16string m_strOutput;
    ZipLimits m_limits;
    std::unique_ptr<CBinaryFile> m_pZipFile;
    std::unique_ptr<CZipWriter> m_pZip;
    std::unique_ptr<COutputFile> m_pEntries;
    std::set<std::string> m_photosWritten;  // member names
    VariantDate m_lastDay;
    bool m_bFirstEntry = true;
    std::size_t m_nDaysGiven = 0;
    std::size_t m_nDaysKept = 0;  // every day given, once the archive is complete
};
