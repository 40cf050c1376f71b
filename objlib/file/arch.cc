// Architecture records: the i386 and "unknown" records, the name scan, the
// compatibility rule and the lookups.
#include <cctype>
#include <cstring>

#include "objlib/file/internal.h"
#include "objlib/objlib.h"

namespace objlib {

// Describes architectures as constant records and finds them by name, by code and machine number,
// or by comparing two files. Searches walk a null-terminated list of record chains, and a name
// search lets each record judge the name through its own scan function. A file points at one
// record, and the small accessors read through that pointer unchecked, so it must be set first.
const zel_arch_info zel_i386_arch = {32, 32, 8, ZEL_ARCH_I386, 0, "i386", "i386", 3, true,
                                     zel_default_arch_compatible, zel_default_arch_scan,
                                     nullptr};
const zel_arch_info zel_unknown_arch = {32, 32, 8, ZEL_ARCH_UNKNOWN, 0, "unknown", "unknown",
                                        2, true, zel_default_arch_compatible,
                                        zel_default_arch_scan, nullptr};
// The unknown record is left out of this list, so no search returns it; the null entry ends the
// walks.
const zel_arch_info *const zel_arch_list[] = {&zel_i386_arch, nullptr};

namespace {

struct number_code {
  unsigned long number;
  int code;
};

// Processor numbers that name an architecture in a name such as "i386:486".
constexpr number_code processor_numbers[] = {
    {65, 27},    {300, 17},   {386, 8},    {486, 8},    {80386, 8},  {80486, 8},
    {500, 22},   {860, 11},   {80860, 11}, {960, 4},    {80960, 4},  {2000, 7},
    {3000, 7},   {4000, 7},   {4400, 7},   {6000, 19},  {8000, 21},  {29000, 5},
    {32000, 9},  {68000, 2},  {68010, 2},  {68020, 2},  {68030, 2},  {68040, 2},
    {68050, 2},  {68332, 2},
};

}  // namespace

bool zel_default_arch_scan(const zel_arch_info *record, const char *name) {
  if (std::strcmp(name, record->printable_name) == 0) return true;
  const char *arch = record->arch_name;
  while (*name != 0 && *arch != 0 && *name == *arch) {
    name++;
    arch++;
  }
  if (*name == ':') name++;
  // A name used up here, such as "i386:" or the bare prefix "i3", picks the record only if it is
  // the default.
  if (*name == 0) return record->is_default;
  if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
  unsigned long number = 0;
  for (; std::isdigit(static_cast<unsigned char>(*name)); name++) {
    number = number * 10 + static_cast<unsigned long>(*name - '0');
    // Stopping past 100000 keeps a long digit string from overflowing, while the largest table
    // number, 80960, still fits.
    if (number > 100000) return false;
  }
  // The first row with this number decides: its code must equal the record's, and the number
  // itself must be the record's machine.
  for (const number_code &entry : processor_numbers)
    if (entry.number == number)
      return entry.code == record->arch_code && number == record->machine;
  return false;
}

const zel_arch_info *zel_default_arch_compatible(const zel_arch_info *a,
                                                 const zel_arch_info *b) {
  if (a->arch_code != b->arch_code) return nullptr;
  // The higher machine number wins, and a tie keeps a.
  return b->machine > a->machine ? b : a;
}

const zel_arch_info *zel_arch_record(const zel *file) { return file->arch; }
zel_architecture zel_arch_code(const zel *file) { return file->arch->arch_code; }
uint32_t zel_machine_number(const zel *file) { return file->arch->machine; }
const char *zel_printable_arch_name(const zel *file) { return file->arch->printable_name; }

const zel_arch_info *zel_find_arch_by_name(const char *name) {
  for (const zel_arch_info *const *entry = zel_arch_list; *entry != nullptr; entry++)
    for (const zel_arch_info *record = *entry; record != nullptr; record = record->next)
      if (record->scan(record, name)) return record;
  return nullptr;
}

// Machine 0 also accepts the architecture's default record, whatever that record's own machine
// number is.
const zel_arch_info *zel_lookup_arch(int code, uint32_t machine) {
  for (const zel_arch_info *const *entry = zel_arch_list; *entry != nullptr; entry++)
    for (const zel_arch_info *record = *entry; record != nullptr; record = record->next)
      if (record->arch_code == code &&
          (record->machine == machine || (machine == 0 && record->is_default)))
        return record;
  return nullptr;
}

const char *zel_arch_mach_printable_name(int code, uint32_t machine) {
  const zel_arch_info *record = zel_lookup_arch(code, machine);
  return record != nullptr ? record->printable_name : "UNKNOWN!";
}

bool zel_select_arch_record(zel *file, int code, uint32_t machine) {
  const zel_arch_info *record = zel_lookup_arch(code, machine);
  if (record == nullptr) {
    // A failed selection still leaves a valid record behind, so the accessors can go on
    // dereferencing file->arch.
    file->arch = &zel_unknown_arch;
    zel_set_error_code(ZEL_ERROR_BAD_VALUE);
    return false;
  }
  file->arch = record;
  return true;
}

const zel_arch_info *zel_compatible_arch(const zel *first, const zel *second) {
  // An unknown side gives way to the other; when both are unknown the result is the unknown
  // record, not null.
  if (first->arch->arch_code == ZEL_ARCH_UNKNOWN) return second->arch;
  if (second->arch->arch_code == ZEL_ARCH_UNKNOWN) return first->arch;
  return first->arch->compatible(first->arch, second->arch);
}

}  // namespace objlib
