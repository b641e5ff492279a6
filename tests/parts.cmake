# Each part sees only the headers of the parts it links. A probe file that
# includes one header is compiled with the include directories a part's own
# sources get: where the part may not use that header the compiler must
# fail to find it, and where it may, the same probe must compile (so the
# refusals are not just a broken compile command).
set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/include_probes)

function(include_probe part header expect)
  string(MAKE_C_IDENTIFIER "${part}_${expect}_${header}" name)
  set(probe ${probe_dir}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  set(dirs "$<TARGET_PROPERTY:${part},INCLUDE_DIRECTORIES>")
  add_test(NAME parts_${name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only "-I$<JOIN:${dirs},;-I>" ${probe}
           COMMAND_EXPAND_LISTS)
  if(expect STREQUAL "refuses")
    # Passes only on the missing header itself, not on any other failure.
    string(REPLACE "." "\\." header_re "${header}")
    set_tests_properties(parts_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${header_re}'?:? (No such file|file not found)")
  endif()
endfunction()

include_probe(geo console.h refuses)
include_probe(geo sheet.h refuses)
include_probe(geo messages.h refuses)
include_probe(batch console.h refuses)
include_probe(batch sheet.h refuses)
include_probe(batch terminal.h refuses)
include_probe(console sheet.h refuses)
include_probe(console geo.h refuses)
include_probe(console terminal.h refuses)
include_probe(data geo.h refuses)
include_probe(data console.h refuses)
include_probe(data sheet.h refuses)
include_probe(sheet terminal.h refuses)
include_probe(sheet batch.h refuses)

include_probe(batch geo.h sees)
include_probe(batch messages.h sees)
include_probe(sheet console.h sees)
include_probe(sheet geo.h sees)
include_probe(terminal device.h sees)

# The CSV reader sees only its texts in data; the study sees the
# calculation, the tables and the CSV reader, and no screen, terminal or
# batch.
include_probe(csv geo.h refuses)
include_probe(study console.h refuses)
include_probe(study terminal.h refuses)
include_probe(study batch.h refuses)
include_probe(study write_all.h refuses)
include_probe(study sheet.h refuses)
include_probe(study geo.h sees)
include_probe(study csv.h sees)
include_probe(study fixed.h sees)
include_probe(fixed geo.h refuses)
include_probe(study fm_separations.h sees)

# The study's command line reads files and writes to descriptors, beside
# the study and without a screen; the program picks the form and leaves
# the study to it.
include_probe(study_front console.h refuses)
include_probe(study_front terminal.h refuses)
include_probe(study_front batch.h refuses)
include_probe(study_front study.h sees)
include_probe(study_front write_all.h sees)
include_probe(tarvolin study.h refuses)
include_probe(tarvolin where.h refuses)
include_probe(tarvolin study_command.h sees)
include_probe(tarvolin sheet.h sees)
include_probe(tarvolin far_forms.h sees)

# The far points are worked out on the batch's reader and writer, with no
# screen, terminal or study.
include_probe(farpoint console.h refuses)
include_probe(farpoint sheet.h refuses)
include_probe(farpoint terminal.h refuses)
include_probe(farpoint study.h refuses)
include_probe(farpoint batch.h sees)
include_probe(farpoint geo.h sees)

# The command line's words stand alone: the forms' parts read them.
include_probe(command_line geo.h refuses)
include_probe(command_line study.h refuses)
include_probe(study_front command_line.h sees)

# Where a station can go sees the calculation, the tables and the study,
# and no screen, terminal, batch or file descriptors.
include_probe(where console.h refuses)
include_probe(where terminal.h refuses)
include_probe(where batch.h refuses)
include_probe(where write_all.h refuses)
include_probe(where geo.h sees)
include_probe(where study.h sees)
include_probe(where fm_separations.h sees)
include_probe(study where.h refuses)
