#include "platform/EscapedError.h"

#include <new>

#include "platform/FileException.h"

EscapedError DescribeEscapedError() {
    try {
        throw;
    } catch (const CFileException& error) {
        std::u16string text = error.GetErrorMessage();
        if (!text.empty()) return {std::move(text), false};
    } catch (const std::bad_alloc&) {
        return {u"Out of memory.", true};
    } catch (...) {}
    return {u"Internal application error.", false};
}
