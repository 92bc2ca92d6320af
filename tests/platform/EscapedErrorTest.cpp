/*
 * Checks the words and the out-of-memory flag given to an exception that escaped. Each case throws
 * inside a try block, and the catch-all hands the current exception to both describing functions,
 * which must agree on the text.
 */
#include "platform/EscapedError.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "platform/FileException.h"
#include "platform/Utf8.h"

namespace {

TEST(EscapedErrorTest, EachErrorThatEscapesIsToldInItsOwnWords) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::u16string text;
        bool outOfMemory;
    };
    const Case cases[] = {
        {"a file error", [] { throw CFileException(FileErrorCause::DiskFull, u"/out/Diary1/20080121.dat"); },
         u"Disk full while accessing /out/Diary1/20080121.dat.", false},
        {"exhausted memory", [] { throw std::bad_alloc(); }, u"Out of memory.", true},
        {"any other exception", [] { throw std::runtime_error("unexpected"); }, u"Internal application error.", false},
        {"something not an exception", [] { throw 7; }, u"Internal application error.", false},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            // Reached only if raise returned normally; this records a failure without throwing, so
            // the loop goes on.
            ADD_FAILURE() << c.what << ": nothing thrown";
        } catch (...) {
            // This must run inside the handler, since std::current_exception is null once the
            // handler is left.
            const EscapedError error = DescribeEscapedError(std::current_exception());
            // Compared as UTF-8 so that a failure prints readable text.
            EXPECT_EQ(Utf16ToUtf8(error.text), Utf16ToUtf8(c.text)) << c.what;
            EXPECT_EQ(error.outOfMemory, c.outOfMemory) << c.what;
            EXPECT_EQ(EscapedErrorText(std::current_exception()), Utf16ToUtf8(c.text)) << c.what;
        }
    }
    EXPECT_EQ(EscapedErrorText(nullptr), "") << "no error, no words";
}

}  // namespace
