/*
 * Checks how a path is resolved to two layers, the upper one inside the store and the lower one in
 * the protected folder. Both layers come out the same whichever side the path starts from, and
 * both are empty when it belongs to neither.
 */
#include "platform/VirtualStore.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::u16string> kProtected = {u"C:\\Program Files", u"C:\\Program Files (x86)", u"C:\\Windows"};
const std::u16string kStore = u"C:\\Users\\hanako\\AppData\\Local\\VirtualStore";

struct LayerCase {
    const char16_t* path;
    const char16_t* upper;  // empty: the path lies in neither place
    const char16_t* lower;
};

TEST(VirtualStoreTest, AProtectedFolderAndItsPlaceInTheStoreAreOne) {
    // The upper path is the store followed by the given path without its drive, with case and
    // slashes kept as typed. Folders match regardless of case, but only as whole names, so
    // "Program Files Extra" is not under "Program Files".
    const LayerCase cases[] = {
        {u"C:\\Program Files (x86)\\Yoldam\\",
         u"C:\\Users\\hanako\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Yoldam\\",
         u"C:\\Program Files (x86)\\Yoldam\\"},
        {u"c:\\program files\\Yoldam\\202401\\05.dat",
         u"C:\\Users\\hanako\\AppData\\Local\\VirtualStore\\program files\\Yoldam\\202401\\05.dat",
         u"c:\\program files\\Yoldam\\202401\\05.dat"},
        {u"C:/Windows/Yoldam/", u"C:\\Users\\hanako\\AppData\\Local\\VirtualStore/Windows/Yoldam/",
         u"C:/Windows/Yoldam/"},
        // Chosen in the store itself: the protected folder is its lower layer.
        {u"C:\\Users\\hanako\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Yoldam\\",
         u"C:\\Users\\hanako\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Yoldam\\",
         u"C:\\Program Files (x86)\\Yoldam\\"},
        {u"C:\\Program Files Extra\\Yoldam\\", u"", u""},
        {u"D:\\Program Files\\Yoldam\\", u"", u""},
        {u"C:\\Users\\hanako\\Documents\\Yoldam\\", u"", u""},
        {u"C:\\Users\\hanako\\AppData\\Local\\VirtualStore\\Users\\x\\", u"", u""},
        {u"Yoldam\\", u"", u""},
    };
    for (const LayerCase& row : cases) {
        const StoreLayers layers = StoreLayersIn(row.path, kProtected, kStore);
        // Narrows the path unit by unit for the failure messages, which loses nothing because the
        // rows are ASCII.
        const std::string shown(row.path, row.path + std::char_traits<char16_t>::length(row.path));
        EXPECT_EQ(layers.upper, row.upper) << shown;
        EXPECT_EQ(layers.lower, row.lower) << shown;
    }
    EXPECT_TRUE(StoreLayersIn(u"C:\\Program Files\\a\\", kProtected, u"").Empty());
}

}  // namespace
