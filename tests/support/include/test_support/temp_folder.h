#pragma once
// Temporary folders for tests: made fresh under the system's temporary folder, removed afterwards.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gm::test {

// A new empty folder named `prefix` and six random characters; throws when none can be made.
inline std::filesystem::path makeTempFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// Removes `folder` and everything in it, read-only entries included; never throws.
inline void removeTempFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty()) return;
    ::chmod(folder.c_str(), 0755);
    // Links are left as they are: chmod would reach through them, and a loop has no mode.
    for (auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        if (!e.is_symlink(ec)) ::chmod(e.path().c_str(), e.is_directory(ec) ? 0755 : 0644);
    std::filesystem::remove_all(folder, ec);
}

// A temporary folder for the life of the object.
class TempFolder {
  public:
    explicit TempFolder(std::string_view prefix = "gm-test") : path_(makeTempFolder(prefix)) {}
    ~TempFolder() { removeTempFolder(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

    // A file below the folder, its folders made as needed.
    void write(const std::string& rel, const std::string& content) const {
        std::filesystem::create_directories((path_ / rel).parent_path());
        std::ofstream(path_ / rel, std::ios::binary | std::ios::trunc) << content;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(path_ / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
};

}  // namespace gm::test
