// vindle -i: the library's version, every target with its byte orders and
// the architectures it accepts, and a matrix of architectures against
// targets split into tables that fit the terminal width. Acceptance is
// found by trying: a temporary file is opened for writing with each target
// and the target is asked to take each architecture.
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/host/host.h"
#include "support/util/util.h"
#include "tools/dump/vindle.h"

namespace dump {

using namespace objlib;

namespace {

constexpr int FIRST_ARCH_CODE = 2;
constexpr int LAST_ARCH_CODE = 27;

const char *byte_order_text(int order) {
  switch (order) {
    case ZEL_BIG_ENDIAN: return "big endian";
    case ZEL_LITTLE_ENDIAN: return "little endian";
    default: return "endianness unknown";
  }
}

// The trial file while it exists, removed if a signal ends the run.
const char *current_trial;

void remove_trial_file() {
  if (current_trial != nullptr) host::remove_ordinary_file(current_trial);
}

// A new, empty temporary file for the trials, created exclusively in the
// temporary directory; the caller ends with remove_trial.
char *make_trial_file() {
  const char *dir = getenv("TMPDIR");
  if (!dir || !*dir) dir = "/tmp";
  std::string pattern = std::string(dir) + "/vindle";
  host::clean_up_on_termination_signals(remove_trial_file);
  // Made and recorded for the clean-up with the signals held.
  host::hold_termination_signals();
  char *trial = tool_make_temp_name(pattern.c_str());
  current_trial = trial;
  host::release_termination_signals();
  return trial;
}

// Removes the trial file and frees its name.
void remove_trial(char *trial) {
  host::hold_termination_signals();
  unlink(trial);
  current_trial = nullptr;
  host::release_termination_signals();
  free(trial);
}

// The trial records stay open until the program ends: closing a record
// opened for writing would write the trial file, which stays empty.
// (Never destroyed, so that they stay reachable to the end.)
std::vector<zel *> &trial_records = *new std::vector<zel *>;

int target_count() {
  int n = 0;
  while (zel_target_list[n]) ++n;
  return n;
}

// Opens the trial file for writing with TARGET as an object; null after a
// failure, which is reported unless the target cannot make objects at all.
zel *open_trial(const char *trial, const zel_target *target, const char *report_context) {
  zel *file = zel_open_for_writing(trial, target->name);
  if (!file) {
    tool_report_error(report_context);
    return nullptr;
  }
  if (!zel_set_file_format(file, ZEL_OBJECT)) {
    if (zel_get_error_code() != ZEL_ERROR_INVALID_OPERATION) tool_report_error(target->name);
    trial_records.push_back(file);
    return nullptr;
  }
  trial_records.push_back(file);
  return file;
}

void print_target_info() {
  char *trial = make_trial_file();
  for (int i = 0; zel_target_list[i]; ++i) {
    const zel_target *target = zel_target_list[i];
    zel *file = zel_open_for_writing(trial, target->name);
    printf("%s\n (header %s, data %s)\n", target->name, byte_order_text(target->header_byte_order),
           byte_order_text(target->byte_order));
    if (!file) {
      tool_report_error(trial);
      continue;
    }
    if (!zel_set_file_format(file, ZEL_OBJECT)) {
      if (zel_get_error_code() != ZEL_ERROR_INVALID_OPERATION) tool_report_error(target->name);
      trial_records.push_back(file);
      continue;
    }
    for (int code = FIRST_ARCH_CODE; code <= LAST_ARCH_CODE; ++code)
      if (file->target->set_architecture(file, code, 0))
        printf("  %s\n", zel_arch_mach_printable_name(code, 0));
    trial_records.push_back(file);
  }
  remove_trial(trial);
}

void print_target_arch_matrix(int first, int last) {
  printf("\n%*s", 12, " ");
  for (int t = first; t < last; ++t) printf("%s ", zel_target_list[t]->name);
  printf("\n");
  char *trial = make_trial_file();
  for (int code = FIRST_ARCH_CODE; code <= LAST_ARCH_CODE; ++code) {
    const char *arch_name = zel_arch_mach_printable_name(code, 0);
    if (strcmp(arch_name, "UNKNOWN!") == 0) continue;
    printf("%*s ", 11, arch_name);
    for (int t = first; t < last; ++t) {
      const zel_target *target = zel_target_list[t];
      zel *file = open_trial(trial, target, target->name);
      bool accepted = file && file->target->set_architecture(file, code, 0);
      if (file) trial_records.push_back(file);
      if (accepted)
        printf("%s ", target->name);
      else
        printf("%s ", std::string(strlen(target->name), '-').c_str());
    }
    printf("\n");
  }
  remove_trial(trial);
}

void print_targets_and_archs() {
  const char *columns_text = getenv("COLUMNS");
  long columns = columns_text ? strtol(columns_text, nullptr, 10) : 0;
  if (columns <= 0) columns = 80;
  int count = target_count();
  for (int first = 0; first < count;) {
    long width = static_cast<long>(strlen(zel_target_list[first]->name)) + 13;
    int last = first + 1;
    if (width < columns) {
      while (last < count) {
        long next = width + static_cast<long>(strlen(zel_target_list[last]->name)) + 1;
        if (next >= columns) break;
        width = next;
        ++last;
      }
    }
    print_target_arch_matrix(first, last);
    first = last;
  }
}

}  // namespace

void print_info_listing() {
  printf("ZEL header file version %s\n", util::release_text);
  print_target_info();
  print_targets_and_archs();
}

}  // namespace dump
