/*
 * Turns a caught exception into user text by rethrowing it and sorting it by type.
 */
#include "platform/EscapedError.h"

#include <new>

#include "platform/FileException.h"
#include "platform/Utf8.h"

EscapedError DescribeEscapedError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CFileException& fileError) {
        std::u16string text = fileError.GetErrorMessage();
        // A file error without text falls through to the general message at the end.
        if (!text.empty()) return {std::move(text), false};
    } catch (const std::bad_alloc&) {
        return {u"Out of memory.", true};
    } catch (...) {}
    return {u"Internal application error.", false};
}

std::string EscapedErrorText(const std::exception_ptr& error) {
    // Null is tested first because rethrowing a null exception_ptr is undefined.
    return error ? Utf16ToUtf8(DescribeEscapedError(error).text) : std::string();
}
