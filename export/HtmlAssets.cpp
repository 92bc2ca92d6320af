#include "export/HtmlAssets.h"

#include "export/HtmlAssetFiles.h"

namespace {

std::string Embedded(const unsigned char* bytes, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

// A visible decoration for each attribute value 1 to 255: a colour, and a
// line, weight or background, so that neighbouring values differ.
std::string AttributeRules() {
    static const char* const kColours[] = {"#c0392b", "#1f6fb2", "#2e8b57", "#8e44ad",
                                           "#d35400", "#16a085", "#b7950b", "#7f5539"};
    static const char* const kStyles[] = {
        "font-weight: bold;",
        "text-decoration: underline;",
        "background: #fff3b0;",
        "font-style: italic; text-decoration: underline wavy;",
    };
    std::string rules;
    for (int attribute = 1; attribute < 256; ++attribute) {
        rules += ".a" + std::to_string(attribute) + " { color: " + kColours[attribute % 8] + "; " +
                 kStyles[(attribute / 8) % 4] + " }\n";
    }
    return rules;
}

}  // namespace

std::string HtmlStyleSheet() { return Embedded(kEmbedded_style_css, kEmbedded_style_css_size) + AttributeRules(); }
std::string HtmlPrintStyleSheet() { return Embedded(kEmbedded_print_css, kEmbedded_print_css_size); }
std::string HtmlScript() { return Embedded(kEmbedded_pelorin_js, kEmbedded_pelorin_js_size); }
