/*
 * Reads and replaces small text files whole and walks their text line by line, turning file errors
 * into nullopt or false.
 */
#include "core/files/NoteFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/files/AtomicFile.h"
#include "core/files/FileError.h"

namespace lv::core {

std::optional<std::string> NoteFile::Read(const std::string& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  // Asks for one byte beyond the limit, so an oversized file shows itself: with maxBytes 10,
  // getting 11 bytes means refusal.
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > maxBytes) {
    return std::nullopt;
  }
  return text;
}

bool NoteFile::Write(const std::string& path, std::string_view text) {
  std::error_code error;
  // An error here is dropped, since the write below then fails for want of the folder.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  try {
    AtomicFile().Write(path, text);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

std::string_view NoteFile::NextLine(std::string_view text, std::size_t& at) {
  const std::size_t end = std::min(text.find('\n', at), text.size());
  const std::string_view line = text.substr(at, end - at);
  // For "a\nb", at goes 0, 2, 3; at the end it stays, giving empty lines.
  at = end < text.size() ? end + 1 : end;
  return line;
}

}  // namespace lv::core
