/*
 * Compares the dialog template, icon group and manifest of an executable with the values expected
 * of them. CheckResources maps the file as data, passes the module to the checkers one after
 * another and frees it last, because the bytes LoadResourceBytes returns lie inside that mapping.
 * The template is a run of fields of varying length, so TemplateReader has to take each one in its
 * order, or those after it would be read from the wrong place. A missing resource ends its own
 * checker early.
 */
#include "ResourceCheck.h"

#include <cstring>

#include "Checks.h"
#include "Expected.h"

namespace {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// Reads the parts of a DLGTEMPLATEEX in order.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, DWORD size) : m_data(data), m_size(size) {}
    WORD Word() { return Take<WORD>(); }
    DWORD Dword() { return Take<DWORD>(); }
    BYTE Byte() { return Take<BYTE>(); }
    // A string, or an ordinal written as "#n" (classes as their names).
    std::wstring StringOrOrdinal() {
        // A first word of 0xFFFF announces an ordinal in the next word: FFFF 0080 is "Button".
        // Otherwise the word already belongs to the string, so it is only peeked at.
        if (Peek() == 0xFFFF) {
            Word();
            const WORD ordinal = Word();
            switch (ordinal) {
            case 0x80: return L"Button";
            case 0x81: return L"Edit";
            case 0x82: return L"Static";
            default: return L"#" + std::to_wstring(ordinal);
            }
        }
        return String();
    }
    std::wstring String() {
        std::wstring text;
        // Also ends when the data runs out, since Take then returns 0 and clears m_ok.
        for (WORD c = Word(); c != 0 && m_ok; c = Word()) text += static_cast<wchar_t>(c);
        return text;
    }
    // Rounds up to a multiple of 4, counted from the template's start: 70 becomes 72, and 72
    // stays.
    void AlignDword() { m_offset = (m_offset + 3) & ~static_cast<DWORD>(3); }
    void Skip(DWORD count) { m_offset += count; }
    // Skip and AlignDword move the offset without a bounds check, so it is compared here as well.
    bool Ok() const { return m_ok && m_offset <= m_size; }
    DWORD Offset() const { return m_offset; }

private:
    WORD Peek() {
        if (m_offset + 2 > m_size) return 0;
        WORD value;
        std::memcpy(&value, m_data + m_offset, 2);
        return value;
    }
    template <typename T>
    T Take() {
        T value {};
        // A read past the end yields zero and leaves the offset alone. m_ok is never set again, so
        // one test after the last field covers all the reads.
        if (m_offset + sizeof(T) > m_size) {
            m_ok = false;
            return value;
        }
        // Copied rather than cast, because a field need not lie at an address aligned for T.
        std::memcpy(&value, m_data + m_offset, sizeof(T));
        m_offset += sizeof(T);
        return value;
    }
    const BYTE* m_data;
    DWORD m_size;
    DWORD m_offset = 0;
    bool m_ok = true;
};

const BYTE* LoadResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, DWORD& size) {
    const HRSRC found = ::FindResourceExW(module, type, name, language);
    if (found == nullptr) return nullptr;
    size = ::SizeofResource(module, found);
    // The memory belongs to the module: nobody frees it, and it is gone after FreeLibrary. When
    // nothing is found, size keeps its old value.
    return static_cast<const BYTE*>(::LockResource(::LoadResource(module, found)));
}

void CheckDialogTemplate(HMODULE module) {
    DWORD size = 0;
    const BYTE* data = LoadResourceBytes(module, RT_DIALOG, MAKEINTRESOURCEW(100), kJapanese, size);
    if (data == nullptr) return Fail("dialog 100 in Japanese (1041) is missing");
    TemplateReader in(data, size);
    // Version 1 followed by 0xFFFF marks the extended template; a plain DLGTEMPLATE starts with
    // its style instead.
    CheckEq(in.Word(), 1, "dialog version");
    CheckEq(in.Word(), 0xFFFF, "extended template signature");
    CheckEq(in.Dword(), 0, "dialog help id");
    CheckEq(in.Dword(), WS_EX_APPWINDOW, "dialog extended style");
    CheckEq(in.Dword(), kDialogStyle, "dialog style");
    const WORD count = in.Word();
    CheckEq(count, static_cast<long long>(std::size(kControls)), "control count");
    // Positions and sizes are signed 16-bit values; without the cast -1 would compare as 65535.
    CheckEq(static_cast<short>(in.Word()), 0, "dialog x");
    CheckEq(static_cast<short>(in.Word()), 0, "dialog y");
    CheckEq(static_cast<short>(in.Word()), 287, "dialog width");
    CheckEq(static_cast<short>(in.Word()), 138, "dialog height");
    CheckEq(in.StringOrOrdinal(), L"", "dialog menu");
    CheckEq(in.StringOrOrdinal(), L"", "dialog class");
    CheckEq(in.String(), kCaption, "dialog caption");
    CheckEq(in.Word(), kFontPoints, "font size");
    CheckEq(in.Word(), 0, "font weight");
    CheckEq(in.Byte(), 0, "font italic");
    CheckEq(in.Byte(), 1, "font character set");
    CheckEq(in.String(), kFontFace, "font name");
    // Bounded by the table as well, so a wrong count, reported above, cannot index past kControls.
    for (std::size_t i = 0; i < count && i < std::size(kControls); ++i) {
        const ExpectedControl& want = kControls[i];
        const std::string where = "template control " + std::to_string(i + 1) + " (" + std::to_string(want.id) + ")";
        // Each control starts on a DWORD boundary, while the strings before it can end on any
        // word.
        in.AlignDword();
        CheckEq(in.Dword(), 0, where + " help id");
        CheckEq(in.Dword(), 0, where + " extended style");
        CheckEq(in.Dword(), want.style, where + " style");
        CheckEq(static_cast<short>(in.Word()), want.x, where + " x");
        CheckEq(static_cast<short>(in.Word()), want.y, where + " y");
        CheckEq(static_cast<short>(in.Word()), want.cx, where + " width");
        CheckEq(static_cast<short>(in.Word()), want.cy, where + " height");
        // The extended template holds ids in 32 bits, so 0xFFFFFFFF turns into -1 here.
        CheckEq(static_cast<int>(in.Dword()), want.id, where + " id");
        const std::wstring className = in.StringOrOrdinal();
        CHECK_TRUE(_wcsicmp(className.c_str(), want.className) == 0,
                   where + " class " + Utf8(className) + " is " + Utf8(want.className));
        CheckEq(in.StringOrOrdinal(), want.text, where + " text");
        // The last word is the length of the creation data behind it, which has to be passed over
        // to reach the next control.
        in.Skip(in.Word());
    }
    CHECK_TRUE(in.Ok(), "dialog template ends where its controls do");
    Note("dialog template checked");
}

