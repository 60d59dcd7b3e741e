// Where a test finds the source tree and what the build made, and whole-file access to both.
#pragma once

#include <string>

#include "base/bytes.h"

namespace zentor {

std::string SourcePath(const std::string& relative);
std::string BuildPath(const std::string& relative);

// A file in this process's own scratch folder, which is removed when the process ends.
std::string ScratchPath(const std::string& name);

// Both end the test when the file cannot be opened.
Bytes ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, ByteSpan content);

}  // namespace zentor
