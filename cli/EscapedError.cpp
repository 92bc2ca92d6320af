/*
 * Turns a stored exception into words for the user by throwing it again and catching it by type.
 */
#include "cli/EscapedError.h"

#include <new>

#include "platform/FileException.h"
#include "platform/Utf8.h"

std::string EscapedErrorText(const std::exception_ptr& error) {
    // rethrow_exception must not be given a null pointer.
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const CFileException& fileError) {
        return Utf16ToUtf8(fileError.GetErrorMessage());
    } catch (const std::bad_alloc&) {
        return "Out of memory.";
    } catch (...) {
        return "Internal application error.";
    }
}
