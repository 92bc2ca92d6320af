// Adds to a diary folder the two days whose files are large: 2019-03-10 with
// three attachments of 700 MB, and 2019-03-11 whose day file is a small day
// followed by a tail that makes it 3 GB. The large files are sparse, so they
// take no room on the disk and are quick to make.
#include <cstdio>

#include "oldformat/OldFormatWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_large_days DIARY_FOLDER\n");
        return 2;
    }
    const OldDiaryFolder diary(argv[1]);
    diary.WriteDayWithLargeAttachments(2019, 3, 10, 3, 700ull << 20);
    diary.WriteDayWithLongTail(2019, 3, 11, 3ull << 30);
    std::printf("2019-03-10: three attachments of 700 MB; 2019-03-11: a 3 GB day file\n");
    return 0;
}