#pragma pack(push, 2)
// Packed to 2 this takes 14 bytes, as in the resource; natural alignment would pad it to 16 and
// shift the entries after the first.
struct GroupIconEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

void CheckIcon(HMODULE module) {
    DWORD size = 0;
    const BYTE* data = LoadResourceBytes(module, RT_GROUP_ICON, MAKEINTRESOURCEW(128), kJapanese, size);
    if (data == nullptr) return Fail("icon 128 in Japanese (1041) is missing");
    WORD count = 0;
    // The header is three words, reserved, type and count, so the count lies at 4 and the entries
    // start at 6.
    std::memcpy(&count, data + 4, 2);
    CheckEq(count, 10, "icon image count");
    std::wstring found;
    // Entry i is read only if it lies wholly inside the resource: ten entries need 6 + 10 * 14 =
    // 146 bytes.
    for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(GroupIconEntry) <= size; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, data + 6 + i * sizeof entry, sizeof entry);
        // The width is a single byte, so 256 is stored as 0.
        const int side = entry.width == 0 ? 256 : entry.width;
        DWORD imageSize = 0;
        // The group only describes the images; each one is an RT_ICON resource of its own, named
        // by the entry's id.
        const BYTE* image = LoadResourceBytes(module, RT_ICON, MAKEINTRESOURCEW(entry.id), kJapanese, imageSize);
        const bool png = image != nullptr && imageSize > 8 && std::memcmp(image, "\x89PNG", 4) == 0;
        found += std::to_wstring(side) + L"x" + std::to_wstring(entry.bitCount) + (png ? L"png " : L" ");
    }
    // The order of the images counts too, because found is built in the order of the entries.
    CheckEq(found, L"256x8png 256x32png 48x8 48x32 32x8 32x32 24x8 24x32 16x8 16x32 ", "icon images");
    Note("icon checked");
}

void CheckManifest(HMODULE module, const std::wstring& architecture) {
    DWORD size = 0;
    const BYTE* data = nullptr;
    for (WORD language : {WORD(0), kJapanese, WORD(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL))}) {
        data = LoadResourceBytes(module, RT_MANIFEST, MAKEINTRESOURCEW(1), language, size);
        if (data != nullptr) break;
    }
    if (data == nullptr) return Fail("manifest resource 1 is missing");
    // The size bounds the text, as resource bytes carry no terminating null.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string arch = "processorArchitecture=\"" + Utf8(architecture) + "\"";
    const std::size_t controls = text.find("name=\"Microsoft.Windows.Common-Controls\"");
    CHECK_TRUE(controls != std::string::npos, "the manifest depends on the common controls");
    const std::size_t end = text.find("/>", controls);
    // Cut down to the common controls' own element, so that the program's version or architecture
    // cannot satisfy the next two checks. Without that element it stays empty and both fail.
    const std::string identity = controls == std::string::npos ? "" : text.substr(controls, end - controls);
    CHECK_TRUE(identity.find("version=\"6.0.0.0\"") != std::string::npos, "common controls version 6.0.0.0");
    CHECK_TRUE(identity.find(arch) != std::string::npos, "common controls for " + Utf8(architecture));
    // The first mention of the architecture has to stand before the common controls' name, where
    // the program's own identity is.
    CHECK_TRUE(text.find(arch) < controls, "the program itself is " + Utf8(architecture));
    // Sharp at any scaling: aware of each monitor's (version 2 where Windows has it), in both namespaces.
    CHECK_TRUE(text.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                         "PerMonitorV2, PerMonitor</dpiAwareness>") != std::string::npos,
               "the manifest declares per-monitor awareness, version 2 first");
    CHECK_TRUE(text.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm"
                         "</dpiAware>") != std::string::npos,
               "the manifest declares per-monitor awareness for Windows before 10 (1607)");
    // Without an execution level, 32-bit Windows would send writes under Program Files to the virtual store.
    CHECK_TRUE(text.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>") != std::string::npos,
               "the manifest asks to run as the user who starts it");
    Note("manifest checked for " + Utf8(architecture));
}

}  // namespace

void CheckResources(const std::wstring& exePath, const std::wstring& architecture, bool conversionTemplate) {
    // Mapped as data, the file runs no code and needs no matching architecture, so a 64-bit caller
    // can check a 32-bit program.
    const HMODULE module = ::LoadLibraryExW(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return Fail("cannot load " + Utf8(exePath) + " as data");
    if (conversionTemplate) CheckDialogTemplate(module);
    CheckIcon(module);
    CheckManifest(module, architecture);
    ::FreeLibrary(module);
}
