/*
 * Makes a uniquely named directory with mkdtemp; the path stays empty if that fails, and the
 * destructor then removes nothing.
 */
#include "tests/support/TempDirectory.h"

#include <stdlib.h>

#include <filesystem>

namespace enginetest {

namespace fs = std::filesystem;

TempDirectory::TempDirectory(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) _path = pattern + "/";
}

TempDirectory::~TempDirectory() {
    // With an error code, remove_all doesn't throw filesystem errors out of the destructor.
    std::error_code error;
    if (!_path.empty()) fs::remove_all(_path, error);
}

}  // namespace enginetest
