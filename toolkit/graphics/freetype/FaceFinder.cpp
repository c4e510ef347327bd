#include "toolkit/graphics/freetype/FaceFinder.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "toolkit/graphics/freetype/FamilyNames.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"
#include "toolkit/graphics/freetype/LetterGlyphs.h"
#include "toolkit/unicode/Win1252.h"

namespace tk::gfx {

namespace {

// fonts-wine installs the classic bitmap faces here, outside fontconfig's font path.
constexpr const char* kWineFontDir = "/usr/share/wine/fonts";
constexpr const char* kWineSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// The legacy .fon files beside the wine face also call themselves "MS Sans Serif" but
// carry code-page encodings, so they are kept out of the way.
std::string rejectWineFonFiles() {
    return std::string("<selectfont><rejectfont><glob>") + kWineFontDir +
           "/*.fon</glob></rejectfont></selectfont>";
}

// The font and cache folders a system configuration lists, in its order: the user's
// folders follow XDG_DATA_HOME, XDG_CACHE_HOME and HOME as fontconfig reads them, and the
// caches are fontconfig's own, so that nothing is scanned again at start.
std::string ownConfigXml(bool withWineFonts) {
    std::string xml =
        "<fontconfig>"
        "<dir>/usr/share/fonts</dir>"
        "<dir>/usr/local/share/fonts</dir>"
        "<dir prefix=\"xdg\">fonts</dir>"
        "<dir>~/.fonts</dir>";
    if (withWineFonts) xml += std::string("<dir>") + kWineFontDir + "</dir>" + rejectWineFonFiles();
    return xml +
           "<cachedir>/var/cache/fontconfig</cachedir>"
           "<cachedir prefix=\"xdg\">fontconfig</cachedir>"
           "<cachedir>~/.fontconfig</cachedir>"
           "</fontconfig>";
}

bool wineFontsInstalled() {
    std::error_code error;
    return std::filesystem::is_directory(kWineFontDir, error);
}

bool userNamesAConfig() {
    return std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH");
}

std::string xmlEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

bool loadXml(FcConfig* config, const std::string& xml) {
    return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse);
}

// An empty configuration: no folders, no rules, no caches.
FcConfig* createEmptyConfig() {
    FcConfig* config = FcConfigCreate();
    if (!config) throw std::runtime_error("fontconfig could not create a configuration");
    return config;
}

// Null when the configuration cannot be read or lists no face at all, so that the
// system's is read instead.
FcConfig* loadOwnConfig() {
    FcConfig* config = createEmptyConfig();
    if (loadXml(config, ownConfigXml(wineFontsInstalled())) && FcConfigBuildFonts(config)) {
        FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
        if (fonts && fonts->nfont > 0) return config;
    }
    FcConfigDestroy(config);
    return nullptr;
}

// The system's configuration with its rules, and the wine fonts that it does not list.
FcConfig* loadSystemConfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw std::runtime_error("fontconfig could not load its configuration");
    if (wineFontsInstalled()) {
        // Debian rejects bitmap faces (70-no-bitmaps.conf); let the one we want through.
        const std::string rules = std::string("<fontconfig><selectfont><acceptfont><pattern>") +
                                  "<patelt name=\"file\"><string>" + kWineSansSerif +
                                  "</string></patelt></pattern></acceptfont></selectfont>" +
                                  rejectWineFonFiles() + "</fontconfig>";
        loadXml(config, rules);
        FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(kWineFontDir));
    }
    return config;
}

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using CharSetPtr = std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)>;
using FontSetPtr = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;

bool hasFamily(FcPattern* match, const std::vector<std::string>& families) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        for (const std::string& wanted : families)
            if (sameFamily(reinterpret_cast<const char*>(name), wanted)) return true;
    return false;
}

// The characters of the bytes first..last of Windows-1252 (undefined ones included: a face
// rarely has them, so they only lower every face's count alike).
CharSetPtr win1252Characters(unsigned char first, unsigned char last) {
    CharSetPtr characters(FcCharSetCreate(), &FcCharSetDestroy);
    for (unsigned c = first; c <= last; ++c)
        FcCharSetAddChar(characters.get(),
                         static_cast<FcChar32>(unicode::win1252ToCodePoint(static_cast<unsigned char>(c))));
    return characters;
}

PatternPtr stylePattern(const FontSpec& fontSpec) {
    PatternPtr pattern(FcPatternCreate(), &FcPatternDestroy);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, fontSpec.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, fontSpec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return pattern;
}

bool faceFileOf(FcPattern* face, FaceFile& found) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch) return false;
    found.path = reinterpret_cast<const char*>(file);
    found.index = 0;
    FcPatternGetInteger(face, FC_INDEX, 0, &found.index);
    return true;
}

}  // namespace

