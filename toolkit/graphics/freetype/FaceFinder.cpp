#include "toolkit/graphics/freetype/FaceFinder.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace tk::gfx {

namespace {

// fonts-wine installs the classic bitmap faces here, outside fontconfig's font path.
constexpr const char* kWineFontDir = "/usr/share/wine/fonts";
constexpr const char* kWineSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr const char* kFallbackFamily = "DejaVu Sans";

// Debian rejects bitmap faces (70-no-bitmaps.conf); let the one we want through. The
// legacy .fon files beside it also call themselves "MS Sans Serif" but carry code-page
// encodings, so they are kept out of the way.
std::string wineFontRules() {
    return std::string("<fontconfig><selectfont>") + "<acceptfont><pattern><patelt name=\"file\"><string>" +
           kWineSansSerif + "</string></patelt></pattern></acceptfont>" + "<rejectfont><glob>" +
           kWineFontDir + "/*.fon</glob></rejectfont>" + "</selectfont></fontconfig>";
}

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// Family names compare the way fontconfig compares them: blanks and ASCII case ignored.
bool sameFamily(std::string_view a, std::string_view b) {
    const auto next = [](std::string_view s, std::size_t& i) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i == s.size()) return -1;
        const char c = s[i++];
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c) + 0;
    };
    std::size_t i = 0, j = 0;
    for (;;) {
        const int ca = next(a, i), cb = next(b, j);
        if (ca != cb) return false;
        if (ca < 0) return true;
    }
}

bool hasFamily(FcPattern* match, const std::vector<std::string>& families) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        for (const std::string& wanted : families)
            if (sameFamily(reinterpret_cast<const char*>(name), wanted)) return true;
    return false;
}

// Families that serve a classic Windows family on this system, tried after the name
// itself. Stated here rather than left to the system's fontconfig rules, which differ
// between installations: the metric twin that Debian ships for the classic face.
std::vector<std::string> standIns(const std::string& family) {
    if (sameFamily(family, "Comic Sans MS")) return {"Comic Neue"};
    return {};
}

}  // namespace

FaceFinder::FaceFinder() : config_(FcInitLoadConfigAndFonts()) {
    if (!config_) throw std::runtime_error("fontconfig could not load its configuration");
    std::error_code error;
    if (std::filesystem::is_directory(kWineFontDir, error)) {
        const std::string rules = wineFontRules();
        FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8*>(rules.c_str()), FcFalse);
        FcConfigAppFontAddDir(config_, reinterpret_cast<const FcChar8*>(kWineFontDir));
    }
}

FaceFinder::~FaceFinder() {
    FcConfigDestroy(config_);
}

FaceFile FaceFinder::find(const FontSpec& fontSpec) const {
    FaceFile found;
    if (!fontSpec.name.empty()) {
        std::vector<std::string> families{fontSpec.name};
        for (std::string& standIn : standIns(fontSpec.name)) families.push_back(std::move(standIn));
        if (matchFamily(families, fontSpec, false, found)) return found;
    }
    if (matchFamily({kFallbackFamily}, fontSpec, false, found)) return found;
    if (matchFamily({"sans-serif"}, fontSpec, true, found)) return found;
    throw std::runtime_error("no font face for \"" + fontSpec.name + "\": fontconfig offers none, not even " +
                             kFallbackFamily + " (package fonts-dejavu-core)");
}

bool FaceFinder::matchFamily(const std::vector<std::string>& families, const FontSpec& fontSpec,
                             bool anyFamily, FaceFile& found) const {
    PatternPtr pattern(FcPatternCreate(), &FcPatternDestroy);
    for (const std::string& family : families)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, fontSpec.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, fontSpec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config_, pattern.get(), &result), &FcPatternDestroy);
    // fontconfig always offers something; only a face of a family we asked for counts.
    if (!match || (!anyFamily && !hasFamily(match.get(), families))) return false;

    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return false;
    found.path = reinterpret_cast<const char*>(file);
    found.index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
    return true;
}

}  // namespace tk::gfx
