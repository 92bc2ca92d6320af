/*
 * Builds failure records from an error number or a caught exception and joins their parts into one
 * report line, such as "cannot be opened (Permission denied)".
 */
#include "platform/FileFailure.h"

#include "platform/FileException.h"
#include "platform/FileSystem.h"

std::string FileFailure::Text() const {
    std::string text = what;
    if (!where.empty()) text += (text.empty() ? "" : ": ") + where;
    if (!osReason.empty()) text += " (" + osReason + ")";
    return text;
}

FileFailure FailureFromOs(std::u16string path, std::string what, int osError) {
    FileFailure failure;
    failure.path = std::move(path);
    failure.what = std::move(what);
    if (osError != 0) failure.osReason = OsErrorText(osError);
    return failure;
}

FileFailure FailureFromException(std::u16string path, std::string what, const CFileException& error) {
    FileFailure failure = FailureFromOs(std::move(path), std::move(what), error.OsError());
    // Error number 0 leaves the reason empty, so the exception's own message fills it.
    if (failure.osReason.empty()) failure.osReason = error.what();
    return failure;
}
