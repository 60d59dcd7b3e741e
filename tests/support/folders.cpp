#include "tests/support/folders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zentor {
namespace {

std::string gScratchFolder;

FILE* OpenOrDie(const std::string& path, const char* mode) {
  FILE* file = std::fopen(path.c_str(), mode);
  if (!file) {
    std::perror(path.c_str());
    std::abort();
  }
  return file;
}

}  // namespace

std::string SourcePath(const std::string& relative) { return SOURCE_FOLDER "/" + relative; }

std::string BuildPath(const std::string& relative) { return BUILD_FOLDER "/" + relative; }

std::string ScratchPath(const std::string& name) {
  if (gScratchFolder.empty()) {
    gScratchFolder = std::filesystem::temp_directory_path() / "zentor-XXXXXX";
    if (!mkdtemp(gScratchFolder.data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(gScratchFolder); });
  }
  return gScratchFolder + "/" + name;
}

Bytes ReadHostFile(const std::string& path) {
  FILE* file = OpenOrDie(path, "rb");
  Bytes content(std::filesystem::file_size(path));
  if (!content.empty()) content.resize(std::fread(content.data(), 1, content.size(), file));
  std::fclose(file);
  return content;
}

void WriteHostFile(const std::string& path, ByteSpan content) {
  FILE* file = OpenOrDie(path, "wb");
  if (!content.empty()) std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
}

}  // namespace zentor
