// The program's resources read back as Windows reads them: from this test's own executable,
// which links the very same resource object, and from Corvalina.exe where the build has
// made it. The icon group must carry the .ico's images byte for byte.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Holds a module open for its resources alone: loaded as a data file, none of its code runs. The
// handle has one owner, hence no copying, since a second FreeLibrary would release it twice.
struct LoadedModule {
    explicit LoadedModule(const std::wstring& path)
        : handle(LoadLibraryExW(path.c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {
        // A throw here leaves the object unconstructed, so the destructor does not run and
        // FreeLibrary gets no null handle.
        if (!handle) throw std::runtime_error("cannot load the resources of the module");
    }
    ~LoadedModule() { FreeLibrary(handle); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    HMODULE handle;
};

std::wstring ownPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit is cut and the buffer's full size returned, so only a smaller
        // length means a whole path. Otherwise the buffer doubles, 260 to 520 and on, and the call
        // is repeated. A failed call returns 0 and gives an empty path.
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

// Turns each char into one wchar_t, which keeps the text only where it is ASCII.
std::wstring widen(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

// This executable's path must stay first: the suite below names its cases by index, 0 for this
// test and the rest for Corvalina.
std::vector<std::wstring> modulesToCheck() {
    std::vector<std::wstring> paths = {ownPath()};
#ifdef CORVALINA_EXE
    paths.push_back(widen(CORVALINA_EXE));
#endif
    return paths;
}

// Copies the resource out, so the bytes stay valid after the module is freed. A resource that is
// not found gives an empty vector, on which little() throws and the comparisons fail.
std::vector<std::uint8_t> resourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const HRSRC found = FindResourceW(module, name, type);
    if (!found) return {};
    const HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
    return {bytes, bytes + SizeofResource(module, found)};
}

// Reads 1 to 4 bytes as a little-endian number, from the last byte down: 02 01 gives 0x01, then
// 0x01 << 8 | 0x02 = 0x0102. Reading past the end throws, which fails the test.
std::uint32_t little(const std::vector<std::uint8_t>& bytes, std::size_t offset, int size) {
    if (offset + static_cast<std::size_t>(size) > bytes.size()) throw std::out_of_range("past the end");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

class ProgramResources : public testing::TestWithParam<std::wstring> {};

BOOL CALLBACK collectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    // The LONG_PTR carries the address of the caller's vector. A name may be a small number in
    // place of a pointer, and reading that as text would crash, so it is written as "#" and the
    // number.
    reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(
        IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<std::uintptr_t>(name)) : name);
    return TRUE;
}

// Explorer shows a file's first icon group: it must be MAINICON, made of the .ico's images.
TEST_P(ProgramResources, FirstIconGroupIsTheIcoFile) {
    const LoadedModule module(GetParam());
    std::vector<std::wstring> groups;
    EnumResourceNamesW(module.handle, RT_GROUP_ICON, collectName, reinterpret_cast<LONG_PTR>(&groups));
    // front() on an empty vector is undefined, so the test has to stop here.
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front(), L"MAINICON");

    std::ifstream in(CORVALINA_ICON, std::ios::binary);
    const std::vector<std::uint8_t> ico((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    const std::vector<std::uint8_t> group = resourceBytes(module.handle, L"MAINICON", RT_GROUP_ICON);
    const std::uint32_t count = little(ico, 4, 2);
    // Both headers keep the number of images in two bytes at offset 4. A count of 0 would skip the
    // loop and let the test pass with nothing compared.
    ASSERT_GT(count, 0u);
    ASSERT_EQ(little(group, 4, 2), count);
    // The file's directory entries are 16 bytes and point at the image; the group's are 14
    // and name an RT_ICON resource instead.
    for (std::size_t i = 0; i < count; ++i) {
        // Both headers are 6 bytes long; image 2 has its entries at 6 + 32 = 38 in the file and 6
        // + 28 = 34 in the group.
        const std::size_t file = 6 + 16 * i, entry = 6 + 14 * i;
        EXPECT_EQ(little(group, entry, 4), little(ico, file, 4)) << "width, height, colours of image " << i;
        EXPECT_EQ(little(group, entry + 4, 4), little(ico, file + 4, 4)) << "planes, bits of image " << i;
        const std::uint32_t size = little(ico, file + 8, 4), offset = little(ico, file + 12, 4);
        // Checked before the iterators below are formed, since an offset or size beyond the file
        // would take them past its end.
        ASSERT_LE(std::size_t{offset} + size, ico.size());
        const auto id = static_cast<WORD>(little(group, entry + 12, 2));
        const std::vector<std::uint8_t> image = resourceBytes(module.handle, MAKEINTRESOURCEW(id), RT_ICON);
        EXPECT_EQ(image, std::vector<std::uint8_t>(ico.begin() + offset, ico.begin() + offset + size))
            << "image " << i;
    }
}

// Looks up one string by its full path in the version block. The value lies inside `info` and is
// copied up to its terminating null; a missing or empty one gives an empty string.
std::wstring versionString(const std::vector<std::uint8_t>& info, const std::wstring& key) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return {};
    return static_cast<const wchar_t*>(value);
}

TEST_P(ProgramResources, VersionNamesTheProductInItalian) {
    const DWORD size = GetFileVersionInfoSizeW(GetParam().c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<std::uint8_t> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(GetParam().c_str(), 0, size, info.data()));

    void* fixedValue = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &fixedValue, &length));
    // Points into `info`, which must therefore outlive it; there is nothing to free.
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(fixedValue);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    // The major number is in the high word, and MAKELONG takes the low word first: version 1.2
    // would be 0x00010002.
    EXPECT_EQ(fixed->dwProductVersionMS,
              static_cast<DWORD>(MAKELONG(CORVALINA_VERSION_MINOR, CORVALINA_VERSION_MAJOR)));

