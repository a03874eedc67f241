// Stands in for libFuzzer where the targets are not fuzzed: runs a target once
// on every input it is given, each file named and every file of each folder
// named (in the order of their names), and prints how many it ran. A failed
// check aborts, as it does under libFuzzer, and the sanitizers end the process
// on what they find; a path that cannot be read, or no input at all, ends it
// with exit code 2.
//
// Usage: <target> FILE_OR_FOLDER...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional: a target that needs it defines it, and it runs once before the inputs.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// The inputs a path names: itself when it is a file, the files in it when it
// is a folder; none, with a message, when it can be neither read nor listed.
bool add_inputs(const fs::path& path, std::vector<fs::path>& inputs) {
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    inputs.push_back(path);
    return true;
  }
  if (!fs::is_directory(path, error)) {
    std::fprintf(stderr, "replay: %s: no such file or folder\n", path.string().c_str());
    return false;
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  if (error) {
    std::fprintf(stderr, "replay: %s: %s\n", path.string().c_str(), error.message().c_str());
    return false;
  }
  std::sort(files.begin(), files.end());
  inputs.insert(inputs.end(), files.begin(), files.end());
  return true;
}

// The bytes of `path` in a block of exactly their size, so that the
// sanitizer sees a read past the end of the input.
bool run_one(const fs::path& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
  if (size < 0) {
    std::fprintf(stderr, "replay: %s: cannot be read\n", path.string().c_str());
    return false;
  }
  const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[size]);
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(data.get()), size)) {
    std::fprintf(stderr, "replay: %s: cannot be read\n", path.string().c_str());
    return false;
  }
  std::fprintf(stderr, "replay: %s\n", path.string().c_str());
  LLVMFuzzerTestOneInput(data.get(), static_cast<std::size_t>(size));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<fs::path> inputs;
  bool readable = true;
  for (int i = 1; i < argc; ++i) readable = add_inputs(argv[i], inputs) && readable;
  if (!readable) return 2;
  if (inputs.empty()) {
    std::fprintf(stderr, "replay: no inputs\n");
    return 2;
  }
  for (const fs::path& input : inputs) {
    if (!run_one(input)) return 2;
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}
