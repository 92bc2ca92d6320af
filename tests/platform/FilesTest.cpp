/*
 * Checks file and folder access against a real file system, each test in its own temporary folder.
 * The largest group follows a file through creation, writing and its end by Close, Abort or
 * destruction, and looks at the folder from outside to see that the target changes only at Close
 * and that no temporary file is left behind. Others cover folder listing, real paths, error texts
 * and finding a name that differs in case or form. Tests of links run only outside Windows, tests
 * of sharing and read-only files only on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "platform/BinaryFile.h"
#include "platform/FileSystem.h"
#include "platform/FolderNames.h"
#include "platform/Utf8.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Decides the expected result where a folder is named in other letter case in the real path test.
constexpr bool kNamesIgnoreCase = true;
#else
constexpr bool kNamesIgnoreCase = false;
#endif

// What a file holds, or that there is none.
std::string ContentsOf(const fs::path& path) {
    // symlink_status looks at the name itself, so a link that leads nowhere is not taken for a
    // missing file.
    return fs::exists(fs::symlink_status(path)) ? ReadFileBytes(path) : std::string("(no file)");
}
// Gives an expected value the same marker as the overload above, so that null (no file) and "" (an
// empty file) stay different in comparisons.
std::string ContentsOf(const char* bytes) { return bytes != nullptr ? bytes : "(no file)"; }

// Only a to z change; every other character, such as those of a Japanese folder name, stays as it
// is.
std::u16string AsciiUpper(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

// The cause Close() threw with, or None; the path it named must be the target.
FileErrorCause CloseFailure(CBinaryFile& file) {
    // Only CFileException is caught. Anything else Close might throw leaves this function and
    // fails the test.
    try {
        file.Close();
    } catch (const CFileException& error) {
        EXPECT_EQ(error.Path(), file.Path());
        return error.Cause();
    }
    return FileErrorCause::None;
}

TEST(FileExceptionTest, TextNamesThePath) {
    const std::u16string path = u"C:\\日記\\a.dat";
    EXPECT_EQ(CFileException(FileErrorCause::DiskFull, path).GetErrorMessage(),
              u"Disk full while accessing C:\\日記\\a.dat.");
    EXPECT_EQ(CFileException(FileErrorCause::BadSeek, path).GetErrorMessage(), u"Seek failed on C:\\日記\\a.dat");
    // With no error there is nothing to tell about the path, so it is left out.
    EXPECT_EQ(CFileException(FileErrorCause::None, path).GetErrorMessage(), u"No error occurred.");
    EXPECT_STREQ(CFileException(FileErrorCause::AccessDenied, u"x").what(), "Access to x was denied.");
}

TEST(BinaryFileTest, WritesReadsAndReplaces) {
    TempFolder temp;
    const std::u16string path = temp.FolderText() + u"ファイル.bin";
    CBinaryFile out;
    ASSERT_TRUE(out.CreateForWrite(path));
    // Ten bytes first and three afterwards: writing over the old file without cutting it would
    // leave abc3456789, and appending would leave thirteen bytes.
    out.Write("0123456789", 10);
    out.Close();
    ASSERT_TRUE(out.CreateForWrite(path));  // replaced, not appended to
    out.Write("abc", 3);
    out.Close();

    CBinaryFile in;
    ASSERT_TRUE(in.OpenForRead(path));
    EXPECT_EQ(in.Length(), 3u);
    char buffer[8] = {};
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 3u);  // short only at the end
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // At the end of the file a read gives 0 and does not throw.
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 0u);
}

// Failing to open is reported by the return value, and the cause is then asked of the same object;
// nothing is thrown.
TEST(BinaryFileTest, OpenFailuresAreResultsWithACause) {
    TempFolder temp;
    CBinaryFile file;
    EXPECT_FALSE(file.OpenForRead(temp.FolderText() + u"missing.dat"));
    EXPECT_EQ(file.OpenError(), FileErrorCause::FileNotFound);
    fs::create_directory(temp.Path() / "folder");
    EXPECT_FALSE(file.OpenForRead(temp.FolderText() + u"folder"));  // a folder is no file to read
    EXPECT_EQ(file.OpenError(), FileErrorCause::AccessDenied);
    EXPECT_FALSE(file.CreateForWrite(temp.FolderText() + u"folder"));
    // Folders on the way are not created: a missing one makes the call fail.
    EXPECT_FALSE(file.CreateForWrite(temp.FolderText() + u"no-such-folder" + kPathSeparator + u"x.dat"));
}

TEST(FileSystemTest, SearchSeesFilesHiddenFilesAndFolders) {
    TempFolder temp;
    WriteFileBytes(temp.Path() / ".hidden", "");
    WriteFileBytes(temp.Path() / fs::path(u8"日記.txt"), "x");
    fs::create_directory(temp.Path() / "sub");
    CFolderSearch search;
    ASSERT_TRUE(search.Start(temp.FolderText()));
    std::vector<std::string> files, folders;
    FolderEntry entry;
    while (search.Next(entry)) (entry.isDirectory ? folders : files).push_back(Utf16ToUtf8(entry.name));
    // A folder is listed in no particular order, so the names are sorted before comparing.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(files, (std::vector<std::string> {".hidden", "日記.txt"}));
    // The search hands out the entries . and .. like other folders, so a caller that walks a tree
    // has to pass over them itself.
    EXPECT_EQ(folders, (std::vector<std::string> {".", "..", "sub"}));
    EXPECT_FALSE(CFolderSearch().Start(temp.FolderText() + u"missing" + kPathSeparator));
}

TEST(FileSystemTest, ExistenceAndFolders) {
    TempFolder temp;
    const std::u16string sub = temp.FolderText() + u"新しい";
    EXPECT_FALSE(PathExists(sub));
    EXPECT_TRUE(CreateFolder(sub));
    // False also when the folder is already there, so this result alone does not say that the
    // folder is missing.
    EXPECT_FALSE(CreateFolder(sub));
    EXPECT_TRUE(PathExists(sub));
    EXPECT_TRUE(IsExistingFolder(sub));
    // An empty path does not exist here, although RealPath takes it for the current folder.
    EXPECT_FALSE(PathExists(u""));
    WriteFileBytes(temp.Path() / "f", "");
    EXPECT_FALSE(IsExistingFolder(temp.FolderText() + u"f"));
    EXPECT_TRUE(RemoveFile(temp.FolderText() + u"f"));
    EXPECT_FALSE(PathExists(temp.FolderText() + u"f"));
}

TEST(FileSystemTest, PathLengthLimits) {
#ifdef _WIN32
    EXPECT_TRUE(IsPathOpenable(u"C:\\" + std::u16string(256, u'a')));   // 259 characters
    EXPECT_FALSE(IsPathOpenable(u"C:\\" + std::u16string(257, u'a')));  // 260
#else
    // 255 is the longest single name allowed; the few characters before it do not count towards
    // that limit.
    EXPECT_TRUE(IsPathOpenable(u"/tmp/" + std::u16string(255, u'a')));
    EXPECT_FALSE(IsPathOpenable(u"/tmp/" + std::u16string(256, u'a')));  // one name too long
    // Only 86 characters, but three UTF-8 bytes each: the limit on a name is counted in bytes.
    EXPECT_FALSE(IsPathOpenable(u"/tmp/" + std::u16string(86, u'日')));  // 258 bytes in UTF-8
    // Each name has just 100 characters, so only the whole length can be refused. The loop stops
    // at 1 + 41 * 101 = 4142 characters.
    std::u16string deep = u"/";
    while (deep.size() < 4100) deep += std::u16string(100, u'd') + u"/";
    EXPECT_FALSE(IsPathOpenable(deep));
#endif
}

// Runs each way a written file can end against each state the folder may be in beforehand. While
// the file is being written the target must still show its old bytes, or none at all.
TEST(BinaryFileTest, CreateForWriteShowsTheFileOnlyOnceClosed) {
    enum class End { Close, Abort, Destroy };
    struct Case {
        const char* name;
        const char* before;          // the target's bytes beforehand; null: no file
        const char* staleTemporary;  // left by a run that was killed; null: none
        End end;
        const char* after;  // the target's bytes at the end; null: no file
    };
    const Case cases[] = {
        {"new name, closed", nullptr, nullptr, End::Close, "new"},
        {"new name, aborted", nullptr, nullptr, End::Abort, nullptr},
        {"new name, destroyed open", nullptr, nullptr, End::Destroy, nullptr},
        {"plain file replaced", "old contents", nullptr, End::Close, "new"},
        {"plain file kept on abort", "old contents", nullptr, End::Abort, "old contents"},
        {"plain file kept when destroyed open", "old contents", nullptr, End::Destroy, "old contents"},
        {"stale temporary replaced", nullptr, "stale and longer", End::Close, "new"},
        {"stale temporary gone on abort", "old contents", "stale and longer", End::Abort, "old contents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path target = temp.Path() / "20240101.dat";
        const fs::path partial(PartialFilePath(target.u16string()));
        // The temporary file has to lie in the target's own folder, because a rename can only
        // replace a file within one file system.
        EXPECT_EQ(partial.parent_path(), target.parent_path());
        if (c.before != nullptr) WriteFileBytes(target, c.before);
        if (c.staleTemporary != nullptr) WriteFileBytes(partial, c.staleTemporary);

        // Held by pointer so that the Destroy case can end the object's life while the file is
        // still open.
        auto file = std::make_unique<CBinaryFile>();
        ASSERT_TRUE(file->CreateForWrite(target.u16string()));
        EXPECT_EQ(file->Path(), target.u16string());
        EXPECT_EQ(file->OpenError(), FileErrorCause::None);
        file->Write("new", 3);
        // The bytes are written but the file is not closed, so the target must be just as it was
        // before.
        EXPECT_EQ(ContentsOf(target), ContentsOf(c.before));
        // A new name may be written as a file without a name (where the system
        // makes them); a stale temporary is then no business of this file's.
#ifdef _WIN32
        const bool nameless = false;  // and a file being written cannot be read beside its writer
#else
        // Found out from outside: when the temporary name does not hold the bytes just written,
        // they went to a file without a name. A stale temporary reads differently from "new" and
        // so does not confuse this.
        const bool nameless = ContentsOf(partial) != "new";
#endif
        if (nameless) {
            // A file that replaces another must have a name to be renamed from, so only cases with
            // no earlier target may get here.
            EXPECT_EQ(c.before, nullptr) << "only a new name is written without one";
            EXPECT_EQ(ContentsOf(partial), ContentsOf(c.staleTemporary));
        } else {
            EXPECT_TRUE(fs::exists(partial));
        }
#ifdef __linux__
        // A new name is expected to be written nameless on Linux, but the file system decides
        // that, so a mismatch is only noted and fails nothing.
        if (nameless != (c.before == nullptr)) std::cout << "note: this file system makes no nameless files\n";
#endif

        switch (c.end) {
        case End::Close: file->Close(); break;
        case End::Abort: file->Abort(); break;
        case End::Destroy: file.reset(); break;
        }
        // Null after the Destroy case, where no object is left to ask.
        if (file) {
            EXPECT_FALSE(file->IsOpen());
        }
        EXPECT_EQ(ContentsOf(target), ContentsOf(c.after));
        // A nameless file never touches the temporary name, so a stale one stays. Written by name,
        // it is replaced and then renamed or removed.
        const bool staleLeft = nameless && c.staleTemporary != nullptr;
        EXPECT_EQ(ContentsOf(partial), staleLeft ? ContentsOf(c.staleTemporary) : ContentsOf(nullptr));
        // Counts everything in the folder, so a stray file of any name is noticed. The case "stale
        // temporary replaced" ends with two names if written nameless and with one otherwise.
        EXPECT_EQ(NamesIn(temp.Path()).size(), (c.after != nullptr ? 1u : 0u) + (staleLeft ? 1u : 0u));
    }
}

TEST(BinaryFileTest, CreateForWriteRefusesAFolderAtTheTarget) {
    TempFolder temp;
    const fs::path target = temp.Path() / "20240101.dat";
    fs::create_directory(target);
    CBinaryFile file;
    EXPECT_FALSE(file.CreateForWrite(target.u16string()));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.OpenError(), FileErrorCause::AccessDenied);
    EXPECT_NE(file.OpenOsError(), 0);
    EXPECT_TRUE(fs::is_directory(target));
    // The refusal must leave no temporary file beside the folder.
    EXPECT_EQ(NamesIn(temp.Path()), (std::set<std::string> {"20240101.dat"}));
}

// The name is free when the file is created and taken just before Close, so a check made only at
// creation would miss it. Close must then fail and leave whatever stands there alone.
TEST(BinaryFileTest, CloseKeepsWhatTookTheNameMeanwhile) {
    struct Case {
        const char* name;
        void (*take)(const fs::path& target);
        bool (*stillThere)(const fs::path& target);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& target) { fs::create_directory(target); },
         [](const fs::path& target) { return fs::is_directory(target); }},
#ifndef _WIN32
        {"a link to a file",
         [](const fs::path& target) {
             // The link's target is relative and so resolves within the temporary folder.
             WriteFileBytes(target.parent_path() / "real.dat", "real");
             fs::create_symlink("real.dat", target);
         },
         [](const fs::path& target) {
             // Both halves are needed: the link must not be replaced, and the file behind it must
             // not be written through it.
             return fs::is_symlink(target) && ReadFileBytes(target.parent_path() / "real.dat") == "real";
         }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path target = temp.Path() / "20240101.dat";
        CBinaryFile file;
        ASSERT_TRUE(file.CreateForWrite(target.u16string()));
        file.Write("new", 3);
        c.take(target);
        EXPECT_EQ(CloseFailure(file), FileErrorCause::AccessDenied);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_TRUE(c.stillThere(target));
        // A failed Close clears away its temporary file too, so a caller has nothing to tidy up.
        EXPECT_FALSE(fs::exists(fs::path(PartialFilePath(target.u16string()))));
    }
}

TEST(BinaryFileTest, CreateForWriteInAHeldFolderAsByPath) {
    // Held (POSIX) or not (Windows: by path), the file shows only once closed,
    // replaces a plain file that took its name meanwhile and nothing else.
    struct Case {
        const char* name;
        void (*take)(const fs::path& target);  // null: nothing takes the name
        FileErrorCause closing;
        const char* after;  // the target's bytes at the end; null: something else stands there
    };
    const Case cases[] = {
        {"nothing takes the name", nullptr, FileErrorCause::None, "new"},
        {"a plain file takes it", [](const fs::path& target) { WriteFileBytes(target, "other"); }, FileErrorCause::None,
         "new"},
        {"a folder takes it", [](const fs::path& target) { fs::create_directory(target); },
         FileErrorCause::AccessDenied, nullptr},
#ifndef _WIN32
        {"a link takes it", [](const fs::path& target) { fs::create_symlink("elsewhere.dat", target); },
         FileErrorCause::AccessDenied, nullptr},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        CFolderHandle folder;
        // The result is not checked, since it may differ between systems: where the folder is not
        // held, the file below must still be created by its path.
        folder.OpenPlain(temp.FolderText());
        const fs::path target = temp.Path() / "20240101.dat";
        CBinaryFile file;
        // Takes the bare name for use inside the held folder and the full path as well, which is
        // also the path the errors name.
        ASSERT_TRUE(file.CreateForWriteIn(folder, u"20240101.dat", target.u16string()));
        file.Write("new", 3);
        // Nothing may show yet, not even a link, hence symlink_status.
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
        if (c.take) c.take(target);
        EXPECT_EQ(CloseFailure(file), c.closing);
        if (c.after != nullptr) {
            EXPECT_EQ(ContentsOf(target), c.after);
        } else {
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(target)) || fs::is_symlink(target));
        }
        EXPECT_FALSE(fs::exists(fs::path(PartialFilePath(target.u16string()))));
    }
#ifndef _WIN32
    // A link to a folder is not held as the folder.
    TempFolder temp;
    fs::create_directory(temp.Path() / "real");
    fs::create_directory_symlink("real", temp.Path() / "link");
    CFolderHandle link;
    // The trailing slash makes the system follow a link during lookup, so the link has to be
    // noticed in spite of it.
    EXPECT_FALSE(link.OpenPlain(temp.FolderText() + u"link/"));
    EXPECT_TRUE(link.OpenPlain(temp.FolderText() + u"real/"));
#endif
}

// What is written at a place lands there, whether the file has a name yet
// (by path where it replaces one, or where the system makes no nameless
// files) or not (a new name in a held folder).
TEST(BinaryFileTest, WriteAtWritesOverTheBytesThereAndKeepsTheRest) {
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a file" : "a new name");
        TempFolder temp;
        CFolderHandle folder;
        folder.OpenPlain(temp.FolderText());
        const fs::path target = temp.Path() / "index.html";
        if (replacing) WriteFileBytes(target, "old");
        CBinaryFile file;
        ASSERT_TRUE(file.CreateForWriteIn(folder, u"index.html", target.u16string()));
        // Ten blanks and twelve letters and spaces make 22 bytes. The two writes below fill the
        // first seven blanks with "heading", which leaves three before "and".
        file.Write("          and the rest", 22);
        file.WriteAt(0, "head", 4);
        // Starts where the write before it ended; the position is counted from the start of the
        // file.
        file.WriteAt(4, "ing", 3);
        file.Close();
        EXPECT_EQ(ContentsOf(target), "heading   and the rest");
    }
}

TEST(BinaryFileTest, CreateNewClaimsOnlyAFreeName) {
    struct Case {
        const char* name;
        const char* relative;
        void (*prepare)(const fs::path& path);
        bool created;
        // Tells a name that is in use from any other failure, so that a caller can try another
        // name in the first case only.
        bool taken;
    };
    // One file object for all, in this order: a success must clear what a refusal set.
    const Case cases[] = {
        {"existing file", "day.dat", [](const fs::path& path) { WriteFileBytes(path, "old"); }, false, true},
        {"existing folder", "day.dat", [](const fs::path& path) { fs::create_directory(path); }, false, true},
        {"folder on the way missing", "missing/day.dat", [](const fs::path&) {}, false, false},
        {"free name", "day.dat", [](const fs::path&) {}, true, false},
    };
    CBinaryFile file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // Turns the slash of "missing/day.dat" into a backslash on Windows.
        const fs::path path = temp.Path() / fs::path(c.relative).make_preferred();
        c.prepare(path);
        // Taken after prepare, so that a refused creation can be shown to have added nothing to
        // the folder.
        const std::set<std::string> before = NamesIn(temp.Path());
        EXPECT_EQ(file.CreateNew(path.u16string()), c.created);
        EXPECT_EQ(file.IsOpen(), c.created);
        EXPECT_EQ(file.NameTaken(), c.taken);
        if (c.created) {
            EXPECT_EQ(file.OpenError(), FileErrorCause::None);
            file.Write("new", 3);
            file.Close();
            EXPECT_EQ(ReadFileBytes(path), "new");
        } else {
            EXPECT_NE(file.OpenError(), FileErrorCause::None);
            EXPECT_NE(file.OpenOsError(), 0);
            EXPECT_EQ(NamesIn(temp.Path()), before);
        }
        // Applies only where a plain file held the name: its contents must survive the refusal.
        if (fs::is_regular_file(path) && !c.created) {
            EXPECT_EQ(ReadFileBytes(path), "old");
        }
    }
}

// Two folders whose names begin alike show that being inside a folder is decided by whole path
// parts. Both sides are brought into their real form first, which the comparison relies on.
TEST(FileSystemTest, RealPathsTellWhatLiesInsideAFolder) {
    TempFolder temp;
    const std::u16string diary = temp.SubfolderText(u"diary");
    const std::u16string sibling = temp.SubfolderText(u"diary2");  // starts with the same letters
    WriteFileBytes(temp.Path() / "diary" / "a.dat", "a");
    WriteFileBytes(temp.Path() / "diary2" / "b.dat", "b");
    CBinaryFile a, b;
    ASSERT_TRUE(a.OpenForRead(diary + u"a.dat"));
    ASSERT_TRUE(b.OpenForRead(sibling + u"b.dat"));
    const std::u16string inDiary = a.FinalPath();
    const std::u16string inSibling = b.FinalPath();
    ASSERT_FALSE(inDiary.empty());
    ASSERT_FALSE(inSibling.empty());
    EXPECT_EQ(inDiary, RealPath(diary + u"a.dat"));  // an open file and a name give one form

    const std::u16string realDiary = RealPath(diary);
    const std::u16string realSibling = RealPath(sibling);
    const std::u16string realTemp = RealPath(temp.FolderText());
    ASSERT_FALSE(realDiary.empty());
    EXPECT_EQ(realDiary, RealPath(diary.substr(0, diary.size() - 1)));  // with or without the separator
    // Everything up to and including the first separator, which on POSIX is just "/".
    const std::u16string root = realDiary.substr(0, realDiary.find(kPathSeparator) + 1);
    EXPECT_EQ(RealPath(root), root);
    EXPECT_TRUE(RealPath(temp.FolderText() + u"missing").empty());
    // The empty path stands for the current folder.
    EXPECT_EQ(RealPath(u""), RealPath(fs::current_path().u16string()));

    struct Case {
        const char* name;
        std::u16string path;
        std::u16string folder;
        bool inside;
    };
    // Inside is meant strictly: a folder is not inside itself. The file in diary2 begins with the
    // path of diary, so comparing only the leading characters would wrongly accept it.
    const Case cases[] = {
        {"file in its folder", inDiary, realDiary, true},
        {"file two levels down", inDiary, realTemp, true},
        {"file under the root", inDiary, root, true},
        {"folder in its parent", realDiary, realTemp, true},
        {"file in a sibling that starts with the folder's name", inSibling, realDiary, false},
        {"file in another folder", inDiary, realSibling, false},
        {"the folder itself", realDiary, realDiary, false},
        {"the parent in its child", realTemp, realDiary, false},
        {"no folder", inDiary, u"", false},
        {"folder named in other letter case", inDiary, AsciiUpper(realDiary), kNamesIgnoreCase},
    };
    for (const Case& c : cases) EXPECT_EQ(IsInsideFolder(c.path, c.folder), c.inside) << c.name;

    // Once closed, the object no longer has a file whose path could be asked.
    a.Close();
    EXPECT_TRUE(a.FinalPath().empty());
}

TEST(FileSystemTest, PlainFolders) {
    TempFolder temp;
    const std::u16string folder = temp.SubfolderText(u"sub");  // ends with a separator
    WriteFileBytes(temp.Path() / "file", "x");
    const std::u16string real = RealPath(folder);
    const std::u16string root = real.substr(0, real.find(kPathSeparator) + 1);
    struct Case {
        const char* name;
        std::u16string path;
        bool plain;
    };
    // A folder is plain with or without the separator at its end, and the root counts as well. A
    // file, a missing name and the empty path are answered with false, not with an error.
    const Case cases[] = {
        {"folder", folder.substr(0, folder.size() - 1), true},
        {"folder with a separator", folder, true},
        {"root", root, true},
        {"file", temp.FolderText() + u"file", false},
        {"missing", temp.FolderText() + u"missing", false},
        {"empty", u"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainFolder(c.path), c.plain) << c.name;
}

// Takes two real error numbers from failed opens instead of fixed ones, since the numbers differ
// between systems.
TEST(FileSystemTest, OsErrorTextIsTheSystemsOwnWords) {
    TempFolder temp;
    CBinaryFile file;
    ASSERT_FALSE(file.OpenForRead(temp.FolderText() + u"missing.dat"));
    const int notFound = file.OpenOsError();
    WriteFileBytes(temp.Path() / "taken.dat", "");
    ASSERT_FALSE(file.CreateNew(temp.FolderText() + u"taken.dat"));
    const int taken = file.OpenOsError();
    EXPECT_NE(notFound, 0);
    EXPECT_NE(taken, 0);
    EXPECT_NE(notFound, taken);
    // The text must be one line without a full stop at its end, so that it can be set into a
    // longer message.
    for (const int error : {notFound, taken}) {
        const std::string text = OsErrorText(error);
        ASSERT_FALSE(text.empty()) << error;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text.back(), '.') << text;
    }
    EXPECT_NE(OsErrorText(notFound), OsErrorText(taken));
#ifdef _WIN32
    // The customer bit: no system message has it.
    EXPECT_EQ(OsErrorText(0x20001234), "error 536875572");
#endif
}

TEST(FileSystemTest, FolderSearchSaysWhyItCannotStart) {
    TempFolder temp;
    WriteFileBytes(temp.Path() / "file", "x");
    // A missing folder and a file used as a folder must both fail at Start, not later as an empty
    // listing.
    for (const std::u16string& prefix :
         {temp.FolderText() + u"missing" + kPathSeparator, temp.FolderText() + u"file" + kPathSeparator}) {
        CFolderSearch search;
        EXPECT_FALSE(search.Start(prefix));
        EXPECT_NE(search.ErrorCause(), FileErrorCause::None);
        EXPECT_NE(search.OsError(), 0);
        FolderEntry entry;
        // After a failed start there are no entries, so a loop over Next simply ends.
        EXPECT_FALSE(search.Next(entry));
    }
    CFolderSearch search;
    ASSERT_FALSE(search.Start(temp.FolderText() + u"missing" + kPathSeparator));
    ASSERT_TRUE(search.Start(temp.FolderText()));  // a later start clears the error
    EXPECT_EQ(search.ErrorCause(), FileErrorCause::None);
    EXPECT_EQ(search.OsError(), 0);
}

TEST(FolderNamesTest, FindsANameWhateverItsAsciiCase) {
    TempFolder temp;
    WriteFileBytes(temp.Path() / "ROVANEL.DAT", "");
    WriteFileBytes(temp.Path() / fs::path(u8"Äpfel.dat"), "");
    fs::create_directory(temp.Path() / "Photos");
    CFolderNames names;
    ASSERT_EQ(names.Load(temp.FolderText()), CFolderNames::State::Listed);
    EXPECT_EQ(names.GetState(), CFolderNames::State::Listed);
    EXPECT_EQ(names.Prefix(), temp.FolderText());
    EXPECT_EQ(names.ErrorCause(), FileErrorCause::None);
    struct Case {
        const char* name;
        std::u16string asked;
        std::u16string found;
        bool listed;
        bool isDirectory;
    };
    // Only ASCII letters fold, so äpfel.dat does not find Äpfel.dat. A name that is not listed
    // comes back as it was asked for, which lets a caller use match.name either way.
    const Case cases[] = {
        {"exact", u"ROVANEL.DAT", u"ROVANEL.DAT", true, false},
        {"lower case", u"rovanel.dat", u"ROVANEL.DAT", true, false},
        {"mixed case", u"Rovanel.Dat", u"ROVANEL.DAT", true, false},
        {"folder", u"PHOTOS", u"Photos", true, true},
        {"only ASCII letters fold", u"äpfel.dat", u"äpfel.dat", false, false},
        {"unlisted", u"missing.dat", u"missing.dat", false, false},
        {"the folder's own entry", u".", u".", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CFolderNames::Match match = names.Find(c.asked);
        EXPECT_EQ(match.name, c.found);
        EXPECT_EQ(match.listed, c.listed);
        EXPECT_EQ(match.isDirectory, c.isDirectory);
        EXPECT_FALSE(match.isLink);
        // No other listed name differs only in case here, so there are no rivals to report.
        EXPECT_TRUE(match.others.empty());
    }
}

// Names that came from another machine: a Mac's decomposed text, a trailing
// dot Windows would not have kept, and (where names are bytes) Shift-JIS bytes.
TEST(FolderNamesTest, FindsTheFormsANameTakesOnOtherMachines) {
    // Each file is stored in one form and asked for in another. The match must say which
    // difference was bridged and give the name as it can be opened.
    TempFolder temp;
    // Each U+3099 is a voicing mark that follows its letter; the composed name has one character
    // in place of the two.
    const std::u16string decomposed = u"\u3075\u3099\u3068\u3099\u3046.jpg";  // ぶどう.jpg as a Mac writes it
    WriteFileBytes(temp.Path() / fs::path(decomposed), "");
    WriteFileBytes(temp.Path() / "photo", "");
    WriteFileBytes(temp.Path() / fs::path(u"memo.txt"), "");
    WriteFileBytes(temp.Path() / fs::path(u"りんご.jpg"), "");
#ifndef _WIN32
    // These bytes are not valid UTF-8, and only where names are plain bytes can such a file exist.
    WriteFileBytes(temp.Path() / fs::path(std::string("\x8e\xca\x90\x5e.bmp")), "");  // 写真.bmp in Shift-JIS
#endif
    CFolderNames names;
    ASSERT_EQ(names.Load(temp.FolderText()), CFolderNames::State::Listed);
    struct Case {
        const char* name;
        std::u16string asked;
        NameForm form;
        bool listed;
    };
    // When both case and composition differ, composition is the form reported. Dots and spaces at
    // the end are dropped, so "photo . ." leads to photo, but a name of nothing else must not
    // match anything. Exact is also the form given when nothing was found.
    const Case cases[] = {
        {"exact", u"memo.txt", NameForm::Exact, true},
        {"letter case", u"MEMO.TXT", NameForm::LetterCase, true},
        {"composed asks for decomposed", u"ぶどう.jpg", NameForm::UnicodeComposition, true},
        {"composed in other letter case", u"ぶどう.JPG", NameForm::UnicodeComposition, true},
        {"trailing dot", u"photo.", NameForm::TrailingDotsOrSpaces, true},
        {"trailing dots and spaces", u"photo . .", NameForm::TrailingDotsOrSpaces, true},
        {"not a form of any name", u"みかん.jpg", NameForm::Exact, false},
        {"nothing but dots", u"..", NameForm::Exact, false},
#ifndef _WIN32
        {"Shift-JIS bytes", u"写真.bmp", NameForm::CodePage932Bytes, true},
        {"Shift-JIS bytes in other letter case", u"写真.BMP", NameForm::CodePage932Bytes, true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CFolderNames::Match match = names.Find(c.asked);
        EXPECT_EQ(match.listed, c.listed);
        EXPECT_EQ(match.form, c.form);
        if (c.listed) {
            CBinaryFile file;
            // Also covers the Shift-JIS name: what the match returns as UTF-16 must lead back to
            // the original bytes on the disk.
            EXPECT_TRUE(file.OpenForRead(names.Prefix() + match.name));  // the name found opens
        }
    }
}

// A missing folder, an empty one and one that cannot be read call for different answers, so each
// has a result of its own. A file standing in the folder's place counts as unreadable, not as
// missing.
TEST(FolderNamesTest, TellsAMissingFolderFromAListedOne) {
    TempFolder temp;
    const std::u16string full = temp.SubfolderText(u"full");
    WriteFileBytes(temp.Path() / "full" / "a.dat", "");
    const std::u16string empty = temp.SubfolderText(u"empty");
    WriteFileBytes(temp.Path() / "file", "");
    struct Case {
        const char* name;
        std::u16string prefix;
        CFolderNames::State state;
        bool holdsFile;
    };
    // One object for all: each load forgets the one before.
    const Case cases[] = {
        {"folder with a file", full, CFolderNames::State::Listed, true},
        {"missing", temp.FolderText() + u"missing" + kPathSeparator, CFolderNames::State::Missing, false},
        {"empty folder", empty, CFolderNames::State::Listed, false},
        {"missing two levels", temp.FolderText() + u"missing" + kPathSeparator + u"deeper" + kPathSeparator,
         CFolderNames::State::Missing, false},
        {"a file where the folder belongs", temp.FolderText() + u"file" + kPathSeparator,
         CFolderNames::State::Unreadable, false},
    };
    CFolderNames names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names.Load(c.prefix), c.state);
        EXPECT_EQ(names.GetState(), c.state);
        EXPECT_EQ(names.Prefix(), c.prefix);
        // Doubles as a check on reuse: a.dat was listed by the first load, and a.dat left over
        // from it would still be found after the later ones.
        EXPECT_EQ(names.Find(u"A.DAT").listed, c.holdsFile);
        if (c.state == CFolderNames::State::Listed) {
            EXPECT_EQ(names.ErrorCause(), FileErrorCause::None);
            EXPECT_EQ(names.OsError(), 0);
        } else {
            EXPECT_NE(names.ErrorCause(), FileErrorCause::None);
            EXPECT_NE(names.OsError(), 0);
        }
    }
}

#ifndef _WIN32
// Names that differ only in case live side by side only where names keep their case.
TEST(FolderNamesTest, ExactNameWinsOverItsCaseVariants) {
    TempFolder temp;
    for (const char* name : {"diary.dat", "DIARY.DAT", "Diary.dat"}) WriteFileBytes(temp.Path() / name, "");
    CFolderNames names;
    ASSERT_EQ(names.Load(temp.FolderText()), CFolderNames::State::Listed);
    struct Case {
        const char* name;
        std::u16string asked;
        std::u16string found;
        // The remaining case variants in byte order, where capitals come before small letters:
        // DIARY.DAT, Diary.dat, diary.dat.
        std::vector<std::u16string> others;
    };
    const Case cases[] = {
        {"exact lower case", u"diary.dat", u"diary.dat", {u"DIARY.DAT", u"Diary.dat"}},
        {"exact capitalised", u"Diary.dat", u"Diary.dat", {u"DIARY.DAT", u"diary.dat"}},
        {"no exact: first in byte order", u"dIARY.dAT", u"DIARY.DAT", {u"Diary.dat", u"diary.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exact name wins over the order. Only when there is none does the first in byte order
        // win, and the others are reported so that the caller can tell the choice was not unique.
        const CFolderNames::Match match = names.Find(c.asked);
        EXPECT_EQ(match.name, c.found);
        EXPECT_TRUE(match.listed);
        EXPECT_EQ(match.others, c.others);
    }
}

// A link at the target is refused at creation, before a byte is written. The link, the file behind
// it and the set of names must all be unchanged.
TEST(LinkTest, CreateForWriteNeverReplacesOrWritesThroughALink) {
    TempFolder temp;
    WriteFileBytes(temp.Path() / "real.dat", "keep");
    fs::create_symlink("real.dat", temp.Path() / "day.dat");
    CBinaryFile file;
    EXPECT_FALSE(file.CreateForWrite(temp.FolderText() + u"day.dat"));
    EXPECT_EQ(file.OpenError(), FileErrorCause::AccessDenied);
    EXPECT_TRUE(fs::is_symlink(temp.Path() / "day.dat"));
    EXPECT_EQ(ReadFileBytes(temp.Path() / "real.dat"), "keep");
    EXPECT_EQ(NamesIn(temp.Path()), (std::set<std::string> {"day.dat", "real.dat"}));
}

TEST(LinkTest, CreateNewTakesADanglingLinkForATakenName) {
    TempFolder temp;
    // The link leads to a file that does not exist, so a check that follows links would call the
    // name free, and creating through it would make nowhere.dat.
    fs::create_symlink(temp.Path() / "nowhere.dat", temp.Path() / "day.dat");
    CBinaryFile file;
    EXPECT_FALSE(file.CreateNew(temp.FolderText() + u"day.dat"));
    EXPECT_TRUE(file.NameTaken());
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp.Path() / "nowhere.dat")));
}

TEST(LinkTest, RealPathsResolveLinks) {
    TempFolder temp;
    const std::u16string real = temp.SubfolderText(u"real");
    const std::u16string elsewhere = temp.SubfolderText(u"elsewhere");
    WriteFileBytes(temp.Path() / "real" / "a.dat", "a");
    // Resolved from the folder the link lies in, so elsewhere/a.dat leads to real/a.dat.
    fs::create_symlink("../real/a.dat", temp.Path() / "elsewhere" / "a.dat");
    fs::create_directory_symlink("real", temp.Path() / "linked");

    CBinaryFile file;
    ASSERT_TRUE(file.OpenForRead(elsewhere + u"a.dat"));
    // An open file tells where it really lies, not the path it was opened by.
    const std::u16string resolved = file.FinalPath();
    EXPECT_EQ(resolved, RealPath(real + u"a.dat"));
    EXPECT_EQ(resolved, RealPath(elsewhere + u"a.dat"));
    EXPECT_TRUE(IsInsideFolder(resolved, RealPath(real)));
    // The file was opened through this folder and still is not inside it, because the link leads
    // out.
    EXPECT_FALSE(IsInsideFolder(resolved, RealPath(elsewhere)));
    EXPECT_EQ(RealPath(temp.FolderText() + u"linked"), RealPath(real));

    EXPECT_FALSE(IsPlainFolder(temp.FolderText() + u"linked"));
    // With the slash at the end the system would follow the link, yet the answer must be the same.
    EXPECT_FALSE(IsPlainFolder(temp.FolderText() + u"linked/"));
    // IsExistingFolder does follow links, so the two checks differ for just this kind of name.
    EXPECT_TRUE(IsExistingFolder(temp.FolderText() + u"linked"));
}

TEST(LinkTest, FolderSearchMarksLinks) {
    TempFolder temp;
    WriteFileBytes(temp.Path() / "a.dat", "");
    fs::create_directory(temp.Path() / "sub");
    fs::create_symlink("a.dat", temp.Path() / "filelink");
    fs::create_directory_symlink("sub", temp.Path() / "dirlink");
    fs::create_symlink("nowhere", temp.Path() / "dangling");
    using Kind = std::pair<bool, bool>;  // isDirectory, isLink
    // isDirectory speaks of what a link leads to, isLink of the entry itself. A link to nowhere is
    // listed as a link that is no folder, and does not end the search with an error.
    const std::map<std::string, Kind> expected = {
        {"a.dat", {false, false}}, {"sub", {true, false}},      {"filelink", {false, true}},
        {"dirlink", {true, true}}, {"dangling", {false, true}},
    };
    CFolderSearch search;
    ASSERT_TRUE(search.Start(temp.FolderText()));
    std::map<std::string, Kind> found;
    FolderEntry entry;
    while (search.Next(entry)) {
        if (entry.name == u"." || entry.name == u"..") continue;
        found[Utf16ToUtf8(entry.name)] = {entry.isDirectory, entry.isLink};
    }
    EXPECT_EQ(found, expected);

    CFolderNames names;
    ASSERT_EQ(names.Load(temp.FolderText()), CFolderNames::State::Listed);
    // Link and folder marks must survive the case-blind lookup, since a caller may see only the
    // match.
    const CFolderNames::Match match = names.Find(u"DIRLINK");
    EXPECT_EQ(match.name, u"dirlink");
    EXPECT_TRUE(match.isLink);
    EXPECT_TRUE(match.isDirectory);
}
#endif

#ifdef _WIN32
TEST(Win32FileTest, ReadsBesideReadersButNotBesideWriters) {
    TempFolder temp;
    const fs::path path = temp.Path() / "day.dat";
    WriteFileBytes(path, "abc");
    struct Case {
        const char* name;
        DWORD access;
        DWORD share;
        FileErrorCause cause;
    };
    // The writer in the last case shares everything, so the refusal comes from the file's own
    // open, which does not allow a writer beside it.
    const Case cases[] = {
        {"held with no sharing", GENERIC_READ, 0, FileErrorCause::SharingViolation},
        {"held by a reader that shares reading", GENERIC_READ, FILE_SHARE_READ, FileErrorCause::None},
        {"held by a writer that shares everything", GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FileErrorCause::SharingViolation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second handle in the same process is enough: Windows checks sharing for each handle,
        // not for each program.
        const HANDLE other = ::CreateFileW(path.c_str(), c.access, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE);
        CBinaryFile file;
        EXPECT_EQ(file.OpenForRead(path.u16string()), c.cause == FileErrorCause::None);
        EXPECT_EQ(file.OpenError(), c.cause);
        if (c.cause == FileErrorCause::None) {
            char buffer[4] = {};
            EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
        } else {
            EXPECT_EQ(file.OpenOsError(), ERROR_SHARING_VIOLATION);
        }
        // Called whether or not the open succeeded, so Abort has to accept an object with nothing
        // open.
        file.Abort();
        ::CloseHandle(other);
    }
}

// A rename cannot replace a read-only file: the day is refused before it is written.
TEST(Win32FileTest, CreateForWriteRefusesAReadOnlyTarget) {
    TempFolder temp;
    const fs::path target = temp.Path() / "day.dat";
    WriteFileBytes(target, "keep");
    // The attribute is put back at the end of the test, because Windows does not delete a
    // read-only file and the temporary folder has to be removed.
    ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    CBinaryFile file;
    EXPECT_FALSE(file.CreateForWrite(target.u16string()));
    EXPECT_EQ(file.OpenError(), FileErrorCause::AccessDenied);
    EXPECT_EQ(ReadFileBytes(target), "keep");
    // The refusal comes before any temporary file is left in the folder.
    EXPECT_EQ(NamesIn(temp.Path()), (std::set<std::string> {"day.dat"}));
    ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32FileTest, CloseKeepsTheTargetWhenTheRenameFails) {
    TempFolder temp;
    const fs::path target = temp.Path() / "day.dat";
    WriteFileBytes(target, "old");
    CBinaryFile file;
    ASSERT_TRUE(file.CreateForWrite(target.u16string()));
    file.Write("new", 3);
    // Held open without FILE_SHARE_DELETE, the target cannot be replaced.
    const HANDLE other = ::CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                       nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    // Any cause is accepted; what counts is that Close reports the failed replacement and does not
    // pass over it.
    EXPECT_NE(CloseFailure(file), FileErrorCause::None);
    ::CloseHandle(other);
    // The old bytes survive whole, since the new ones went to a separate file, which is gone again
    // after the failure.
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(NamesIn(temp.Path()), (std::set<std::string> {"day.dat"}));
}
#endif

}  // namespace
