# Lays the data files out beside the binaries, and packs the result.

file(GLOB_RECURSE shipped CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" assets/* web/* tools/*)
file(GLOB scripts CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" *.cmd)
list(FILTER shipped EXCLUDE REGEX "__pycache__")

set(staged "")
foreach(file IN LISTS shipped scripts)
    add_custom_command(OUTPUT "${VENDREL_STAGE}/${file}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/${file}" "${VENDREL_STAGE}/${file}"
        DEPENDS "${PROJECT_SOURCE_DIR}/${file}" COMMENT "Staging ${file}")
    list(APPEND staged "${VENDREL_STAGE}/${file}")
endforeach()
file(CONFIGURE OUTPUT "${VENDREL_STAGE}/portable.ini"
     CONTENT "; While this file is here, settings stay in the folder \"data\" beside the program.\n" NEWLINE_STYLE CRLF)
add_custom_target(staged_data DEPENDS ${staged})
add_dependencies(stage staged_data)

add_custom_target(package_zip
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/package.sh" "${CMAKE_BINARY_DIR}/Vendrel-${PROJECT_VERSION}.zip" VERBATIM)
add_dependencies(package_zip stage)
