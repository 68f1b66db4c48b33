# What `cmake --install` gives: the headers, both libraries, the mailer and its watcher, and the
# package that `find_package(Vermalia)` reads. The installed tree may be moved as a whole.

include(CMakePackageConfigHelpers)

# The host looks for the library beside itself and for its programs in ../bin, so these folders do
# not follow the platform's conventions.
set_target_properties(qort_host PROPERTIES INSTALL_RPATH $ORIGIN)
install(TARGETS vermalia qort_host bmail qort_watcher EXPORT Vermalia
        LIBRARY DESTINATION lib RUNTIME DESTINATION bin FILE_SET HEADERS DESTINATION include)

set(package_folder lib/cmake/Vermalia)
install(EXPORT Vermalia NAMESPACE Vermalia:: FILE VermaliaConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(VermaliaConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VermaliaConfigVersion.cmake DESTINATION ${package_folder})
