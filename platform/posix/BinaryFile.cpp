#include "platform/BinaryFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Utf8.h"
#include "platform/posix/Errno.h"

namespace {

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

CBinaryFile::~CBinaryFile() { Abort(); }

bool CBinaryFile::IsOpen() const { return m_handle >= 0; }

bool CBinaryFile::OpenForRead(const std::u16string& path) {
    Abort();
    m_strPath = path;
    // Without O_NONBLOCK a FIFO in the source folder would hold the run until
    // some program opened it for writing; with it, a FIFO reads as empty.
    const int fd = ::open(Utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        m_openError = CauseFromErrno(errno);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // A folder opens read-only on POSIX, but is no file to read: refuse it as Windows does.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        m_openError = FileErrorCause::AccessDenied;
        return false;
    }
    m_handle = fd;
    m_openError = FileErrorCause::None;
    return true;
}

bool CBinaryFile::CreateForWrite(const std::u16string& path) {
    Abort();
    m_strPath = path;
    // An existing FIFO or device in a reused day folder is no place for a day
    // file: refuse it instead of waiting for a reader or writing into it.
    const int fd = ::open(Utf16ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        m_openError = CauseFromErrno(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        m_openError = FileErrorCause::AccessDenied;
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_handle = fd;
    m_openError = FileErrorCause::None;
    return true;
}

std::size_t CBinaryFile::Read(void* buffer, std::size_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(Fd(m_handle), out + done, count - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw CFileException(CauseFromErrno(errno), m_strPath, errno);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void CBinaryFile::Write(const void* data, std::size_t count) {
    const auto* in = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(Fd(m_handle), in + done, count - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            throw CFileException(CauseFromErrno(errno), m_strPath, errno);
        }
        if (put == 0) throw CFileException(FileErrorCause::DiskFull, m_strPath);
        done += static_cast<std::size_t>(put);
    }
}

std::uint64_t CBinaryFile::Length() {
    struct stat info {};
    if (::fstat(Fd(m_handle), &info) != 0) throw CFileException(CauseFromErrno(errno), m_strPath, errno);
    return static_cast<std::uint64_t>(info.st_size);
}

void CBinaryFile::Close() {
    if (!IsOpen()) return;
    const int fd = Fd(m_handle);
    m_handle = -1;
    if (::close(fd) != 0 && errno != EINTR) throw CFileException(CauseFromErrno(errno), m_strPath, errno);
}

void CBinaryFile::Abort() noexcept {
    if (!IsOpen()) return;
    ::close(Fd(m_handle));
    m_handle = -1;
}
