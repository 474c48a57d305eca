// A private folder for one test: a fresh folder under the system's temporary folder, removed
// with everything in it when the object goes away.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace velmoc::test {

class TempDir {
  public:
    // The folder is named `prefix` and six random characters, created only where nothing
    // stood (as mkdtemp does, on every system), so runs in parallel and tests of one run never
    // share it.
    explicit TempDir(const std::string& prefix = "velmoc-test") {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        constexpr int kAttempts = 100;
        constexpr int kRandomLength = 6;
        std::random_device seed;
        std::mt19937 random(seed());
        std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string name = prefix + "-";
            for (int i = 0; i < kRandomLength; ++i) name += kLetters[letter(random)];
            std::error_code ec;
            if (std::filesystem::create_directory(base / name, ec)) {
                path_ = base / name;
                return;
            }
        }
        throw std::runtime_error("cannot create a temporary folder in " + base.string());
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace velmoc::test
