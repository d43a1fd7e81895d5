# Corvane as a CMake package: find_package(Corvane) gives Corvane::Engine, Corvane::Framework and
# Corvane::Launcher with their public headers, the player (Corvane::Player), the metadata-image writer
# and corvane_add_game_logic(). Private headers are not installed.
include(CMakePackageConfigHelpers)

set(config_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)

install(TARGETS corvane_engine corvane corvane_launcher corvane-player corvane-metadata-images
  EXPORT CorvaneTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT CorvaneTargets NAMESPACE Corvane:: DESTINATION ${config_folder})

configure_package_config_file(cmake/CorvaneConfig.cmake.in ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake
  INSTALL_DESTINATION ${config_folder})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake
  ${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
  cmake/CorvaneCompilerCheck.cmake
  cmake/CorvaneDependencies.cmake
  cmake/CorvaneGameLogic.cmake
  src/engine/hotupdate/AssemblyEntry.map
  DESTINATION ${config_folder})
