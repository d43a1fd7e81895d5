# Building game logic the way the runtime loads it, shipped with the package.
#
# corvane_add_game_logic(<name> <source>...
#                        [ASSEMBLY <assembly>]
#                        [CONTENT_FOLDER <folder>]
#                        [CONTENT_SOURCE <folder>]
#                        [ASSEMBLY_PATH <path>]
#                        [METADATA_IMAGES <assembly.dll>...])
#
# Builds <name>, a game-logic library: hidden visibility and the export map, so the entry point
# (ENGINE_ASSEMBLY_ENTRY in one of the sources) is the only symbol the host sees; linked against
# Corvane::Launcher, which brings the framework and the engine. Packs it into the content folder as the
# text asset the start-up loader reads, <folder>/Assets/<path>/<assembly>.dll.bytes, beside the metadata
# image of each ahead-of-time assembly. The target <name>_content does the packing and is built by
# default.
#   ASSEMBLY         the assembly's name, as the update settings name it without ".dll" (default: <name>)
#   CONTENT_FOLDER   the content folder to fill (default: content/ in the calling project's build folder)
#   CONTENT_SOURCE   the project's own content folder, copied into CONTENT_FOLDER on every build
#   ASSEMBLY_PATH    the settings' AssemblyTextAssetPath, under Assets/ (default: Res/DLL)
#   METADATA_IMAGES  the settings' AOTMetaAssemblies (default: the default settings' list)

if(NOT CORVANE_ASSEMBLY_EXPORT_MAP)
  set(CORVANE_ASSEMBLY_EXPORT_MAP ${CMAKE_CURRENT_LIST_DIR}/AssemblyEntry.map)
endif()
set_property(GLOBAL PROPERTY CORVANE_ASSEMBLY_EXPORT_MAP ${CORVANE_ASSEMBLY_EXPORT_MAP})

function(corvane_add_game_logic name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ASSEMBLY;CONTENT_FOLDER;CONTENT_SOURCE;ASSEMBLY_PATH" "METADATA_IMAGES")
  set(sources ${arg_UNPARSED_ARGUMENTS})
  if(NOT sources)
    message(FATAL_ERROR "corvane_add_game_logic(${name}): no sources given")
  endif()
  if(NOT arg_ASSEMBLY)
    set(arg_ASSEMBLY ${name})
  endif()
  if(NOT arg_CONTENT_FOLDER)
    set(arg_CONTENT_FOLDER ${PROJECT_BINARY_DIR}/content)
  endif()
  if(NOT arg_ASSEMBLY_PATH)
    set(arg_ASSEMBLY_PATH Res/DLL)
  endif()
  get_property(export_map GLOBAL PROPERTY CORVANE_ASSEMBLY_EXPORT_MAP)

  add_library(${name} MODULE ${sources})
  target_link_libraries(${name} PRIVATE Corvane::Launcher)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${export_map}")
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${arg_ASSEMBLY} PREFIX ""
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${export_map})

  # Copied again whenever the packed file is missing or older than the library. The images are a few
  # bytes each and written on every build, so a content folder emptied by hand is filled again.
  set(folder ${arg_CONTENT_FOLDER}/Assets/${arg_ASSEMBLY_PATH})
  set(packed ${folder}/${arg_ASSEMBLY}.dll.bytes)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${name}> ${packed}
    DEPENDS ${name}
    COMMENT "Packing ${name} as Assets/${arg_ASSEMBLY_PATH}/${arg_ASSEMBLY}.dll.bytes"
    VERBATIM)
  set(copy_content "")
  if(arg_CONTENT_SOURCE)
    set(copy_content COMMAND ${CMAKE_COMMAND} -E copy_directory ${arg_CONTENT_SOURCE} ${arg_CONTENT_FOLDER})
  endif()
  add_custom_target(${name}_content ALL
    ${copy_content}
    COMMAND $<TARGET_FILE:Corvane::MetadataImages> ${folder} ${arg_METADATA_IMAGES}
    DEPENDS ${packed}
    COMMENT "Filling ${arg_CONTENT_FOLDER}: ${arg_ASSEMBLY}.dll.bytes and the metadata images"
    VERBATIM)
endfunction()
