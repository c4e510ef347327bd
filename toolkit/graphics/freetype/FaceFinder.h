#pragma once

// The FreeType engine's faces from the system: which face file serves a FontSpec, as
// fontconfig finds it. Each finder loads a fontconfig configuration of its own, so engines
// share nothing.

#include <string>
#include <vector>

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/freetype/FaceSource.h"

typedef struct _FcConfig FcConfig;

namespace tk::gfx {

class FaceFinder final : public FaceSource {
public:
    // The faces of the standard font folders (the system's, the local one, the user's, the
    // wine fonts), read through a configuration of our own: the toolkit chooses and renders
    // its faces itself, so it needs none of the system's rules, whose parsing costs most of
    // fontconfig's start-up. A configuration the user names (FONTCONFIG_FILE,
    // FONTCONFIG_PATH) is one chosen on purpose, so it is read instead.
    FaceFinder();
    // The faces of these folders only, their caches kept in cacheFolder.
    FaceFinder(const std::vector<std::string>& fontFolders, const std::string& cacheFolder);
    ~FaceFinder() override;
    FaceFinder(const FaceFinder&) = delete;
    FaceFinder& operator=(const FaceFinder&) = delete;

    // The family asked for (or the face that stands in for it), else DejaVu Sans, else the
    // face that covers most of the Windows-1252 letters among those that cover ASCII. When
    // the folders offer none of these, the system's whole configuration is read once and
    // asked the same. Throws std::runtime_error when there is still none.
    FaceFile find(const FontSpec& fontSpec) override;

private:
    bool findIn(const FontSpec& fontSpec, FaceFile& found) const;
    bool matchFamily(const std::vector<std::string>& families, const FontSpec& fontSpec,
                     FaceFile& found) const;
    bool matchCovering(const FontSpec& fontSpec, FaceFile& found) const;
    void useSystemConfig();

    FcConfig* config_ = nullptr;
    bool systemConfig_ = false;
};

}  // namespace tk::gfx
