// Checks the resources of one built Windows program as the system reads them:
// its version strings against the expected ones, the fixed version numbers,
// the icon's sizes, the manifest's settings, and a PE header without a time
// stamp (so two builds of one commit give the same file).
//
// Usage: resources_check PROGRAM.exe EXPECTED.txt
// EXPECTED.txt holds "Key=value" lines in UTF-8, one for each version string.
// Prints each fault found; the exit code is 0 when there is none.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Faults are counted rather than ending the run, so one run can report several; main turns the
// count into the exit code.
int g_faults = 0;

void fault(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  ++g_faults;
}

// The first call, without a buffer, only measures; the second converts. As the length is passed
// explicitly, no end mark is counted or written. A two-byte letter such as "é" becomes one wide
// character.
std::wstring wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The version strings and numbers against the expected "Key=value" lines.
void check_version(const std::wstring& program, const std::string& expected) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  std::vector<char> info(size);
  // The size is 0 when there is no version resource; testing it first skips the second call.
  if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, info.data())) {
    fault("no version resource");
    return;
  }
  std::istringstream lines(expected);
  std::string line;
  std::string version;
  while (std::getline(lines, line)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    // Kept for the comparison with the fixed numbers after the loop. Without a FileVersion line it
    // stays empty and the sscanf below reports a fault.
    if (key == "FileVersion") version = value;
    // The query names one string block by language and code page, so a string stored only under
    // another block counts as missing.
    const std::wstring query = L"\\StringFileInfo\\041904B0\\" + wide(key);
    wchar_t* text = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) ||
        length == 0) {
      fault("no version string " + key);
      continue;
    }
    // `text` points into `info`, so it is copied and never freed. The length counts the closing
    // zero: "1.2.3" is reported as 6 and read as 5 characters.
    const std::string got = utf8(std::wstring(text, length - 1));  // without its end mark
    if (got != value) fault(key + " is \"" + got + "\", not \"" + value + "\"");
  }

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    fault("no fixed version numbers");
    return;
  }
  unsigned major = 0, minor = 0, patch = 0;
  if (std::sscanf(version.c_str(), "%u.%u.%u", &major, &minor, &patch) != 3) {
    fault("the expected FileVersion is not three numbers");
    return;
  }
  // Each DWORD packs two 16-bit numbers, the higher one first. For 1.2.3, MS must be 0x00010002
  // and LS 0x00030000, the fourth number being 0. The product version must equal the file version.
  if (fixed->dwFileVersionMS != (major << 16 | minor) || fixed->dwFileVersionLS != patch << 16 ||
      fixed->dwProductVersionMS != fixed->dwFileVersionMS ||
      fixed->dwProductVersionLS != fixed->dwFileVersionLS) {
    fault("the fixed version numbers are not " + version + ".0");
  }
  if (fixed->dwFileType != VFT_APP) fault("the version resource is not an application's");
}

// The icon group: the sizes Explorer and the taskbar pick from.
#pragma pack(push, 2)
struct IconGroupEntry {
  // An entry takes 14 bytes in the resource: four single bytes, two words, a DWORD and a word.
  // Without the 2-byte packing the struct would be padded to 16, and every entry after the first
  // would be read from the wrong place.
  BYTE width, height, colours, reserved;
  WORD planes, bit_count;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Returns a pointer into the loaded module, valid only until FreeLibrary, or null when the
// resource is not found. `size` is set once the resource is found.
const void* resource(HMODULE module, LPCWSTR type, LPCWSTR name, DWORD& size) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return nullptr;
  size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  return loaded ? LockResource(loaded) : nullptr;
}

void check_icon(HMODULE module) {
  DWORD size = 0;
  const auto* group = static_cast<const BYTE*>(
      resource(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, MAKEINTRESOURCEW(1), size));
  // The group starts with a header of three words, 6 bytes in all, and the third word is the
  // number of entries.
  if (!group || size < 6) {
    fault("no icon");
    return;
  }
  const WORD count = *reinterpret_cast<const WORD*>(group + 4);
  std::set<int> sizes;
  // The loop is bound by the resource's real size as well as by its stated count. A 34-byte group
  // holds two entries, 6 + 2 * 14, so a third is not read even if the count claims one.
  for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(IconGroupEntry) <= size; ++i) {
    const auto* entry = reinterpret_cast<const IconGroupEntry*>(group + 6) + i;
    DWORD image_size = 0;
    // The group holds only descriptions; each image is a separate resource found by the entry's
    // id. Its size must match the one the entry gives.
    if (!resource(module, MAKEINTRESOURCEW(3) /* RT_ICON */, MAKEINTRESOURCEW(entry->id),
                  image_size) ||
        image_size != entry->bytes) {
      fault("icon image " + std::to_string(entry->id) + " is missing or cut");
    }
    // The width is a single byte and cannot hold 256, which the icon format writes as 0.
    sizes.insert(entry->width == 0 ? 256 : entry->width);
  }
  // Extra sizes are allowed, and the same size in several colour depths counts once, since `sizes`
  // is a set.
  for (const int wanted : {16, 32, 48, 256}) {
    if (!sizes.count(wanted)) fault("the icon has no " + std::to_string(wanted) + " image");
  }
}

void check_manifest(HMODULE module) {
  DWORD size = 0;
  const auto* text = static_cast<const char*>(
      resource(module, MAKEINTRESOURCEW(24) /* RT_MANIFEST */, MAKEINTRESOURCEW(1), size));
  if (!text) {
    fault("no manifest");
    return;
  }
  // The resource is not promised to end in a zero, so the string is built with its length.
  const std::string manifest(text, size);
  for (const char* wanted : {
           "level=\"asInvoker\"",                     // no elevation
           ">true</longPathAware>",                   // long paths
           "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
           "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
       }) {
    // This is a plain text search, not XML parsing: the manifest must use the same quotes, letter
    // case and spacing as these strings.
    if (manifest.find(wanted) == std::string::npos) {
      fault(std::string("the manifest lacks ") + wanted);
    }
  }
}

// Works on the raw bytes of the file. The DOS header at the start gives in e_lfanew the offset of
// the PE headers, and each size test comes before the copy it guards. Copying into local structs
// avoids reading through a misaligned pointer.
void check_time_stamp(const std::string& image) {
  IMAGE_DOS_HEADER dos;
  IMAGE_NT_HEADERS64 nt;
  if (image.size() < sizeof dos) return fault("not a program");
  image.copy(reinterpret_cast<char*>(&dos), sizeof dos);
  const auto at = static_cast<std::size_t>(dos.e_lfanew);
  if (image.size() < at + sizeof nt) return fault("not a program");
  image.copy(reinterpret_cast<char*>(&nt), sizeof nt, at);
  if (nt.FileHeader.TimeDateStamp != 0) fault("the PE header carries a time stamp");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: resources_check PROGRAM.exe EXPECTED.txt\n");
    // A usage error gives 2, so that it differs from 1, which means faults were found.
    return 2;
  }
  const std::wstring program = wide(argv[1]);
  check_version(program, read_file(argv[2]));
  // Mapped as data only: the program's code is not run and its imports are not loaded.
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) {
    fault("the program cannot be opened for its resources");
  } else {
    check_icon(module);
    check_manifest(module);
    FreeLibrary(module);
  }
  // Needs only the file's bytes, so it runs even when the load above failed.
  check_time_stamp(read_file(argv[1]));
  return g_faults == 0 ? 0 : 1;
}