FreeTypeEngine::FreeTypeEngine() : FreeTypeEngine([] { return std::make_unique<FaceFinder>(); }) {}

FaceFinder::FaceFinder() {
    if (!userNamesAConfig()) config_ = loadOwnConfig();
    if (!config_) useSystemConfig();
}

FaceFinder::FaceFinder(const std::vector<std::string>& fontFolders, const std::string& cacheFolder)
    : config_(createEmptyConfig()) {
    if (!loadXml(config_, "<fontconfig><cachedir>" + xmlEscaped(cacheFolder) + "</cachedir></fontconfig>")) {
        FcConfigDestroy(config_);
        throw std::runtime_error("fontconfig cannot use the cache folder " + cacheFolder);
    }
    for (const std::string& folder : fontFolders)
        FcConfigAppFontAddDir(config_, reinterpret_cast<const FcChar8*>(folder.c_str()));
}

FaceFinder::~FaceFinder() {
    FcConfigDestroy(config_);
}

FaceFile FaceFinder::find(const FontSpec& fontSpec) {
    FaceFile found;
    if (findIn(fontSpec, found)) return found;
    if (!systemConfig_) {
        useSystemConfig();
        if (findIn(fontSpec, found)) return found;
    }
    throw std::runtime_error("no font face for \"" + fontSpec.name +
                             "\": fontconfig offers none that covers ASCII, not even " + kFallbackFamily +
                             " (package fonts-dejavu-core)");
}

void FaceFinder::useSystemConfig() {
    FcConfig* system = loadSystemConfig();
    if (config_) FcConfigDestroy(config_);  // fontconfig does not take a null one
    config_ = system;
    systemConfig_ = true;
}

bool FaceFinder::findIn(const FontSpec& fontSpec, FaceFile& found) const {
    if (!fontSpec.name.empty()) {
        std::vector<std::string> families{fontSpec.name};
        for (std::string& standIn : standIns(fontSpec.name)) families.push_back(std::move(standIn));
        if (matchFamily(families, fontSpec, found)) return true;
    }
    return matchFamily({kFallbackFamily}, fontSpec, found) || matchCovering(fontSpec, found);
}

bool FaceFinder::matchFamily(const std::vector<std::string>& families, const FontSpec& fontSpec,
                             FaceFile& found) const {
    PatternPtr pattern = stylePattern(fontSpec);
    for (const std::string& family : families)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config_, pattern.get(), &result), &FcPatternDestroy);
    // fontconfig always offers something; only a face of a family we asked for counts.
    return match && hasFamily(match.get(), families) && faceFileOf(match.get(), found);
}

// The last resort draws the program's text in whatever face there is, so it must have
// its letters: a face that lacks any of ASCII, or whose glyphs for the letters are
// pictures (a symbol or dingbat face, which fontconfig offers as readily as any other
// without the system's alias rules), never serves. Among the rest the one that lacks the
// fewest Windows-1252 characters wins, in fontconfig's order of closeness to the style
// asked for. The whole code page rather than the letters of one run: a font serves every
// text drawn with its FontSpec, and its face must not change with the text.
bool FaceFinder::matchCovering(const FontSpec& fontSpec, FaceFile& found) const {
    const CharSetPtr ascii = win1252Characters(0x20, 0x7E);
    const CharSetPtr codePage = win1252Characters(0x20, 0xFF);
    PatternPtr pattern = stylePattern(fontSpec);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, codePage.get());
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    FontSetPtr sorted(FcFontSort(config_, pattern.get(), FcFalse, nullptr, &result), &FcFontSetDestroy);
    if (!sorted) return false;
    const FreeTypeLibrary library;  // only here: the faces' own glyphs are read to choose
    bool chosen = false;
    FcChar32 fewestMissing = 0;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* face = sorted->fonts[i];
        FcCharSet* characters = nullptr;
        FcBool symbol = FcFalse;
        if (FcPatternGetCharSet(face, FC_CHARSET, 0, &characters) != FcResultMatch ||
            FcCharSetSubtractCount(ascii.get(), characters) > 0 ||
            (FcPatternGetBool(face, FC_SYMBOL, 0, &symbol) == FcResultMatch && symbol))
            continue;
        const FcChar32 missing = FcCharSetSubtractCount(codePage.get(), characters);
        FaceFile file;
        if ((!chosen || missing < fewestMissing) && faceFileOf(face, file) && drawsLetters(library, file)) {
            found = file;
            chosen = true;
            fewestMissing = missing;
        }
    }
    return chosen;
}

}  // namespace tk::gfx
