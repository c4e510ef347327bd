// Tells a window of another program of the Wine session that it reached a monitor of another
// density, as Windows does with WM_DPICHANGED and the box it proposes for the window:
//   send_density_change.exe <window handle> <dots per inch> <left> <top> <right> <bottom>
// Exits 0 once the window has taken the message, 1 with a line on standard error otherwise.

#include <cstdio>
#include <cstdlib>

#include "toolkit/platform/win32/Windows.h"

namespace {

constexpr UINT kDensityChanged = 0x02E0;  // WM_DPICHANGED, missing from older headers

int fail(const char* what) {
    std::fprintf(stderr, "send_density_change: %s (error %lu)\n", what, GetLastError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: send_density_change.exe <window> <dpi> <left> <top> <right> <bottom>\n");
        return 1;
    }
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[1], nullptr, 10)));
    const auto dpi = static_cast<WORD>(std::atoi(argv[2]));
    const RECT box{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(window, &processId)) return fail("no such window");

    // The message's box is a pointer that the system hands on as it is, as it would within
    // the program: the box has to lie in the program's own memory.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return fail("cannot open the window's process");
    void* remoteBox = VirtualAllocEx(process, nullptr, sizeof box, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remoteBox || !WriteProcessMemory(process, remoteBox, &box, sizeof box, nullptr)) {
        CloseHandle(process);
        return fail("cannot write the box into the window's process");
    }
    DWORD_PTR result = 0;
    const bool taken =
        SendMessageTimeoutW(window, kDensityChanged, MAKEWPARAM(dpi, dpi),
                            reinterpret_cast<LPARAM>(remoteBox), SMTO_ABORTIFHUNG, 10000, &result) != 0;
    VirtualFreeEx(process, remoteBox, 0, MEM_RELEASE);
    CloseHandle(process);
    return taken ? 0 : fail("the window did not take the message within 10 s");
}
