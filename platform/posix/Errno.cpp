/*
 * Sorts errno values into the coarser causes shown to the user, several to one: ENOSPC, EDQUOT and
 * EFBIG all become DiskFull, and an unlisted value becomes Generic.
 */
#include "platform/posix/Errno.h"

#include <cerrno>

FileErrorCause CauseFromErrno(int error) {
    switch (error) {
    case 0: return FileErrorCause::None;
    case ENOENT: return FileErrorCause::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return FileErrorCause::BadPath;
    case EMFILE:
    case ENFILE: return FileErrorCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // Opening a folder for writing fails with EISDIR, so it counts as refused access.
    case EISDIR: return FileErrorCause::AccessDenied;
    case EBADF: return FileErrorCause::InvalidFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileErrorCause::DiskFull;
    case EIO: return FileErrorCause::HardIO;
    case EBUSY:
    case ETXTBSY: return FileErrorCause::SharingViolation;
    case ESPIPE: return FileErrorCause::BadSeek;
    default: return FileErrorCause::Generic;
    }
}