    void* translations = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &translations, &length));
    // One translation is two WORDs, the language and then the code page, so 4 bytes are needed
    // before the pair is read.
    ASSERT_GE(length, 4u);
    const auto* pair = static_cast<const WORD*>(translations);
    // Drops the sublanguage, so Italian of whatever region passes.
    EXPECT_EQ(PRIMARYLANGID(pair[0]), LANG_ITALIAN);
    EXPECT_EQ(pair[1], 1252);

    wchar_t block[64];
    // The strings' block is named by the pair in hexadecimal: language 0x0410 with code page 1252
    // gives "041004e4". The closing backslash lets a string's name be appended directly.
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", pair[0], pair[1]);
    EXPECT_EQ(versionString(info, block + std::wstring(L"ProductName")), L"Corvalina");
    EXPECT_EQ(versionString(info, block + std::wstring(L"ProductVersion")), widen(CORVALINA_VERSION));
    EXPECT_EQ(versionString(info, block + std::wstring(L"OriginalFilename")), L"Corvalina.exe");
    EXPECT_NE(versionString(info, block + std::wstring(L"FileDescription")).find(L"carte"),
              std::wstring::npos);
}

TEST_P(ProgramResources, ManifestAsksForEachMonitorsDensityAndTheInvokersRights) {
    const LoadedModule module(GetParam());
    // This is the id under which Windows looks for an executable's manifest when it starts a
    // process. With no manifest the text is empty and the searches below fail.
    const std::vector<std::uint8_t> bytes =
        resourceBytes(module.handle, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    const std::string manifest(bytes.begin(), bytes.end());
    // The search starts at the ">" that ends the opening tag, so the tag's attributes do not
    // matter but the value must match whole.
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    // Systems before Windows 10 1703 read only this one.
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modules, ProgramResources, testing::ValuesIn(modulesToCheck()),
                         [](const testing::TestParamInfo<std::wstring>& info) {
                             // Test names must be unique within the suite, so a third module would
                             // need a name of its own here.
                             return info.index == 0 ? std::string("ThisTest") : std::string("Corvalina");
                         });

}  // namespace
