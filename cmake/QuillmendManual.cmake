# quillmend_manual(SOURCE SECTION): the manual page written from SOURCE
# (scdoc's format, NAME.SECTION.scd) at build time, installed in the
# system's manual. scdoc dates it by SOURCE_DATE_EPOCH where that is set.
find_program(SCDOC scdoc REQUIRED)
function(quillmend_manual source section)
  get_filename_component(page ${source} NAME_WLE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${page})
  add_custom_command(
    OUTPUT ${out}
    COMMAND sh -c "\"$0\" < \"$1\" > \"$2\"" ${SCDOC} ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${out}
    DEPENDS ${source}
    VERBATIM)
  add_custom_target(manual_${page} ALL DEPENDS ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
