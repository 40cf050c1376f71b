// The DWARF version 1 writer: the start and the end of the file and the
// compilation unit.
#include "compiler/output/dwarfout.h"

#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

const char *const bound_sections[4] = {".text", ".data", ".rodata", ".bss"};
const char *const begin_labels[4] = {".L_text_b", ".L_data_b", ".L_rodata_b", ".L_bss_b"};
const char *const end_labels[4] = {".L_text_e", ".L_data_e", ".L_rodata_e", ".L_bss_e"};

}  // namespace

// Starts the debugging information of the compilation unit for
// MAIN_INPUT_FILENAME: begin labels in the text, data, read-only data and
// bss sections, the headers of the line, source-file-name, source-info,
// macro (verbose level), public-name and address-range sections above the
// terse level, and the compile-unit entry opening .debug. Fatal when the
// working directory cannot be found.
void dwarfout_init(FILE *, const char *main_input_filename) {
  primary_filename = main_input_filename;
  dwarfout_traversal_init();

  for (int i = 0; i < 4; i++) {
    dw_section_open(bound_sections[i]);
    assemble_label(begin_labels[i]);
    dw_section_close();
  }

  if (normal_level()) {
    dw_section_open(".debug_sfnames");
    assemble_label(".L_sfnames_b");
    const char *pwd = getpwd();
    if (!pwd) pfatal_with_name("getpwd");
    std::string dir = std::string(pwd) + "/";
    dw_string(dir.c_str());
    dw_section_close();

    if (debug_info_level >= DINFO_LEVEL_VERBOSE) {
      dw_section_open(".debug_macinfo");
      assemble_label(".L_macinfo_b");
      dw_section_close();
    }

    dw_section_open(".line");
    assemble_label(".L_line_b");
    dw_delta4(".L_line_e", ".L_line_b");
    dw_address(".L_text_b");
    dw_section_close();

    dw_section_open(".debug_srcinfo");
    assemble_label(".L_srcinfo_b");
    dw_address(".L_line_b");
    dw_address(".L_sfnames_b");
    dw_address(".L_text_b");
    dw_address(".L_text_e");
    dw_data4_plain(0xffffffffu);
    dw_section_close();

    dw_section_open(".debug_pubnames");
    dw_address(".L_debug_b");
    dw_section_close();

    dw_section_open(".debug_aranges");
    dw_address(".L_debug_b");
    dw_section_close();
  }

  dienum_push();
  dw_section_open(".debug");
  assemble_label(".L_debug_b");
  output_die(output_compile_unit_die, const_cast<char *>(main_input_filename));
  dw_section_close();
  std::fputc('\n', asm_out_file);
}

// Writes the compile-unit entry for the source file named ARG: producer,
// language (from language_string and -traditional), the text range, the
// working directory and, above the terse level, the references to the
// line, source-file-name, source-info and macro sections.
void output_compile_unit_die(void *arg) {
  const char *name = static_cast<const char *>(arg);
  dw_tag(TAG_compile_unit);
  sibling_attribute();
  dienum_push();
  name_attribute(name);
  dw_attr(AT_producer);
  std::string producer = std::string(language_string) + " " + version_string;
  dw_string(producer.c_str());
  unsigned lang;
  if (std::strcmp(language_string, "Orv C++") == 0)
    lang = 4;
  else if (std::strcmp(language_string, "Orv Ada") == 0)
    lang = 3;
  else if (std::strcmp(language_string, "Orv F77") == 0)
    lang = 7;
  else
    lang = flag_traditional ? 2 : 1;
  dw_attr(AT_language);
  dw_data4(lang, nullptr);
  low_pc_attribute(".L_text_b");
  high_pc_attribute(".L_text_e");
  if (normal_level()) {
    dw_attr(AT_stmt_list);
    dw_address(".L_line_b");
  }
  if (const char *pwd = getpwd()) {
    dw_attr(AT_comp_dir);
    dw_string(pwd);
  }
  if (normal_level()) {
    dw_attr(AT_sf_names);
    dw_address(".L_sfnames_b");
    dw_attr(AT_src_info);
    dw_address(".L_srcinfo_b");
    if (debug_info_level >= DINFO_LEVEL_VERBOSE) {
      dw_attr(AT_mac_info);
      dw_address(".L_macinfo_b");
    }
  }
}

// Ends the unit's debugging information: closes the entry list of .debug,
// puts the end labels in the four data and text sections and, above the
// terse level, ends the line table, the source-info and macro sections
// and the public-name list, and writes the address ranges of the four
// sections.
void dwarfout_finish() {
  dw_section_open(".debug");
  output_die(output_padded_null_die, nullptr);
  dienum_pop();
  end_compile_unit_label();
  dw_section_close();

  for (int i = 0; i < 4; i++) {
    dw_section_open(bound_sections[i]);
    assemble_label(end_labels[i]);
    dw_section_close();
  }

  if (!normal_level()) return;
  dw_section_open(".line");
  assemble_label(".L_line_last");
  dw_data4(0, nullptr);
  dw_data2(0xffff, nullptr);
  dw_delta4(".L_text_e", ".L_text_b");
  assemble_label(".L_line_e");
  dw_section_close();

  dw_section_open(".debug_srcinfo");
  dw_delta4(".L_line_last", ".L_line_b");
  dw_data4_plain(0xffffffffu);
  dw_section_close();

  if (debug_info_level >= DINFO_LEVEL_VERBOSE) {
    dwarfout_resume_previous_source_file(0);
    dw_section_open(".debug_macinfo");
    dw_data4(0, nullptr);
    dw_string("");
    dw_section_close();
  }

  dw_section_open(".debug_pubnames");
  dw_data4(0, nullptr);
  dw_string("");
  dw_section_close();

  dw_section_open(".debug_aranges");
  for (int i = 0; i < 4; i++) {
    dw_address(begin_labels[i]);
    dw_delta4(end_labels[i], begin_labels[i]);
  }
  dw_data4(0, nullptr);
  dw_data4(0, nullptr);
  dw_section_close();
}

}  // namespace compiler
