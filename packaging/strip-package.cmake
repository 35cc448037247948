# Run by CPack once the package's files are in its staging folder: strips every program in it as
# a distribution's strip does, beyond CMake's own stripping, of the note on which compiler made
# each object (.comment, .note). Every program, so that one added later is not missed.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
if(NOT programs)
    message(FATAL_ERROR "no programs to strip in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
    execute_process(
        COMMAND "${CPACK_VEXMAR_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
