# Run by CPack on the staged files before they are packed: drops the compiler's .comment (and .note) sections
# as Debian's own packages do, and dates every file from SOURCE_DATE_EPOCH so that the package does not depend
# on when it was built.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(NOT IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    file(READ "${path}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      execute_process(COMMAND "${CPACK_KAVREL_OBJCOPY}" --remove-section=.comment --remove-section=.note "${path}"
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "objcopy failed on ${path}")
      endif()
    endif()
  endif()
endforeach()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  list(APPEND staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${staged} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not date the staged files")
  endif()
endif()
