# The kinds of target that the folders declare.

# Our own code: strict warnings and the precompiled header.
function(vendrel_own_code target)
    target_compile_options(${target} PRIVATE ${VENDREL_WARNINGS})
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# vendrel_folder(NAME [USES library…] [EXCEPT file…]): the current folder's sources as a static library. Its headers
# are reachable as "NAME/File.h" only by those who link it, so an include that reaches up does not build.
function(vendrel_folder name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "USES;EXCEPT")
    file(GLOB sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" *.cpp)
    list(REMOVE_ITEM sources ${ARG_EXCEPT} "")
    add_library(${name} STATIC ${sources})
    vendrel_own_code(${name})
    set(includes "${CMAKE_BINARY_DIR}/include/${name}")
    file(MAKE_DIRECTORY "${includes}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${includes}/${name}" SYMBOLIC)
    target_include_directories(${name} PUBLIC "${includes}")
    target_link_libraries(${name} PUBLIC ${ARG_USES})
endfunction()

# vendrel_embed(TARGET FUNCTION FILE…): defines `std::string_view FUNCTION()`, the bytes of the files joined in order.
function(vendrel_embed target function)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp")
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DFUNCTION=${function}" "-DINPUTS=${ARGN}" "-DOUTPUT=${output}"
                -P "${PROJECT_SOURCE_DIR}/cmake/Embed.cmake"
        DEPENDS ${ARGN} "${PROJECT_SOURCE_DIR}/cmake/Embed.cmake"
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" VERBATIM)
    target_sources(${target} PRIVATE "${output}")
endfunction()

# A shipped binary: it is linked straight into the runnable folder.
set(VENDREL_STAGE "${CMAKE_BINARY_DIR}/stage")
add_custom_target(stage ALL)
function(vendrel_ship target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VENDREL_STAGE}"
                                               LIBRARY_OUTPUT_DIRECTORY "${VENDREL_STAGE}")
    add_dependencies(stage ${target})
endfunction()
