#include "platform/BinaryFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/BufferedCopy.h"
#include "platform/FileSystem.h"
#include "platform/posix/Errno.h"
#include "platform/posix/NativePath.h"

namespace {

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// Back to blocking reads and writes once the open itself could not wait.
void ClearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

CBinaryFile::~CBinaryFile() { Abort(); }

bool CBinaryFile::IsOpen() const { return m_handle >= 0; }

void CBinaryFile::SetOpenError(FileErrorCause cause, int osError) {
    m_openError = cause;
    m_nOpenOsError = osError;
}

bool CBinaryFile::OpenForRead(const std::u16string& path) {
    Abort();
    m_strPath = path;
    m_bNameTaken = false;
    // Without O_NONBLOCK a FIFO in the source folder would hold the run until
    // some program opened it for writing; with it, a FIFO reads as empty.
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetOpenError(CauseFromErrno(errno), errno);
        return false;
    }
    return TakeOpenedForRead(fd);
}

InFolderOpen CBinaryFile::OpenForReadIn(const CFolderHandle& folder, const std::u16string& name,
                                        const std::u16string& path) {
    Abort();
    m_strPath = path;
    m_bNameTaken = false;
    if (!folder.IsOpen()) return InFolderOpen::NotHere;
    const int fd = ::openat(Fd(folder.Handle()), NativePath(name).c_str(),
                            O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) return InFolderOpen::NotHere;
        SetOpenError(CauseFromErrno(error), error);
        return OpenError() == FileErrorCause::FileNotFound ? InFolderOpen::NotFound : InFolderOpen::Failed;
    }
    return TakeOpenedForRead(fd) ? InFolderOpen::Opened : InFolderOpen::Failed;
}

bool CBinaryFile::TakeOpenedForRead(int fd) {
    // A folder opens read-only on POSIX, but is no file to read: refuse it as Windows does.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        SetOpenError(FileErrorCause::AccessDenied, EISDIR);
        return false;
    }
    // The flag means nothing to a plain file: two system calls saved on every one.
    if (!S_ISREG(info.st_mode)) ClearNonBlocking(fd);
    m_handle = fd;
    SetOpenError(FileErrorCause::None, 0);
    return true;
}

namespace {

int OpenFolder(const std::string& native, int flags) {
    return ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
}

}  // namespace

bool CFolderHandle::Open(const std::u16string& folder) {
    Close();
    m_handle = OpenFolder(NativePath(folder), 0);
    return IsOpen();
}

bool CFolderHandle::OpenPlain(const std::u16string& folder) {
    Close();
    std::string native = NativePath(folder);
    while (native.size() > 1 && native.back() == '/') native.pop_back();  // "link/" would follow the link
    m_handle = OpenFolder(native, O_NOFOLLOW);
    return IsOpen();
}

void CFolderHandle::Close() noexcept {
    if (m_handle < 0) return;
    ::close(Fd(m_handle));
    m_handle = -1;
}

namespace {

// Where an open descriptor's file really lies; empty when the system cannot tell.
std::u16string FinalPathOfDescriptor(int fd) {
#ifdef __linux__
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX + 1];
    const ssize_t length = ::readlink(link, target, PATH_MAX);
    if (length > 0 && target[0] == '/') return FromNativePath(std::string(target, static_cast<std::size_t>(length)));
#endif
#ifdef F_GETPATH
    char path[PATH_MAX];
    if (::fcntl(fd, F_GETPATH, path) != -1) return FromNativePath(path);
#endif
    return {};
}

}  // namespace

std::u16string CFolderHandle::FinalPath() const { return IsOpen() ? FinalPathOfDescriptor(Fd(m_handle)) : u""; }

bool CBinaryFile::CreateNew(const std::u16string& path) {
    Abort();
    m_strPath = path;
    m_bNameTaken = false;
    // O_EXCL fails on any existing name, a link included, without following it.
    const int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_bNameTaken = errno == EEXIST;
        SetOpenError(CauseFromErrno(errno), errno);
        return false;
    }
    // Held while open, as Windows holds a file opened unshared: IsHeldOpenForWriting sees it.
    ::flock(fd, LOCK_EX | LOCK_NB);
    m_handle = fd;
    SetOpenError(FileErrorCause::None, 0);
    return true;
}

