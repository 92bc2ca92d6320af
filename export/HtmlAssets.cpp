#include "export/HtmlAssets.h"

#include "export/HtmlAssetFiles.h"

namespace {

std::string Embedded(const unsigned char* bytes, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

// A visible decoration for each attribute value 1 to 255: a colour, and a
// line, weight or background, so that neighbouring values differ. Each colour
// keeps its hue in both palettes and reaches 4.5:1 against the paper, a card
// and the highlight, so the diary reads as it was written, by day and at night.
std::string AttributeRules() {
    static const char* const kLight[] = {"#b63629", "#1d67a5", "#267247", "#8e44ad",
                                         "#aa4400", "#10715e", "#786207", "#7f5539"};
    static const char* const kDark[] = {"#ebaea8", "#92c3ec", "#70d09a", "#d4b3e1",
                                        "#ffa970", "#1dd6b2", "#e5ba0e", "#d6b8a4"};
    static const char* const kStyles[] = {
        "font-weight: bold;",
        "text-decoration: underline;",
        "background: var(--highlight);",
        "font-style: italic; text-decoration: underline wavy;",
    };
    std::string light = ":root {";
    std::string dark = "@media (prefers-color-scheme: dark) {\n  :root {";
    for (int colour = 0; colour < 8; ++colour) {
        const std::string name = " --a" + std::to_string(colour) + ": ";
        light += name + kLight[colour] + ";";
        dark += name + kDark[colour] + ";";
    }
    std::string rules = light + " }\n" + dark + " }\n}\n";
    for (int attribute = 1; attribute < 256; ++attribute) {
        rules += ".a" + std::to_string(attribute) + " { color: var(--a" + std::to_string(attribute % 8) + "); " +
                 kStyles[(attribute / 8) % 4] + " }\n";
    }
    return rules;
}

}  // namespace

std::string HtmlStyleSheet() { return Embedded(kEmbedded_style_css, kEmbedded_style_css_size) + AttributeRules(); }
std::string HtmlPrintStyleSheet() { return Embedded(kEmbedded_print_css, kEmbedded_print_css_size); }
std::string HtmlScript() { return Embedded(kEmbedded_pelorin_js, kEmbedded_pelorin_js_size); }
