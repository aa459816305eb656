#pragma once

#include <string>

namespace enginetest {

/// A fresh directory under the system temp folder (path ends in "/"), removed with its contents at the end.
class TempDirectory {
public:
    explicit TempDirectory(const std::string& prefix = "fs-test");
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace enginetest
