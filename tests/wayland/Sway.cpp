/*
 * Starts a headless sway in a fresh runtime directory and drives it through command-line tools:
 * swaymsg for commands and window positions, grim for pictures, wtype for keys. The constructor
 * returns only once the command socket answers, so the other methods can count on both socket
 * names being set. sway and grim speak in logical pixels while callers see device pixels, and
 * scale_ converts between the two. The JSON replies are searched with regular expressions, so
 * views() first cuts the tree into one stretch of text per node.
 */
#include "tests/wayland/Sway.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/wayland/CommandOutput.h"

namespace e2e {
namespace {

constexpr std::chrono::seconds kSwayStartLimit{20};

// In single quotes for the shell.
std::string quoted(const std::string& text) {
    std::string out = "'";
    // A single quote cannot stand inside single quotes, so the string is closed, an escaped quote
    // added and the string opened again: it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The first file in `folder` whose name starts with `prefix` and does not end in `.lock`.
std::string fileStartingWith(const std::string& folder, const std::string& prefix) {
    // With the error code, a folder that cannot be opened gives no entries and so an empty name,
    // not an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && !name.ends_with(".lock")) return name;
    }
    return {};
}

// The key is matched with its quotes, so "rect" does not hit "window_rect" or "deco_rect". The
// four numbers must come in the order x, y, width, height; anything else counts as absent.
std::optional<Box> rectangle(const std::string& node, const std::string& key) {
    static const std::string number = R"(\s*(-?\d+))";
    const std::regex pattern("\"" + key + "\":\\s*\\{\\s*\"x\":" + number + ",\\s*\"y\":" + number +
                             ",\\s*\"width\":" + number + ",\\s*\"height\":" + number);
    std::smatch m;
    if (!std::regex_search(node, m, pattern)) return std::nullopt;
    return Box{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

std::optional<std::string> text(const std::string& node, const std::string& key) {
    // A backslash is taken together with the character after it, so an escaped quote does not end
    // the value. Escapes stay as written, and a null value gives nullopt.
    const std::regex pattern("\"" + key + R"re(":\s*"((?:[^"\\]|\\.)*)")re");
    std::smatch m;
    if (!std::regex_search(node, m, pattern)) return std::nullopt;
    return m[1].str();
}

Box scaled(Box b, int scale) {
    return {b.left * scale, b.top * scale, b.width * scale, b.height * scale};
}

}  // namespace

bool Sway::available() {
    for (const char* tool : {"/usr/bin/sway", "/usr/bin/swaymsg", "/usr/bin/grim", "/usr/bin/wtype"})
        if (access(tool, X_OK) != 0) return false;
    return true;
}

