// The read driver: feeds every stab of an object file (the .stab/.stabstr
// section pair, and for a.out files the symbol table) to the stabs reader,
// keeping the last stabs in a ring to show what led up to a rejected one.
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/util/util.h"
#include "tools/debuginfo/stabs.h"

namespace debuginfo {

using objlib::zel;
using objlib::zel_section;
using objlib::zel_symbol;

namespace {

constexpr int SAVE_STABS_COUNT = 16;
constexpr uint32_t STAB_ENTRY_SIZE = 12;

struct saved_stab {
  int type;
  int desc;
  uint32_t value;
  char *string;
};

saved_stab saved_stabs[SAVE_STABS_COUNT];
int saved_stabs_index;

}  // namespace

void stab_ring_save(int type, int desc, uint32_t value, const char *string) {
  saved_stab &s = saved_stabs[saved_stabs_index];
  free(s.string);
  s.type = type;
  s.desc = desc;
  s.value = value;
  s.string = util::checked_strdup(string);
  saved_stabs_index = (saved_stabs_index + 1) % SAVE_STABS_COUNT;
}

void stab_ring_dump() {
  debug_message("Last stabs entries before error:\n");
  debug_message("n_type n_desc n_value  string\n");
  int i = saved_stabs_index;
  do {
    saved_stab &s = saved_stabs[i];
    if (s.string) {
      const char *name = objlib::zel_stab_type_name(s.type);
      if (name)
        debug_message("%-6s", name);
      else if (s.type == 0)
        debug_message("HdrSym");
      else
        debug_message("%-6d", s.type);
      debug_message(" %-6d ", s.desc);
      debug_message("%08lx", static_cast<unsigned long>(s.value));
      if (s.type != 0) debug_message(" %s", s.string);
      debug_message("\n");
    }
    i = (i + 1) % SAVE_STABS_COUNT;
  } while (i != saved_stabs_index);
}

void stab_ring_clear() {
  for (saved_stab &s : saved_stabs) {
    free(s.string);
    s = saved_stab{};
  }
  saved_stabs_index = 0;
}

namespace {

// The whole contents of SECTION in a new buffer with a NUL after it, or
// null after reporting the library's error.
unsigned char *read_whole_section(zel *file, zel_section *section) {
  objlib::zel_size size = section->raw_size;
  // A size beyond the end of the file is refused before anything is allocated.
  int64_t limit = objlib::zel_file_size_limit(file);
  if ((section->flags & objlib::SEC_HAS_CONTENTS) && limit >= 0 && size > limit) {
    debug_message("%s: %s: %s\n", file->filename, section->name,
                  objlib::zel_error_text(objlib::ZEL_ERROR_FILE_TRUNCATED));
    return nullptr;
  }
  unsigned char *buffer = static_cast<unsigned char *>(util::checked_malloc(size + 1));
  if (size != 0 && !objlib::zel_read_section_contents(file, section, buffer, 0, size)) {
    debug_message("%s: %s: %s\n", file->filename, section->name,
                  objlib::zel_error_text(objlib::zel_get_error_code()));
    free(buffer);
    return nullptr;
  }
  buffer[size] = '\0';
  return buffer;
}

// Reads the stabs of FILE's .stab and .stabstr sections into DHANDLE
// (SYMBOLS, SYMBOL_COUNT: the file's symbol table, for the reader's
// lookups): each 12-byte entry's string found from the base that the last
// header stab opened, a string ending in a backslash joined with the next
// entry's, and handed to parse_stab; *FOUND set when the sections exist
// (nothing to do without them). False after a string index out of range,
// a stab the parser rejects (the last stabs read are printed), or a
// failed read of the sections.
bool debug_read_stab_sections(zel *file, zel_symbol **symbols, long symbol_count,
                              debug_handle *dhandle, bool *found) {
  zel_section *stab_section = objlib::zel_find_section(file, ".stab");
  zel_section *string_section = objlib::zel_find_section(file, ".stabstr");
  if (!stab_section || !string_section) return true;

  unsigned char *stabs = read_whole_section(file, stab_section);
  if (!stabs) return false;
  // The strings stay: the handle refers to them.
  unsigned char *strings = read_whole_section(file, string_section);
  if (!strings) {
    free(stabs);
    return false;
  }
  uint32_t stab_size = stab_section->raw_size;
  uint32_t string_size = string_section->raw_size;

  stab_handle *shandle = start_stab(dhandle, file, true, symbols, symbol_count);
  *found = true;

  const objlib::zel_target *t = file->target;
  uint32_t string_base = 0, next_base = 0;
  // The string at OFFSET from the current base, or null when it lies
  // outside the string section.
  auto string_at = [&](uint32_t strx) -> const char * {
    uint64_t offset = static_cast<uint64_t>(string_base) + strx;
    if (offset >= string_size) return nullptr;
    return reinterpret_cast<const char *>(strings) + offset;
  };

  bool ok = true;
  // A partial entry at the end of the section is not read.
  uint32_t count = stab_size / STAB_ENTRY_SIZE;
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char *entry = stabs + i * STAB_ENTRY_SIZE;
    uint32_t strx = t->data_get32(entry);
    int type = entry[4];
    int desc = static_cast<int>(t->data_get16(entry + 6));
    uint32_t value = t->data_get32(entry + 8);
    if (type == 0) {
      // A header stab opens the strings of the next object joined in.
      string_base = next_base;
      next_base += value;
      continue;
    }
    const char *s = string_at(strx);
    if (!s) {
      debug_message("%s: stab entry %lu has a string index out of range\n", file->filename,
                    static_cast<unsigned long>(i));
      ok = false;
      break;
    }
    // A string ending in a backslash continues in the next entry's string.
    std::string joined;
    size_t length = strlen(s);
    bool continued = false;
    while (length > 0 && s[length - 1] == '\\' && i + 1 < count) {
      if (!continued)
        joined.assign(s, length - 1);
      else
        joined.resize(joined.size() - 1);
      continued = true;
      ++i;
      const unsigned char *next = stabs + i * STAB_ENTRY_SIZE;
      const char *n = string_at(t->data_get32(next));
      if (!n) {
        debug_message("%s: stab entry %lu has a string index out of range\n", file->filename,
                      static_cast<unsigned long>(i));
        ok = false;
        break;
      }
      joined += n;
      s = joined.c_str();
      length = joined.size();
    }
    if (!ok) break;
    if (continued) s = util::checked_strdup(joined.c_str());
    stab_ring_save(type, desc, value, s);
    if (!parse_stab(dhandle, shandle, type, desc, value, s)) {
      stab_ring_dump();
      ok = false;
      break;
    }
  }
  stab_ring_clear();
  free(stabs);
  if (!ok) return false;
  return finish_stab(dhandle, shandle);
}

bool debug_read_symbol_stabs(zel *file, zel_symbol **symbols, long symbol_count,
                             debug_handle *dhandle, bool *found) {
  stab_handle *shandle = nullptr;
  for (long i = 0; i < symbol_count; ++i) {
    objlib::zel_symbol_info info;
    if (!symbols[i]) continue;
    file->target->symbol_info(file, symbols[i], &info);
    if (info.class_letter != '-') continue;
    if (!shandle) {
      shandle = start_stab(dhandle, file, false, symbols, symbol_count);
      *found = true;
    }
    int type = info.stab_type;
    int desc = info.stab_description;
    uint32_t value = info.value;
    const char *s = symbols[i]->name ? symbols[i]->name : "";
    size_t length = strlen(s);
    if (length > 0 && s[length - 1] == '\\' && i + 1 < symbol_count) {
      std::string joined(s, length);
      while (!joined.empty() && joined.back() == '\\' && i + 1 < symbol_count) {
        joined.pop_back();
        ++i;
        if (symbols[i] && symbols[i]->name) joined += symbols[i]->name;
      }
      s = util::checked_strdup(joined.c_str());
    }
    stab_ring_save(type, desc, value, s);
    if (!parse_stab(dhandle, shandle, type, desc, value, s)) {
      stab_ring_dump();
      stab_ring_clear();
      return false;
    }
  }
  stab_ring_clear();
  return !shandle || finish_stab(dhandle, shandle);
}

}  // namespace

debug_handle *debug_read_object(zel *file, zel_symbol **symbols, long symbol_count, bool *unreadable) {
  debug_handle *dhandle = debug_handle_new();
  bool found = false;
  if (unreadable != nullptr) *unreadable = true;
  if (!debug_read_stab_sections(file, symbols, symbol_count, dhandle, &found)) return nullptr;
  if (file->target->flavour == objlib::ZEL_FLAVOUR_AOUT &&
      !debug_read_symbol_stabs(file, symbols, symbol_count, dhandle, &found))
    return nullptr;
  if (unreadable != nullptr) *unreadable = false;
  if (!found) {
    debug_message("%s: no recognized debugging information\n", file->filename);
    return nullptr;
  }
  return dhandle;
}

}  // namespace debuginfo
