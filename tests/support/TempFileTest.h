// A fixture for tests about one file: a private folder, the file's path in it, and the file's
// bytes to put and read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FileText.h"
#include "support/TempDir.h"

namespace velmoc::test {

class TempFileTest : public ::testing::Test {
  protected:
    // The folder is named from `prefix` (see TempDir); the file is not created.
    TempFileTest(const std::string& prefix, const std::string& fileName)
        : temp_(prefix), dir_(temp_.path()), path_((dir_ / fileName).string()) {}

    std::string Contents() const { return ReadBytes(path_); }
    void Put(const std::string& bytes) const { WriteBytes(path_, bytes); }

    TempDir temp_;
    std::filesystem::path dir_;
    std::string path_;
};

}  // namespace velmoc::test