namespace {

#ifdef O_TMPFILE
// A file made without a name is linked by its /proc/self/fd entry, which needs no privilege.
bool CanLinkNamelessFiles() {
    static const bool canLink = ::access("/proc/self/fd", X_OK) == 0;
    return canLink;
}

std::string ParentFolderOf(const std::string& nativePath) {
    const std::size_t slash = nativePath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : nativePath.substr(0, slash);
}
#endif

int OpenPartialFile(const std::string& nativePartial) {
    int fd = ::open(nativePartial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EEXIST) {
        // Left by a run that was killed: it was never a finished file.
        struct stat stale {};
        if (::lstat(nativePartial.c_str(), &stale) == 0 && !S_ISDIR(stale.st_mode)) ::unlink(nativePartial.c_str());
        fd = ::open(nativePartial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    }
    return fd;
}

}  // namespace

bool CBinaryFile::CreateForWriteIn(const CFolderHandle& folder, const std::u16string& name,
                                   const std::u16string& path) {
#ifdef O_TMPFILE
    if (folder.IsOpen() && CanLinkNamelessFiles()) {
        Abort();
        m_strPath = path;
        m_bNameTaken = false;
        const std::string nativeName = NativePath(name);
        struct stat target {};
        // What stands at the name already is left to the path's way: replaced
        // when a plain file, refused otherwise.
        if (::fstatat(Fd(folder.Handle()), nativeName.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
            const int fd = ::openat(Fd(folder.Handle()), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_handle = fd;
                m_bNameless = true;
                m_linkFolder = folder.Handle();
                m_strLinkName = name;
                SetOpenError(FileErrorCause::None, 0);
                return true;
            }
        }
    }
#endif
    return CreateForWrite(path);
}

bool CBinaryFile::CreateForWrite(const std::u16string& path) {
    Abort();
    m_strPath = path;
    m_bNameTaken = false;
    // Only a plain file may be replaced: a link, a FIFO, a device or a folder in
    // a reused day folder is left as it is and the day reported.
    struct stat target {};
    const bool targetExists = ::lstat(NativePath(path).c_str(), &target) == 0;
    if (targetExists && !S_ISREG(target.st_mode)) {
        SetOpenError(FileErrorCause::AccessDenied, S_ISDIR(target.st_mode) ? EISDIR : EEXIST);
        return false;
    }
#ifdef O_TMPFILE
    // A new name is written as a file without one and linked in by Close():
    // the folder is changed once, not for a temporary name and its rename.
    if (!targetExists && CanLinkNamelessFiles()) {
        const int fd = ::open(ParentFolderOf(NativePath(path)).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_handle = fd;
            m_bNameless = true;
            SetOpenError(FileErrorCause::None, 0);
            return true;
        }
        // A file system that cannot make such files is written the named way.
    }
#endif
    const std::u16string partial = PartialFilePath(path);
    const int fd = OpenPartialFile(NativePath(partial));
    if (fd < 0) {
        SetOpenError(CauseFromErrno(errno), errno);
        return false;
    }
    m_handle = fd;
    m_strPartialPath = partial;
    SetOpenError(FileErrorCause::None, 0);
    return true;
}

namespace {

// Calls readSome(into, count, done) until count bytes are read or the file
// ends; a system error throws CFileException naming path.
template <typename ReadSome>
std::size_t ReadUntilFullOrEnd(void* buffer, std::size_t count, const std::u16string& path, ReadSome readSome) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = readSome(out + done, count - done, done);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw CFileException(CauseFromErrno(errno), path, errno);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

std::size_t CBinaryFile::Read(void* buffer, std::size_t count) {
    const int fd = Fd(m_handle);
    return ReadUntilFullOrEnd(buffer, count, m_strPath,
                              [fd](void* into, std::size_t want, std::size_t) { return ::read(fd, into, want); });
}

std::size_t CBinaryFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) {
    const int fd = Fd(m_handle);
    return ReadUntilFullOrEnd(buffer, count, m_strPath, [fd, offset](void* into, std::size_t want, std::size_t done) {
        return ::pread(fd, into, want, static_cast<off_t>(offset + done));
    });
}

std::uint64_t CBinaryFile::CopyFrom(CBinaryFile& source, std::uint64_t offset, std::uint64_t count) {
    std::uint64_t done = 0;
#ifdef __linux__
    // Inside the kernel the bytes never reach the program; file systems that
    // refuse (another device, an old kernel, a FIFO) are copied through a buffer.
    while (done < count) {
        loff_t from = static_cast<loff_t>(offset + done);
        const std::uint64_t want = std::min<std::uint64_t>(count - done, std::uint64_t {1} << 30);
        const ssize_t moved = ::copy_file_range(Fd(source.m_handle), &from, Fd(m_handle), nullptr,
                                                static_cast<std::size_t>(want), 0);
        if (moved < 0) {
            if (errno == EINTR) continue;
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF ||
                errno == EPERM)
                break;
            const bool sourceFailed = errno == EIO;
            throw CFileException(CauseFromErrno(errno), sourceFailed ? source.m_strPath : m_strPath, errno);
        }
        // Some file systems report 0 without being at the end: the buffer decides.
        if (moved == 0) break;
        done += static_cast<std::uint64_t>(moved);
    }
#endif
    if (done < count) done += CopyThroughBuffer(source, offset + done, count - done, *this);
    return done;
}

namespace {

// Calls writeSome(from, count, done) until count bytes are written; a system
// error throws CFileException naming path, a write of nothing is a full disk.
template <typename WriteSome>
void WriteUntilAllWritten(const void* data, std::size_t count, const std::u16string& path, WriteSome writeSome) {
    const auto* in = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = writeSome(in + done, count - done, done);
        if (put < 0) {
            if (errno == EINTR) continue;
            throw CFileException(CauseFromErrno(errno), path, errno);
        }
        if (put == 0) throw CFileException(FileErrorCause::DiskFull, path);
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace

void CBinaryFile::Write(const void* data, std::size_t count) {
    const int fd = Fd(m_handle);
    WriteUntilAllWritten(data, count, m_strPath,
                         [fd](const void* from, std::size_t left, std::size_t) { return ::write(fd, from, left); });
}

void CBinaryFile::WriteAt(std::uint64_t offset, const void* data, std::size_t count) {
    const int fd = Fd(m_handle);
    WriteUntilAllWritten(data, count, m_strPath, [fd, offset](const void* from, std::size_t left, std::size_t done) {
        return ::pwrite(fd, from, left, static_cast<off_t>(offset + done));
    });
}

std::uint64_t CBinaryFile::Length() {
    struct stat info {};
    if (::fstat(Fd(m_handle), &info) != 0) throw CFileException(CauseFromErrno(errno), m_strPath, errno);
    return static_cast<std::uint64_t>(info.st_size);
}

namespace {

// rename() replaces a link at the target instead of writing through it; the
// check keeps what is no plain file from being replaced at all.
void RenameOverPlainFile(const std::string& nativePartial, const std::string& nativePath, const std::u16string& path) {
    struct stat target {};
    if (::lstat(nativePath.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        ::unlink(nativePartial.c_str());
        throw CFileException(FileErrorCause::AccessDenied, path, EEXIST);
    }
    if (::rename(nativePartial.c_str(), nativePath.c_str()) != 0) {
        const int error = errno;
        ::unlink(nativePartial.c_str());
        throw CFileException(CauseFromErrno(error), path, error);
    }
}

}  // namespace

void CBinaryFile::Close() {
    if (!IsOpen()) return;
    const int fd = Fd(m_handle);
    m_handle = -1;
    if (m_bNameless) {
        m_bNameless = false;
        CloseNameless(fd);
        return;
    }
    const std::u16string partial = std::move(m_strPartialPath);
    m_strPartialPath.clear();
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        if (!partial.empty()) ::unlink(NativePath(partial).c_str());
        throw CFileException(CauseFromErrno(error), m_strPath, error);
    }
    if (partial.empty()) return;
    RenameOverPlainFile(NativePath(partial), NativePath(m_strPath), m_strPath);
}

namespace {

#ifdef O_TMPFILE
// Links the open file fd at name in folder. The file itself is named by its
// descriptor where the system lets its opener do so (Linux 6.10 on, or a
// process that may search any folder), saving the walk of "/proc/self/fd/N";
// elsewhere through that path. Returns what linkat() does, errno set.
int LinkNameless(int fd, const char* procPath, int folder, const std::string& name) {
    static std::atomic<bool> byDescriptorRefused {false};
    if (!byDescriptorRefused.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
        // Refused, the system says so as ENOENT (older kernels) or EPERM; any
        // other error is the link's own.
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) return -1;
        byDescriptorRefused.store(true, std::memory_order_relaxed);
    }
    return ::linkat(AT_FDCWD, procPath, folder, name.c_str(), AT_SYMLINK_FOLLOW);
}
#endif

}  // namespace

void CBinaryFile::CloseNameless(int fd) {
#ifdef O_TMPFILE
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const std::string nativePath = NativePath(m_strPath);
    const int folder = m_linkFolder >= 0 ? Fd(m_linkFolder) : AT_FDCWD;
    const std::string linkName = m_linkFolder >= 0 ? NativePath(m_strLinkName) : nativePath;
    m_linkFolder = -1;
    // linkat() never replaces: a name taken meanwhile fails it, and only a
    // plain file there is replaced, through a temporary name as ever.
    if (LinkNameless(fd, link, folder, linkName) != 0) {
        const int error = errno;
        if (error != EEXIST) {
            ::close(fd);
            throw CFileException(CauseFromErrno(error), m_strPath, error);
        }
        const std::string nativePartial = NativePath(PartialFilePath(m_strPath));
        ::unlink(nativePartial.c_str());
        const bool linked = ::linkat(AT_FDCWD, link, AT_FDCWD, nativePartial.c_str(), AT_SYMLINK_FOLLOW) == 0;
        const int linkError = errno;
        ::close(fd);
        if (!linked) throw CFileException(CauseFromErrno(linkError), m_strPath, linkError);
        RenameOverPlainFile(nativePartial, nativePath, m_strPath);
        return;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        // The bytes may not all have reached the disk: the name must not show them.
        const int error = errno;
        ::unlinkat(folder, linkName.c_str(), 0);
        throw CFileException(CauseFromErrno(error), m_strPath, error);
    }
#else
    ::close(fd);
#endif
}

void CBinaryFile::Abort() noexcept {
    if (!IsOpen()) return;
    ::close(Fd(m_handle));
    m_handle = -1;
    m_bNameless = false;  // closed without a name, the file is gone
    m_linkFolder = -1;
    if (!m_strPartialPath.empty()) ::unlink(NativePath(m_strPartialPath).c_str());
    m_strPartialPath.clear();
}

std::u16string CBinaryFile::FinalPath() const {
    if (!IsOpen()) return {};
    const std::u16string path = FinalPathOfDescriptor(Fd(m_handle));
    return path.empty() ? RealPath(m_strPath) : path;
}