Sway::Sway(int scale, const std::string& config) : scale_(scale) {
    // mkdtemp writes the final name over the six X's, so this has to be a writable array.
    char pattern[] = "/tmp/corvalina-sway-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a runtime directory for sway");
    runtimeDirectory_ = pattern;
    const std::string file = runtimeDirectory_ + "/config";
    if (FILE* out = std::fopen(file.c_str(), "w")) {
        // The resolution is in device pixels: at scale 2 windows are laid out on 512x384 logical
        // ones.
        std::fprintf(out, "xwayland disable\noutput HEADLESS-1 resolution 1024x768 scale %d\n%s\n", scale,
                     config.c_str());
        std::fclose(out);
    }
    LaunchOptions options;
    options.quiet = std::getenv("SWAY_LOG") == nullptr;
    options.environment = {{"XDG_RUNTIME_DIR", runtimeDirectory_},
                           {"WLR_BACKENDS", "headless"},
                           {"WLR_LIBINPUT_NO_DEVICES", "1"},
                           {"WLR_RENDERER", "pixman"},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"DISPLAY", std::nullopt},
                           {"SWAYSOCK", std::nullopt}};
    // sway will not run as root; in a user namespace of its own it is nobody, and still reaches
    // the files root made for it.
    if (geteuid() == 0)
        compositor_ = std::make_unique<ChildProcess>(
            "/usr/bin/unshare", std::vector<std::string>{"--user", "/usr/bin/sway", "-c", file}, options);
    else
        compositor_ =
            std::make_unique<ChildProcess>("/usr/bin/sway", std::vector<std::string>{"-c", file}, options);
    // Ready once it answers on its command socket with its output.
    const auto deadline = std::chrono::steady_clock::now() + kSwayStartLimit;
    for (;;) {
        // sway chooses both names itself, so each round looks for them again. socket_ stays a bare
        // name, which clients look up in XDG_RUNTIME_DIR; SWAYSOCK needs the full path.
        socket_ = fileStartingWith(runtimeDirectory_, "wayland-");
        const std::string ipc = fileStartingWith(runtimeDirectory_, "sway-ipc.");
        if (!socket_.empty() && !ipc.empty()) {
            ipcSocket_ = runtimeDirectory_ + "/" + ipc;
            // A socket file can exist before anything answers on it, hence a real query.
            if (commandOutput("SWAYSOCK=" + ipcSocket_ + " swaymsg -r -t get_outputs 2>/dev/null")
                    .find("HEADLESS-1") != std::string::npos)
                break;
        }
        // A compositor that has exited ends the wait at once instead of using up the time limit.
        if (!compositor_->running() || std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("sway did not start (SWAY_LOG=1 shows its log)");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

Sway::~Sway() {
    // Dropped by hand, because members are destroyed after this body: otherwise the compositor
    // would outlive the folder with its sockets.
    compositor_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDirectory_, ignored);
}

std::map<std::string, std::optional<std::string>> Sway::clientEnvironment() const {
    return {{"WAYLAND_DISPLAY", socket_}, {"XDG_RUNTIME_DIR", runtimeDirectory_}, {"DISPLAY", std::nullopt}};
}

// A prefix for a shell command; the space at its end parts it from the program's name.
std::string Sway::clientVariables() const {
    return "WAYLAND_DISPLAY=" + socket_ + " XDG_RUNTIME_DIR=" + runtimeDirectory_ + " ";
}

std::string Sway::command(const std::string& text) {
    // The text reaches swaymsg as one argument, and after "--" a leading dash is not read as an
    // option. Error output is part of the answer.
    return commandOutput("SWAYSOCK=" + ipcSocket_ + " swaymsg -- " + quoted(text) + " 2>&1");
}

std::vector<SwayView> Sway::views() {
    const std::string tree = commandOutput("SWAYSOCK=" + ipcSocket_ + " swaymsg -r -t get_tree 2>/dev/null");
    // A window is a leaf of the tree: from its type to the next node's, its own keys alone.
    static const std::regex type(R"re("type":\s*"(con|floating_con)")re");
    // For each node, where its text begins and whether it floats.
    std::vector<std::pair<std::size_t, bool>> starts;
    for (auto it = std::sregex_iterator(tree.begin(), tree.end(), type); it != std::sregex_iterator(); ++it)
        starts.emplace_back(static_cast<std::size_t>(it->position()), (*it)[1] == "floating_con");
    std::vector<SwayView> found;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1].first : tree.size();
        const std::string node = tree.substr(starts[i].first, end - starts[i].first);
        static const std::regex pid(R"re("pid":\s*(\d+))re");
        std::smatch m;
        const auto appId = text(node, "app_id");
        const auto rect = rectangle(node, "rect"), window = rectangle(node, "window_rect"),
                   surface = rectangle(node, "geometry");
        // Containers that only hold other windows have no app_id and drop out here.
        if (!appId || !rect || !window || !surface || !std::regex_search(node, m, pid)) continue;
        SwayView view;
        view.pid = std::stoi(m[1]);
        view.title = text(node, "name").value_or("");
        view.appId = *appId;
        view.floating = starts[i].second;
        // window_rect counts from the corner of rect. With rect at 10,20, a window_rect of 300x200
        // at 2,24 and scale 2, the content is 600x400 at 24,88.
        view.content = scaled(
            {rect->left + window->left, rect->top + window->top, window->width, window->height}, scale_);
        view.surfaceWidth = surface->width * scale_;
        view.surfaceHeight = surface->height * scale_;
        // A floating window's title bar is beside its box, not in it.
        Box outer = *rect;
        // The box grows upwards and its bottom edge stays: a rect with top 100 and height 300
        // under a title at 76 becomes top 76, height 324. Tiled windows, and floating ones without
        // a title bar, keep rect.
        if (const auto title = rectangle(node, "deco_rect"); view.floating && title && title->height > 0) {
            outer.top = std::min(rect->top, title->top);
            outer.height = rect->top + rect->height - outer.top;
        }
        view.outer = scaled(outer, scale_);
        found.push_back(view);
    }
    return found;
}

Screenshot Sway::screen() {
    const std::string ppm = commandOutput(clientVariables() + "grim -t ppm - 2>/dev/null");
    std::istringstream header(ppm);
    std::string magic;
    int width = 0, height = 0, most = 0;
    header >> magic >> width >> height >> most;
    // One whitespace byte parts the header from the pixels. For "P6 1024 768 255" the number ends
    // at offset 15 and the pixels start at 16. If the header cannot be read, tellg gives -1 and
    // start is 0; the check below then throws.
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    if (magic != "P6" || most != 255 || width <= 0 || height <= 0 ||
        ppm.size() < start + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        throw std::runtime_error("grim gave no picture of sway's output");
    Screenshot shot{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // Unsigned, so that bytes above 127 do not turn negative when widened. Each pixel is packed as
    // 0xRRGGBB: 255, 128, 0 becomes 0xFF8000.
    const auto* bytes = reinterpret_cast<const unsigned char*>(ppm.data() + start);
    for (std::size_t i = 0; i < shot.pixels.size(); ++i)
        shot.pixels[i] =
            std::uint32_t{bytes[3 * i]} << 16 | std::uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
    return shot;
}

void Sway::savePng(const std::string& path, const Box& part) {
    // grim takes its region in logical pixels: at scale 2, a 400x300 part at 200,100 is asked for
    // as "100,50 200x150". The division drops remainders, so edges should be multiples of the
    // scale.
    const std::string region = std::to_string(part.left / scale_) + "," + std::to_string(part.top / scale_) +
                               " " + std::to_string(part.width / scale_) + "x" +
                               std::to_string(part.height / scale_);
    commandOutput(clientVariables() + "grim -g " + quoted(region) + " " + quoted(path) + " 2>/dev/null");
}

void Sway::keys(const std::vector<std::string>& names) {
    // The client learns of the new keyboard and its keymap, then the keys come.
    std::vector<std::string> arguments{"-s", "500"};
    // Each name gets a -k of its own, so Tab and Return become "-s 500 -k Tab -k Return", typed in
    // that order after a pause of 500 ms.
    for (const std::string& name : names) {
        arguments.push_back("-k");
        arguments.push_back(name);
    }
    LaunchOptions options;
    options.environment = clientEnvironment();
    ChildProcess wtype("/usr/bin/wtype", arguments, options);
    // The wait keeps the virtual keyboard's process alive until all keys are sent; anything but an
    // exit status of 0 throws.
    if (wtype.waitForExit(std::chrono::seconds(10)) != 0) throw std::runtime_error("wtype could not type");
}

}  // namespace e2e
